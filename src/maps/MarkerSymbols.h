#pragma once

#include "runtime/Color.h"

#include <QSizeF>

namespace runtime {
class Graphics;
}

/// The looks of map markers. Each is drawn centred on the origin.
namespace maps {

struct SimpleMarkerSymbol {
    enum class Style { Circle, Cross, Diamond, Square, Triangle, X };

    Style style = Style::Circle;
    double size = 22;
    runtime::Rgb color = 0;
    /// Of the fill. The outline always shows.
    double alpha = 1;

    /// "circle", "cross", "diamond", "square", "triangle" or "x"; any other name gives the circle.
    static Style styleFromName(const QString& name);

    void draw(runtime::Graphics& graphics) const;
};

/// The side of a dot that is given no size.
inline constexpr double naturalDotSize = 22;

/// A glossy dot in a white ring that stands out on any base map.
void drawDot(runtime::Graphics& graphics, runtime::Rgb color, QSizeF size);

} // namespace maps
