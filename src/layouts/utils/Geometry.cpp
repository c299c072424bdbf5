/*
 * Supplies the plane geometry that layouts share: boxes that grow around their content, angles
 * brought into one turn, polar vectors, the radius that separates two rectangles on a circle, and
 * a defined cut to whole numbers. The functions keep no state, and the degree and radian versions
 * of an operation share one helper.
 */
#include "layouts/utils/Geometry.h"

#include <algorithm>
#include <cmath>

namespace dravlo::diagram::layouts {

namespace {

double normalise(double angle, double turn)
{
    // fmod() keeps the sign of the angle, so 725 degrees leave 5, but -90 stay -90 and need one
    // turn more to become 270.
    const double rest = std::fmod(angle, turn);
    // A tiny negative rest plus a turn rounds to the full turn, which is outside the range.
    return rest < 0 ? std::min(rest + turn, std::nextafter(turn, 0.0)) : rest;
}

} // namespace

double Point::length() const
{
    return std::sqrt(x * x + y * y);
}

Box Box::around(Point center, double width, double height)
{
    return {center.x - width / 2, center.y - height / 2, center.x + width / 2, center.y + height / 2};
}

void Box::include(const Box& other)
{
    // The infinite sides of a box that holds nothing lose each comparison: the first box included
    // sets all four sides, and including an empty box changes nothing.
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

void Box::include(Point point)
{
    include(around(point, 0, 0));
}

double Geometry::normaliseDegAngle(double angle)
{
    return normalise(angle, 360);
}

double Geometry::normaliseRadAngle(double angle)
{
    return normalise(angle, TWO_PI);
}

double Geometry::degToRad(double angle)
{
    return angle * std::numbers::pi / 180;
}

double Geometry::radToDeg(double angle)
{
    return angle * 180 / std::numbers::pi;
}

double Geometry::polarAngleDeg(Point vector)
{
    // atan2() answers between -pi and pi, so the vector (0, -1) comes out as -90 degrees and is
    // turned into 270. The zero vector has no direction and is given 0.
    return vector == Point{} ? 0 : radToDeg(normaliseRadAngle(std::atan2(vector.y, vector.x)));
}

Point Geometry::polar(double length, double angle)
{
    return {length * std::cos(angle), length * std::sin(angle)};
}

double Geometry::getDiameterFromRectangle(const Box& rectangle)
{
    return Point{rectangle.width(), rectangle.height()}.length();
}

double Geometry::getBestRadiusBetweenRectangles(const Box& first, const Box& second, double angle1, double angle2,
                                                double horizontalSpacing, double verticalSpacing, double minimalRadius)
{
    // The test is for the same object; two boxes with equal sides are still kept apart.
    if (&first == &second)
        return 0;
    const double vertical =
        ((first.height() + second.height()) / 2 + verticalSpacing) / std::abs(std::cos(angle1) - std::cos(angle2));
    const double horizontal =
        ((first.width() + second.width()) / 2 + horizontalSpacing) / std::abs(std::sin(angle1) - std::sin(angle2));
    // Nearly equal sines or cosines make one quotient huge, and the minimum then takes the other.
    // Two 20 by 20 boxes at angles 0 and pi with spacing 10 give 30 / 2 = 15.
    return std::max(std::min(vertical, horizontal), minimalRadius);
}

std::int32_t Geometry::toWhole(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Casting a double beyond the target's range is undefined, so the remainder is taken first; it
    // fits 64 bits, and narrowing wraps it. 3000000000 becomes -1294967296, and -2.7 becomes -2.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(std::fmod(value, 0x1p32)));
}

} // namespace dravlo::diagram::layouts
