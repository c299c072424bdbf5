/*
 * Paints a rounded, filled plate with a thin outline.
 */
#include "components/controls/Look.h"

namespace components::look {

void drawPlate(runtime::Graphics& graphics, const QRectF& box, runtime::Rgb fill, runtime::Rgb edge)
{
    // A stroke straddles its path, so half a pixel inwards keeps it inside.
    const QRectF line = runtime::inflated(box, -0.5);
    graphics.lineStyle(1, edge);
    graphics.beginFill(fill);
    graphics.drawRoundRect(line.x(), line.y(), line.width(), line.height(), 2 * cornerRadius, 2 * cornerRadius);
    graphics.endFill();
    graphics.noLine();
}

} // namespace components::look
