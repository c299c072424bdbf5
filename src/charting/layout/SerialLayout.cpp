/*
 * Lays out a chart of graphs on a category axis and value axes: it reads and stacks the graphs,
 * divides the room among the axes, then adds the marks from back to front. The steps share one
 * SerialPlot that is filled as they go, so their order matters: graphs are read first, and
 * arrangeAxes() sets the frame, scales and category positions before anything is drawn. At least
 * one value axis is needed, both to clamp a graph's axis index and to have an axis that draws the
 * grid.
 */
#include "charting/layout/SerialLayout.h"

#include "charting/layout/CategoryAxisLayout.h"
#include "charting/layout/GraphLayout.h"
#include "charting/layout/ValueAxisLayout.h"

#include <QtMath>

namespace charting {
namespace {

using Stacking = ValueAxis::Stacking;

/// Puts the stackable graphs of an axis on top of each other, positive and negative values apart.
void stack(std::vector<PlottedGraph>& graphs, int axis, bool asPercent)
{
    std::vector<PlottedGraph*> stacked;
    for (PlottedGraph& plotted : graphs) {
        if (plotted.axis == axis && plotted.graph->stackable && !plotted.graph->isRange()) {
            // New bases are 0, and stay so in a row where the graph has a gap.
            plotted.bases.resize(plotted.tops.size());
            stacked.push_back(&plotted);
        }
    }
    for (std::size_t i = 0; !stacked.empty() && i < stacked.front()->tops.size(); ++i) {
        // Summed before this row's tops are overwritten, and from absolute values, so that in
        // percent both piles together span 100.
        double total = 0;
        for (const PlottedGraph* plotted : stacked)
            total += std::isnan(plotted->tops[i]) ? 0 : std::abs(plotted->tops[i]);

        double above = 0;
        double below = 0;
        for (PlottedGraph* plotted : stacked) {
            double& value = plotted->tops[i];
            if (std::isnan(value))
                continue;
            double& pile = value < 0 ? below : above;
            plotted->bases[i] = pile;
            // Values 30, -10 and 60 in percent have a total of 100 and span 0 to 30, 0 to -10 and
            // 30 to 90. The test for a total of 0 avoids a division by zero.
            pile += asPercent && total > 0 ? value / total * 100 : value;
            // The top becomes the running sum, so stacking the same axis a second time would add
            // it up twice.
            value = pile;
        }
    }
}

// Hidden graphs are left out before stacking, so the others close up as if they did not exist.
std::vector<PlottedGraph> readGraphs(const SerialModel& model)
{
    const int axisCount = int(model.valueAxes.size());
    std::vector<PlottedGraph> graphs;
    for (const auto& graph : model.graphs) {
        if (!graph->hidden) {
            graphs.push_back({graph, std::clamp(graph->valueAxis, 0, axisCount - 1),
                              model.rows->values(graph->valueField, model.shown)});
        }
    }
    for (int axis = 0; axis < axisCount; ++axis) {
        const Stacking stacking = model.valueAxes[axis]->stacking();
        if (stacking == Stacking::Regular || stacking == Stacking::Percent)
            stack(graphs, axis, stacking == Stacking::Percent);
    }
    return graphs;
}

QPointF depthOf(const SerialModel& model, const QRectF& room)
{
    const double depth = limited(model.depth3D, 0, std::min(room.width(), room.height()) / 2);
    const double angle = qDegreesToRadians(limited(model.angle, 0, 90));
    // Screen y grows downward, so the back plane lies at negative y: depth 20 at 30 degrees gives
    // about (17.3, -10).
    return {depth * std::cos(angle), -depth * std::sin(angle)};
}

/// Takes `room` off one side of `rect`, which keeps at least a pixel.
void giveRoom(QRectF& rect, Qt::Edge edge, double room)
{
    const bool sideways = edge == Qt::LeftEdge || edge == Qt::RightEdge;
    room = limited(room, 0, std::max(0.0, (sideways ? rect.width() : rect.height()) - 1));
    rect.adjust(edge == Qt::LeftEdge ? room : 0, edge == Qt::TopEdge ? room : 0, edge == Qt::RightEdge ? -room : 0,
                edge == Qt::BottomEdge ? -room : 0);
}

// Margins are taken in turn, so where they exceed the bounds the earlier side wins: of a width of
// 100, a left margin of 80 leaves a right margin of 40 only 19.
QRectF insideMargins(const SerialModel& model)
{
    QRectF rect = model.bounds;
    giveRoom(rect, Qt::LeftEdge, model.margins.left());
    giveRoom(rect, Qt::TopEdge, model.margins.top());
    giveRoom(rect, Qt::RightEdge, model.margins.right());
    giveRoom(rect, Qt::BottomEdge, model.margins.bottom());
    return rect;
}

/// The category labels decide how long the value axes are; that decides their ticks and so the room of their labels.
void arrangeAxes(SerialPlot& plot, const CategoryAxisLayout& categoryAxis, std::vector<ValueAxisLayout>& valueAxes)
{
    const SerialModel& model = plot.model;
    PlotFrame& frame = plot.frame;
    frame.rect = insideMargins(model);
    frame.depth = depthOf(model, frame.rect);
    giveRoom(frame.rect, Qt::RightEdge, frame.depth.x());
    giveRoom(frame.rect, Qt::TopEdge, -frame.depth.y());

    double overhang = 0;
    for (const ValueAxisLayout& axis : valueAxes)
        overhang = std::max(overhang, axis.overhang());
    // Both ends of the value axes get the overhang. On the category axis's side the larger of the
    // two needs is taken, not their sum.
    for (const bool farSide : {false, true}) {
        const Qt::Edge edge = edgeOf(!model.rotate, farSide);
        giveRoom(frame.rect, edge, std::max(overhang, edge == categoryAxis.edge() ? categoryAxis.room() : 0));
    }

    for (ValueAxisLayout& axis : valueAxes) {
        // Scales are chosen only after the room above is gone, as they depend on the axis length.
        // They are added in axis order because SerialPlot::across() looks them up by axis index.
        plot.scales.push_back(axis.chooseScale());
        giveRoom(frame.rect, axis.edge(), axis.room());
    }

    // Looks at the model's graphs, hidden ones included, so hiding one does not change the answer.
    // frame.length() is read last, after the value axes have taken their room.
    const bool onlyLines = std::all_of(model.graphs.begin(), model.graphs.end(),
                                       [](const auto& graph) { return graph->isLine() && graph->labelText.isEmpty(); });
    plot.categories = {model.rows, model.shown, frame.length(), model.categoryAxis->equalSpacing(), !onlyLines};
}

} // namespace

SerialPlot layOutSerial(SerialModel model, Scene& scene)
{
    SerialPlot plot{std::move(model)};
    plot.frame.rotated = plot.model.rotate;
    plot.graphs = readGraphs(plot.model);

    CategoryAxisLayout categoryAxis(plot, scene);
    std::vector<ValueAxisLayout> valueAxes;
    valueAxes.reserve(plot.model.valueAxes.size());
    for (int index = 0; index < int(plot.model.valueAxes.size()); ++index)
        valueAxes.emplace_back(plot, index, scene);
    arrangeAxes(plot, categoryAxis, valueAxes);

    categoryAxis.addGrid();
    // Two grids would cross each other, so one axis draws it for both.
    const auto gridded = std::find_if(valueAxes.begin(), valueAxes.end(), [](auto& axis) { return axis.hasValues(); });
    (gridded == valueAxes.end() ? valueAxes.front() : *gridded).addGrid();
    categoryAxis.addBands();

    // A graph that rests at its minimum must not be hidden by the axis.
    categoryAxis.addLineAndLabels();
    for (ValueAxisLayout& axis : valueAxes)
        axis.addLine();

    GraphLayout graphs(plot, scene);
    graphs.addShapes();
    for (ValueAxisLayout& axis : valueAxes)
        axis.addGuides();
    graphs.addBulletsAndLabels();

    std::vector<QRectF> taken;
    // The button's place is inside the plot's top right corner. It heads the list that is handed
    // to each axis in turn with its labels.
    if (const QSizeF button = plot.model.cornerButton; !button.isEmpty())
        taken.emplace_back(plot.frame.rect.topRight() - QPointF(button.width(), 0), button);
    for (ValueAxisLayout& axis : valueAxes)
        axis.addLabels(taken);
    return plot;
}

} // namespace charting
