#pragma once

#include <QPointF>
#include <QSizeF>

/// The projection of web maps. Geographic points are (longitude, latitude) in degrees of WGS 84; map points are metres
/// east and north of where the equator meets the prime meridian.
namespace maps {

/// The projection ends at this latitude, which makes the world a square.
inline constexpr double maxLatitude = 85.0511287798066;
/// From the middle of that square to its edge.
inline constexpr double worldRadius = 20037508.342789244;
/// A tile's side in pixels. Level 0 shows the world on one tile, and each further level is twice as wide.
inline constexpr double tileSize = 256;

/// Latitudes are clamped to the projection's limit.
QPointF geographicToWebMercator(QPointF geographic);
QPointF webMercatorToGeographic(QPointF mapPoint);

/// A scale is the denominator on a screen of 96 pixels to the inch.
double metresPerPixel(double scale);
double scaleOfLevel(double level);
/// Whole only for a scale that shows tiles pixel for pixel.
double levelOfScale(double scale);

/// What a map view shows.
struct Viewport {
    QPointF centre; ///< A map point.
    double scale = scaleOfLevel(0);
    QSizeF size{0, 0};

    QPointF toScreen(QPointF mapPoint) const;
    QPointF toMap(QPointF screenPoint) const;
};

} // namespace maps
