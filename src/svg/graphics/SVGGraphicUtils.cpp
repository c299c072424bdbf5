/*
 * Converts cubic curves and elliptical arcs into short runs of quadratic curves and maps arcs
 * through matrices. Arcs are worked out on the unit circle and taken to their place by an affine
 * matrix, which keeps tangents and so lets one set of control points serve every ellipse. Both arc
 * functions end in curvesOver(); they differ in how they find the centre and the span. Only
 * arcTo() and drawDot() draw, and both do so through the pen.
 */
#include "svg/graphics/SVGGraphicUtils.h"

#include "runtime/Geometry.h"
#include "svg/graphics/ExtendedGraphics.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace dravlo::svg::SVGGraphicUtils {
namespace {

using std::numbers::pi;

/// Takes the unit circle to an ellipse around the origin.
QTransform ellipseAxes(double rx, double ry, double rotation)
{
    // The first pair is the image of (1, 0) and the second that of (0, 1), which mapArc() reads
    // back as the two half axes.
    const double cosine = std::cos(rotation);
    const double sine = std::sin(rotation);
    return {rx * cosine, rx * sine, -ry * sine, ry * cosine, 0, 0};
}

/// QTransform::map() would take a tiny term for none.
QPointF mapExactly(const QTransform& linear, QPointF point)
{
    return {linear.m11() * point.x() + linear.m21() * point.y(), linear.m12() * point.x() + linear.m22() * point.y()};
}

/// `span` may be negative.
EllipseCurves curvesOver(QPointF centre, const QTransform& axes, double startAngle, double span)
{
    // The span is split evenly: a full turn gives eight steps of 45 degrees, with control points
    // at 1 / cos(22.5°), about 1.082 radii. A negative span makes the steps run backwards.
    EllipseCurves curves;
    const double step = span / curves.size();
    // On a circle, the tangents at the ends of a step cross this far out on its bisector.
    const double controlRadius = 1 / std::cos(step / 2);
    const auto pointAt = [&](double angle, double radius) {
        return centre + mapExactly(axes, QPointF(std::cos(angle), std::sin(angle)) * radius);
    };
    double angle = startAngle;
    for (Curve& curve : curves) {
        curve = {pointAt(angle + step / 2, controlRadius), pointAt(angle + step, 1)};
        angle += step;
    }
    return curves;
}

} // namespace

double wholePixels(double length)
{
    constexpr double roundingError = 1e-6;
    // The nudge points away from zero: 2.9999999 gives 3 and -2.9999999 gives -3, while 2.5 still
    // gives 2.
    return std::trunc(length + std::copysign(roundingError, length));
}

double computeVectorAngle(QPointF u, QPointF v)
{
    const double cross = u.x() * v.y() - u.y() * v.x();
    const double dot = QPointF::dotProduct(u, v);
    // Parallel vectors are settled here, so opposite ones give +pi whatever the sign of the zero.
    if (cross == 0)
        return dot < 0 ? pi : 0;
    return std::atan2(cross, dot);
}

// The second curve ends at (a + b) / 2, the cubic's own point at t = 0.5, and the other inner
// joints lie midway between neighbouring control points, so the tangents agree. For (0, 0), (0,
// 8), (16, 8), (16, 0) the controls are (0, 3), (5, 6), (11, 6), (16, 3) and the middle is (8, 6).
std::array<Curve, 4> cubicToQuadric(QPointF start, QPointF control1, QPointF control2, QPointF end)
{
    const QPointF a = getPointOnSegment(start, control1, 3.0 / 4);
    const QPointF b = getPointOnSegment(end, control2, 3.0 / 4);
    const QPointF shift = (end - start) / 16;
    const QPointF c1 = getPointOnSegment(start, control1, 3.0 / 8);
    const QPointF c2 = getPointOnSegment(a, b, 3.0 / 8) - shift;
    const QPointF c3 = getPointOnSegment(b, a, 3.0 / 8) + shift;
    const QPointF c4 = getPointOnSegment(end, control2, 3.0 / 8);
    return {{{c1, (c1 + c2) / 2}, {c2, (a + b) / 2}, {c3, (c3 + c4) / 2}, {c4, end}}};
}

EllipseCurves getEllipseCurves(QPointF centre, double rx, double ry, double rotation, double startAngle,
                               double endAngle)
{
    const double asked = endAngle - startAngle;
    // Brings the span into one turn: -90 degrees becomes 270. A full turn would come out as 0,
    // which the next step puts back to 360.
    double span = asked - TWOPI * std::floor(asked / TWOPI);
    if (asked > pi && span < pi)
        span += TWOPI;
    return curvesOver(centre, ellipseAxes(rx, ry, rotation), startAngle, span);
}

