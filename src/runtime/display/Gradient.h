#pragma once

#include "runtime/Color.h"

#include <QBrush>
#include <QTransform>

#include <vector>

namespace runtime {

/// A gradient for a fill or a line. In its own space it spans the square from (-1, -1) to (1, 1): a linear one runs
/// from left to right, a radial one fills the unit circle. `matrix` places that square; see `gradientBox`.
struct Gradient {
    enum class Type { Linear, Radial };

    struct Stop {
        double position = 0; ///< From 0 to 1. A stop before its predecessor moves up to it.
        Rgb color = 0;
        double alpha = 1;
    };

    Type type = Type::Linear;
    std::vector<Stop> stops;
    QTransform matrix;
    QGradient::Spread spread = QGradient::PadSpread;
    /// Where a radial gradient starts on its x axis, from -1 to 1.
    double focalPointRatio = 0;

    /// Colours are interpolated unpremultiplied. A gradient squeezed to nothing paints its last colour.
    QBrush toBrush() const;
};

/// The brush to paint `area` (in device pixels) with, through `toDevice`. Qt works out a radial gradient's colours in
/// single precision, and where that overflows it reads far outside its colour table and ends the program. So a radial
/// gradient whose own space is out of reach from the area paints its last colour, which its padded end would show there
/// anyway, as does one that the mapping squeezes to nothing.
QBrush paintableBrush(const QBrush& brush, const QTransform& toDevice, const QRectF& area);

/// The matrix that turns a gradient by `rotation` (radians) and then stretches it over the box.
QTransform gradientBox(double width, double height, double rotation = 0, double left = 0, double top = 0);

} // namespace runtime
