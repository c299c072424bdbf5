#pragma once

#include <QColor>

#include <cstdint>

namespace runtime {

/// A colour as 0xRRGGBB. Its alpha travels beside it as a number from 0 to 1.
using Rgb = std::uint32_t;

/// `alpha` is clamped, and NaN counts as 0.
inline QColor toColor(Rgb rgb, double alpha = 1)
{
    QColor color = QColor::fromRgb(rgb);
    color.setAlphaF(alpha >= 1 ? 1.0F : alpha > 0 ? static_cast<float>(alpha) : 0.0F);
    return color;
}

} // namespace runtime
