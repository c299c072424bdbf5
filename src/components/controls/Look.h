#pragma once

#include "runtime/display/Graphics.h"

/// The look that the in-drawing controls share, where no style says otherwise.
namespace components::look {

inline constexpr runtime::Rgb accent = 0x2F7DD1;
inline constexpr runtime::Rgb border = 0xC3CAD3;
inline constexpr runtime::Rgb face = 0xF4F6F8;
inline constexpr runtime::Rgb paper = 0xFFFFFF;
inline constexpr runtime::Rgb error = 0xE64747;

inline constexpr double cornerRadius = 3;
inline constexpr double controlHeight = 22;
inline constexpr double disabledAlpha = 0.5;

/// Draws a rounded plate with a border of one pixel inside `box`.
void drawPlate(runtime::Graphics& graphics, const QRectF& box, runtime::Rgb fill, runtime::Rgb edge = border);

} // namespace components::look
