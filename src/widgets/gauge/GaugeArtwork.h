#pragma once

#include "runtime/Color.h"

namespace runtime {
class Graphics;
}

/// The pictures of a gauge, as vector drawings on a dial of `Gauge::BASE_DIAMETER` whose centre is the origin.
///
/// They are designed in greys and tinted as they are drawn, so they stay sharp at any size and need no colour filter.
/// Each function replaces what the graphics held.
namespace sollway::artwork {

enum class Dial { Full, Half };

/// The tint that leaves a picture as it is.
inline constexpr runtime::Rgb neutralTint = 0x7F7F7F;

/// A grey (0 to 255) under a tint, which adds its distance from 127 to each channel.
runtime::Rgb tinted(int grey, runtime::Rgb tint);

void drawFace(runtime::Graphics& graphics, Dial dial, runtime::Rgb tint);
void drawFaceShadow(runtime::Graphics& graphics, Dial dial, runtime::Rgb tint);
void drawBezel(runtime::Graphics& graphics, Dial dial, runtime::Rgb tint);
void drawReflection(runtime::Graphics& graphics, Dial dial);
/// Points straight up from its pivot at the origin.
void drawPointer(runtime::Graphics& graphics, Dial dial, runtime::Rgb tint);
void drawNub(runtime::Graphics& graphics, runtime::Rgb tint);

} // namespace sollway::artwork
