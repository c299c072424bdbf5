#include "runtime/display/Gradient.h"

#include "runtime/Geometry.h"

namespace runtime {
namespace {

/// Qt keeps one stop for each position, so the two stops of a hard edge are set a hair apart.
QGradientStops distinctStops(const std::vector<Gradient::Stop>& stops)
{
    constexpr double hair = 1e-7;
    QGradientStops result;
    result.reserve(std::ssize(stops));
    double least = 0;
    for (const auto& stop : stops) {
        const double most = 1 - hair * static_cast<double>(std::ssize(stops) - result.size() - 1);
        const double position = std::min(stop.position > least ? stop.position : least, most);
        result.append({position, toColor(stop.color, stop.alpha)});
        least = position + hair;
    }
    return result;
}

/// With the matrix in its end points, not in the brush: Qt then fills an upright gradient several times faster.
QLinearGradient placedLinear(const QTransform& matrix)
{
    constexpr double roundingError = 1e-12;
    const QPointF start(matrix.dx() - matrix.m11(), matrix.dy() - matrix.m12());
    // The colours change at right angles to the image of the gradient's own y axis.
    QPointF across = QPointF(matrix.m22(), -matrix.m21()) / std::hypot(matrix.m22(), matrix.m21());
    if (std::abs(across.x()) < roundingError)
        across.setX(0);
    return {start, start + across * 2 * QPointF::dotProduct(across, {matrix.m11(), matrix.m12()})};
}

QBrush lastColour(const QGradient& gradient)
{
    const QGradientStops stops = gradient.stops();
    return stops.isEmpty() ? QBrush(Qt::transparent) : QBrush(stops.last().second);
}

} // namespace

QBrush paintableBrush(const QBrush& brush, const QTransform& toDevice, const QRectF& area)
{
    // In radii of the gradient. Its squares stay well inside single precision.
    constexpr double farthest = 1e12;
    const QGradient* gradient = brush.gradient();
    if (!gradient || gradient->type() != QGradient::RadialGradient)
        return brush;
    const QTransform placed = brush.transform() * toDevice;
    bool isInvertible = false;
    const QTransform toGradient = placed.inverted(&isInvertible);
    if (!isInvertible || !isFinite(toGradient))
        return lastColour(*gradient);
    for (const QPointF corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
        const QPointF mapped = toGradient.map(corner);
        if (!(std::abs(mapped.x()) <= farthest && std::abs(mapped.y()) <= farthest))
            return lastColour(*gradient);
    }
    return brush;
}

QBrush Gradient::toBrush() const
{
    if (stops.empty())
        return Qt::transparent;
    if (stops.size() == 1 || !isFinite(matrix) || !matrix.isInvertible())
        return toColor(stops.back().color, stops.back().alpha);

    constexpr double farthestFocus = 0.99;
    const double focus = std::isnan(focalPointRatio) ? 0 : std::clamp(focalPointRatio, -farthestFocus, farthestFocus);
    QGradient gradient = type == Type::Linear ? QGradient(placedLinear(matrix))
                                              : QGradient(QRadialGradient(QPointF(), 1, QPointF(focus, 0)));
    gradient.setStops(distinctStops(stops));
    gradient.setSpread(spread);
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);

    QBrush brush(gradient);
    if (type == Type::Radial)
        brush.setTransform(matrix);
    return brush;
}

QTransform gradientBox(double width, double height, double rotation, double left, double top)
{
    return QTransform().rotateRadians(rotation)
           * QTransform(width / 2, 0, 0, height / 2, left + width / 2, top + height / 2);
}

} // namespace runtime
