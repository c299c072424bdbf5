/*
 * Converts between degrees, metres on the map and pixels on the screen. Both `Viewport` methods go
 * through `metresPerPixel` and measure from the view's centre.
 */
#include "maps/WebMercator.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace maps {

namespace {

constexpr double earthRadius = worldRadius / std::numbers::pi;
constexpr double screenPixelsPerMetre = 96 / 0.0254;
// Level 0 spreads 2 * worldRadius metres over 256 pixels, about 156543 metres a pixel, which makes
// a scale of about 591.66 million. Each further level halves it.
constexpr double worldScale = 2 * worldRadius / tileSize * screenPixelsPerMetre;

} // namespace

QPointF geographicToWebMercator(QPointF geographic)
{
    // The tangent grows without bound towards a pole. Clamped, 90 degrees north lands on the upper
    // edge, at worldRadius.
    const double latitude = qDegreesToRadians(std::clamp(geographic.y(), -maxLatitude, maxLatitude));
    return earthRadius * QPointF(qDegreesToRadians(geographic.x()), std::asinh(std::tan(latitude)));
}

QPointF webMercatorToGeographic(QPointF mapPoint)
{
    return {qRadiansToDegrees(mapPoint.x() / earthRadius),
            qRadiansToDegrees(std::atan(std::sinh(mapPoint.y() / earthRadius)))};
}

double metresPerPixel(double scale)
{
    return scale / screenPixelsPerMetre;
}

double scaleOfLevel(double level)
{
    return worldScale / std::exp2(level);
}

double levelOfScale(double scale)
{
    return std::log2(worldScale / scale);
}

QPointF Viewport::toScreen(QPointF mapPoint) const
{
    const QPointF offset = (mapPoint - centre) / metresPerPixel(scale);
    // Screen y grows downwards and map y northwards, hence the minus.
    return {size.width() / 2 + offset.x(), size.height() / 2 - offset.y()};
}

QPointF Viewport::toMap(QPointF screenPoint) const
{
    return centre
           + QPointF(screenPoint.x() - size.width() / 2, size.height() / 2 - screenPoint.y()) * metresPerPixel(scale);
}

} // namespace maps
