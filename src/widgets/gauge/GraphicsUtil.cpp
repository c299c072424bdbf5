/*
 * Fills a ring segment between two radii derived from the diameter, as one closed path.
 */
#include "widgets/gauge/GraphicsUtil.h"

#include "runtime/display/Graphics.h"

#include <cmath>

namespace sollway {

void GraphicsUtil::drawArc(runtime::Graphics& graphics, double startAngle, double arc, runtime::Rgb color, double alpha,
                           double diameter)
{
    // The sum is finite only if its terms are, so one test covers all three.
    if (!std::isfinite(startAngle + arc + diameter) || arc == 0)
        return;

    const double radius = diameter / 2;
    const auto circle = [radius](double divisor) {
        return runtime::inflated(QRectF(radius, radius, 0, 0), radius / divisor);
    };
    QPainterPath band;
    // From the far end, back along the inner edge, then forwards along the outer.
    band.arcMoveTo(circle(outerDivisor), startAngle + arc);
    band.arcTo(circle(innerDivisor), startAngle + arc, -arc);
    band.arcTo(circle(outerDivisor), startAngle, arc);
    band.closeSubpath();

    graphics.noLine();
    graphics.beginFill(color, alpha);
    graphics.drawPath(band);
    graphics.endFill();
}

} // namespace sollway
