#pragma once

#include "runtime/Color.h"

namespace runtime {
class Graphics;
}

namespace sollway {

class GraphicsUtil final {
public:
    GraphicsUtil() = delete;

    /// A dial's radius divided by these gives the two edges of its band.
    static constexpr double outerDivisor = 1.25;
    static constexpr double innerDivisor = 1.55;

    /// Fills a stretch of the band of a dial whose top left corner is the origin. Angles are degrees counter-clockwise
    /// from three o'clock. Nothing is drawn when a number is not finite.
    static void drawArc(runtime::Graphics& graphics, double startAngle, double arc, runtime::Rgb color, double alpha,
                        double diameter);
};

} // namespace sollway
