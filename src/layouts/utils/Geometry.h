#pragma once

#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace dravlo::diagram::layouts {

struct Point {
    double x = 0;
    double y = 0;

    double length() const;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    Point operator/(double divisor) const { return {x / divisor, y / divisor}; }
    Point& operator+=(Point other) { return *this = *this + other; }
    Point& operator-=(Point other) { return *this = *this - other; }
    bool operator==(const Point&) const = default;
};

using Path = std::vector<Point>;

/// An upright box given by its four sides. It starts out holding nothing and grows around what it is given.
struct Box {
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    static Box around(Point center, double width, double height);

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    Point center() const { return {left + width() / 2, top + height() / 2}; }

    void include(const Box& other);
    void include(Point point);

    bool operator==(const Box&) const = default;
};

/// Angles grow from the positive x axis towards the positive y axis, which is clockwise on the screen.
namespace Geometry {

constexpr double TWO_PI = 2 * std::numbers::pi;

/// The same direction within [0, 360). An infinite angle has no direction and gives NaN.
double normaliseDegAngle(double angle);
/// The same direction within [0, 2 pi).
double normaliseRadAngle(double angle);
double degToRad(double angle);
double radToDeg(double angle);
double polarAngleDeg(Point vector);
/// The vector of a length in a direction given in radians.
Point polar(double length, double angle);

double getDiameterFromRectangle(const Box& rectangle);
/// The radius at which two rectangles on one circle, at angles given in radians, keep clear of each other.
double getBestRadiusBetweenRectangles(const Box& first, const Box& second, double angle1, double angle2,
                                      double horizontalSpacing, double verticalSpacing, double minimalRadius);

/// Cuts the fraction off. Defined for every input: large values wrap around, and those that are not finite give 0.
std::int32_t toWhole(double value);

} // namespace Geometry

} // namespace dravlo::diagram::layouts
