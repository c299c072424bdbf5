/*
 * Finds where a value lies and what is under the pointer, using the geometry that layOutSerial()
 * has finished. Item rows count from the start of the data, but a graph's lists start at the first
 * shown row: with model.shown.first at 100, row 104 is entry 4.
 */
#include "charting/layout/SerialPlot.h"

namespace charting {

QPointF SerialPlot::anchor(PlotItem item) const
{
    const PlottedGraph& plotted = *item.plotted;
    const int index = item.row - model.shown.first;
    const double value = across(plotted.axis, plotted.tops[index]);
    if (plotted.boxes.empty())
        return frame.point(categories.position(item.row), value);
    // A column's own box gives its place along the axis, and a value beyond the scale is held at
    // the plot's edge.
    return frame.point(frame.along(plotted.boxes[index].center()), limited(value, 0, frame.breadth()));
}

std::optional<PlotItem> SerialPlot::itemAt(QPointF point) const
{
    // A finger is not exact.
    constexpr double LINE_REACH = 16;
    constexpr double COLUMN_REACH = 3;
    if (model.shown.count() <= 0)
        return std::nullopt;

    const int row = categories.rowAt(frame.along(point));
    std::optional<PlotItem> onLine;
    std::optional<PlotItem> inColumn;
    std::optional<PlotItem> nearColumn;
    double nearest = LINE_REACH;
    for (const PlottedGraph& plotted : graphs) {
        const PlotItem item{&plotted, row};
        if (!hasValue(item))
            continue;
        if (!plotted.boxes.empty()) {
            const QRectF& box = plotted.boxes[row - model.shown.first];
            if (box.contains(point))
                inColumn = item;
            else if (runtime::inflated(box, COLUMN_REACH).contains(point))
                nearColumn = item;
        } else if (const double distance = QLineF(point, anchor(item)).length(); distance <= nearest) {
            nearest = distance;
            onLine = item;
        }
    }
    // A line within reach wins even over a column that contains the point. Between equals the
    // later graph wins, since it replaces the earlier one.
    return onLine ? onLine : inColumn ? inColumn : nearColumn;
}

const HitRegion* SerialPlot::regionAt(QPointF point) const
{
    // Searched from the end, so a region added later wins where two overlap.
    const auto found = std::find_if(regions.rbegin(), regions.rend(), [&](auto& r) { return r.rect.contains(point); });
    return found == regions.rend() ? nullptr : &*found;
}

} // namespace charting
