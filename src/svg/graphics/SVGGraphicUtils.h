#pragma once

#include <QPointF>
#include <QTransform>

#include <array>
#include <numbers>
#include <optional>

namespace dravlo::svg {
class ExtendedGraphics;
}

/// Turns cubic curves and elliptical arcs into the quadratic curves that the pen draws, always the same number of
/// them. Angles are in radians unless their name says otherwise.
namespace dravlo::svg::SVGGraphicUtils {

inline constexpr double TWOPI = 2 * std::numbers::pi;

/// A quadratic curve that starts where the pen stands.
struct Curve {
    QPointF control;
    QPointF end;
};

using EllipseCurves = std::array<Curve, 8>;

/// An arc as path data gives it, without its end points.
struct ArcShape {
    double rx;
    double ry;
    double rotationDegrees;
    bool largeArc;
    bool sweep;
};

inline QPointF getPointOnSegment(QPointF a, QPointF b, double t)
{
    return a + t * (b - a);
}

/// The reflection of `point` about `centre`; the centre itself without a point.
inline QPointF getSymetricPoint(QPointF centre, const std::optional<QPointF>& point)
{
    return point ? 2 * centre - *point : centre;
}

/// The matrix without its translation: what it does to a displacement.
inline QTransform linearPart(const QTransform& matrix)
{
    return {matrix.m11(), matrix.m12(), matrix.m21(), matrix.m22(), 0, 0};
}

inline bool keepsAxes(const QTransform& matrix)
{
    return matrix.m12() == 0 && matrix.m21() == 0;
}

/// Cuts off the fraction, but does not lose a whole pixel to the rounding errors of transforms.
double wholePixels(double length);

/// The signed angle from `u` to `v`; 0 if either has no length.
double computeVectorAngle(QPointF u, QPointF v);

std::array<Curve, 4> cubicToQuadric(QPointF start, QPointF control1, QPointF control2, QPointF end);

/// The arc from `startAngle` to `endAngle`, in the direction of growing angle.
EllipseCurves getEllipseCurves(QPointF centre, double rx, double ry, double rotation, double startAngle,
                               double endAngle);

/// The arc between two points; nothing for a zero radius or equal points.
std::optional<EllipseCurves> getEllipseCurves0(QPointF from, QPointF to, const ArcShape& arc);

/// Draws the arc, or a line if a radius is zero.
void arcTo(ExtendedGraphics& pen, QPointF from, QPointF to, const ArcShape& arc);

/// Draws a line of no length, which shows nothing but its caps.
void drawDot(ExtendedGraphics& pen, QPointF point);

/// The shape of an arc after its path has gone through `matrix`.
ArcShape mapArc(const ArcShape& arc, const QTransform& matrix);

} // namespace dravlo::svg::SVGGraphicUtils
