#include "diagram/ui/LinePainter.h"

namespace dravlo::diagram::linePainter {

void drawHitLine(runtime::Graphics& graphics, const Path& points, bool curved)
{
    // Made once, as every link draws one.
    static const runtime::Graphics::LineStyle hitLine{
        .thickness = hitLineWidth, .brush = QColor(Qt::transparent), .caps = Qt::FlatCap};
    graphics.lineStyle(hitLine);
    trace(graphics, points, curved);
}

void drawArrow(runtime::Graphics& graphics, const std::array<QPointF, 4>& arrow, runtime::Rgb color, double opacity)
{
    graphics.lineStyle(0, color, opacity);
    graphics.beginFill(color, opacity);
    // The middle of the base lies on the edge between the two back corners: the head is drawn as the triangle that it
    // is, which spares the fill and the outline an edge each.
    const std::array<QPointF, 4> outline{arrow[1], arrow[2], arrow[3], arrow[1]};
    graphics.drawPolyline(outline);
    graphics.endFill();
}

} // namespace dravlo::diagram::linePainter