// The conversion from end points to a centre follows the arc implementation notes of SVG 1.1, on the unit circle.
std::optional<EllipseCurves> getEllipseCurves0(QPointF from, QPointF to, const ArcShape& arc)
{
    if (arc.rx == 0 || arc.ry == 0 || runtime::samePoint(from, to))
        return std::nullopt;
    const double rotation = qDegreesToRadians(arc.rotationDegrees);
    // Turning the half chord back and dividing by the radii makes the ellipse a unit circle.
    const QPointF halfChord = mapExactly(ellipseAxes(1, 1, -rotation), (from - to) / 2);
    QPointF half(halfChord.x() / std::abs(arc.rx), halfChord.y() / std::abs(arc.ry));

    // Radii too small to span the chord grow until they do.
    const double growth = std::max(1.0, std::hypot(half.x(), half.y()));
    half /= growth;
    const double squared = QPointF::dotProduct(half, half);
    // The centre lies on the perpendicular through the middle of the chord, and the sign picks one
    // of two. For half = (0.6, 0) the offset is 0.8 / 0.6, so the centre is (0, -0.8) if the flags
    // differ and (0, 0.8) if they agree. Rounding may take 1 - squared below zero, hence the max.
    const double offset = std::sqrt(std::max(0.0, (1 - squared) / squared)) * (arc.largeArc == arc.sweep ? -1 : 1);
    const QPointF centre(offset * half.y(), -offset * half.x());

    double span = computeVectorAngle(half - centre, -half - centre);
    // The vector angle is the shorter way round; if it runs against the sweep, the other way is
    // taken, so -90 degrees becomes 270.
    if (arc.sweep ? span < 0 : span > 0)
        span += arc.sweep ? TWOPI : -TWOPI;

    const QTransform axes = ellipseAxes(std::abs(arc.rx) * growth, std::abs(arc.ry) * growth, rotation);
    EllipseCurves curves =
        curvesOver((from + to) / 2 + mapExactly(axes, centre), axes, computeVectorAngle({1, 0}, half - centre), span);
    // Replaces the computed end, so rounding errors do not carry into the next segment.
    curves.back().end = to;
    return curves;
}

void arcTo(ExtendedGraphics& pen, QPointF from, QPointF to, const ArcShape& arc)
{
    if (arc.rx == 0 || arc.ry == 0) {
        pen.lineTo(to);
    } else if (const auto curves = getEllipseCurves0(from, to, arc)) {
        for (const Curve& curve : *curves)
            pen.curveTo(curve.control, curve.end);
    }
}

void drawDot(ExtendedGraphics& pen, QPointF point)
{
    // The pen drops a line that ends where it starts.
    constexpr QPointF unseenStep(1e-7, 0);
    pen.moveTo(point);
    // The step grows with x, to 0.1 at 1e6, so it stays the same share of a large coordinate.
    pen.lineTo(point + unseenStep * std::max(1.0, std::abs(point.x())));
}

ArcShape mapArc(const ArcShape& arc, const QTransform& matrix)
{
    const double rotation = qDegreesToRadians(arc.rotationDegrees);
    const double determinant = matrix.m11() * matrix.m22() - matrix.m12() * matrix.m21();
    ArcShape mapped = arc;
    // A negative determinant mirrors the plane, which reverses the sense of the sweep.
    mapped.sweep = arc.sweep != (determinant < 0);

    const bool keepsShape =
        std::fmod(arc.rotationDegrees, 180) == 0 || std::abs(matrix.m11()) == std::abs(matrix.m22());
    // Here the radii can be scaled directly: 10 and 5 under a scale of (2, 3) become 20 and 15.
    if (keepsAxes(matrix) && keepsShape) {
        mapped.rx = arc.rx * std::abs(matrix.m11());
        mapped.ry = arc.ry * std::abs(matrix.m22());
        mapped.rotationDegrees = determinant < 0 ? -arc.rotationDegrees : arc.rotationDegrees;
        return mapped;
    }

    // The radii of the mapped ellipse are the singular values of the matrix that makes it from the unit circle.
    const QTransform axes = ellipseAxes(std::abs(arc.rx), std::abs(arc.ry), rotation);
    const QPointF u = mapExactly(matrix, {axes.m11(), axes.m12()});
    const QPointF v = mapExactly(matrix, {axes.m21(), axes.m22()});
    // Splits the map into a turning and a mirroring part, whose lengths add up to the larger
    // radius. Radii 3 and 1 turned by 90 degrees give u = (0, 3) and v = (-1, 0), so the parts are
    // (0, 2) and (0, 1), the radius is 3 and the angle (90 + 90) / 2 = 90.
    const QPointF turning((u.x() + v.y()) / 2, (u.y() - v.x()) / 2);
    const QPointF mirroring((u.x() - v.y()) / 2, (u.y() + v.x()) / 2);
    mapped.rx = std::hypot(turning.x(), turning.y()) + std::hypot(mirroring.x(), mirroring.y());
    // The determinant scales the product of the radii, so dividing by the larger gives the
    // smaller; a shape collapsed to a point gives 0.
    mapped.ry = mapped.rx > 0 ? std::abs(determinant * arc.rx * arc.ry) / mapped.rx : 0;
    mapped.rotationDegrees =
        qRadiansToDegrees(std::atan2(turning.y(), turning.x()) + std::atan2(mirroring.y(), mirroring.x())) / 2;
    return mapped;
}

} // namespace dravlo::svg::SVGGraphicUtils
