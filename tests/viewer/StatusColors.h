/*
 * Measures how much of a rendered picture shows a status colour, for tests that judge what the
 * user sees.
 */
#pragma once

#include "session/YxFlexLib.h"

#include <QImage>

#include <algorithm>

namespace yorvex {

/// How many pixels of the area have the hue of a status colour, strongly enough for the eye.
inline int countTinted(const QImage& image, QRgb statusColor, QRect area = {})
{
    constexpr int hueTolerance = 10;
    constexpr int weakestSaturation = 80;
    const int hue = QColor(statusColor).hue();
    // A null area means the whole image; another is clipped to it, so no pixel outside is read.
    area = area.isNull() ? image.rect() : area & image.rect();

    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor color = image.pixelColor(x, y);
            const int distance = std::abs(color.hue() - hue);
            // Hues lie on a circle: 355 and 5 are 350 apart by subtraction but 10 by the short
            // way, and so match. Greys have the hue -1 and fail on saturation.
            count += color.saturation() >= weakestSaturation && std::min(distance, 360 - distance) <= hueTolerance;
        }
    }
    return count;
}

inline constexpr QRgb okColor = YxFlexLib::statusColorService[YxFlexLib::OK];
inline constexpr QRgb warningColor = YxFlexLib::statusColorService[YxFlexLib::WARNING];
inline constexpr QRgb criticalColor = YxFlexLib::statusColorService[YxFlexLib::CRITICAL];
inline constexpr QRgb unknownColor = YxFlexLib::statusColorService[YxFlexLib::UNKNOWN];

} // namespace yorvex
