#pragma once

#include "runtime/Color.h"

#include <array>
#include <variant>
#include <vector>

namespace runtime {

// Sizes are in the coordinates of the filtered node's parent. A blur of n is a box n wide, applied `quality` times.

struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;

    bool operator==(const BlurFilter&) const = default;
};

struct GlowFilter {
    Rgb color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    /// Multiplies the blurred alpha: the more, the more solid the glow.
    double strength = 2;
    int quality = 1;
    bool inner = false;
    /// Shows the glow alone, without the node.
    bool knockout = false;

    bool operator==(const GlowFilter&) const = default;
};

struct DropShadowFilter {
    double distance = 4;
    double angle = 45; ///< Degrees, clockwise from the x axis.
    Rgb color = 0;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;

    bool operator==(const DropShadowFilter&) const = default;
};

struct ColorMatrixFilter {
    /// Rows for red, green, blue and alpha: the weights of those four channels, then an offset from 0 to 255.
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    bool operator==(const ColorMatrixFilter&) const = default;
};

using Filter = std::variant<BlurFilter, GlowFilter, DropShadowFilter, ColorMatrixFilter>;
using Filters = std::vector<Filter>;

/// Each channel times its multiplier plus its offset (0 to 255). It acts on a node before the node's filters.
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    /// Replaces every colour by `color` and keeps the alpha.
    static ColorTransform solid(Rgb color);

    bool isIdentity() const { return *this == ColorTransform{}; }
    ColorMatrixFilter toFilter() const;
    bool operator==(const ColorTransform&) const = default;
};

} // namespace runtime
