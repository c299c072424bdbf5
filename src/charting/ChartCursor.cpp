/*
 * Draws the cursor and builds balloons from a plot that is already laid out, keeping no state
 * between calls. The cursor is added from back to front: selected stretch, line, then the category
 * on its plate. Positions are given along and across the plot's frame, so the same steps serve
 * rotated charts.
 */
#include "charting/ChartCursor.h"

namespace charting {

void ChartCursor::addTo(Scene& scene, const SerialPlot& plot, double along, std::optional<double> selectedFrom,
                        runtime::TextFormat format) const
{
    constexpr double SELECTION_ALPHA = 0.18;
    constexpr QSizeF PADDING(5, 2);
    const PlotFrame& frame = plot.frame;
    if (selectedFrom)
        scene.add(Box{frame.area(*selectedFrom, 0, along, frame.breadth()), runtime::toColor(color, SELECTION_ALPHA)});
    scene.add(Rule{{frame.point(along, 0), frame.point(along, frame.breadth())}, {runtime::toColor(color)}});

    // A blank category leaves the line without a plate.
    const QString category = plot.model.rows->category(plot.categories.rowAt(along));
    if (category.trimmed().isEmpty())
        return;
    format.color = 0xFFFFFF;
    // The plate reaches PADDING beyond its text, so the text gets that much less room and the
    // plate still fits the bounds.
    const QRectF room =
        plot.model.bounds.adjusted(PADDING.width(), PADDING.height(), -PADDING.width(), -PADDING.height());
    Caption caption{shortenedToFit(category, format, room.width())};

    // It covers the axis's own labels.
    const bool onFarSide = plot.model.categoryAxis->onFarSide();
    // The distance from the plot's edge to the caption's centre is half the plate plus a gap of 2.
    // A caption of 40 by 14 gives a half of 25 by 9, so it lies 11 out, or 27 when rotated.
    const QSizeF half = caption.size() / 2 + PADDING;
    const double beyond = (frame.rotated ? half.width() : half.height()) + PADDING.height();
    caption.center = frame.point(along, onFarSide ? frame.breadth() + beyond : -beyond);
    // Comes last, as centring on the line can push the caption out near either end of the axis.
    caption.keepInside(room);
    addPlated(scene, std::move(caption), runtime::toColor(color), PADDING);
}

std::optional<Balloon> balloonOf(const SerialPlot& plot, PlotItem item)
{
    const Graph& graph = *item.plotted->graph;
    if (!graph.showBalloon || graph.balloonText.isEmpty() || !plot.hasValue(item))
        return std::nullopt;
    const QPointF anchor = plot.anchor(item);
    // The extra 1 lets an anchor on the plot's very edge count as in view.
    const bool inView = runtime::inflated(plot.frame.rect, 1).contains(anchor);
    return Balloon{plot.model.itemText(graph.balloonText, graph, item.row), runtime::toColor(graph.mainColor()), anchor,
                   graph.isLine() && inView};
}

} // namespace charting
