#pragma once

#include "charting/layout/SerialPlot.h"

namespace charting {

/// Turns the graphs of a plot into marks, once its frame and scales stand.
class GraphLayout final {
public:
    GraphLayout(SerialPlot& plot, Scene& scene) : m_plot(plot), m_scene(scene) {}

    /// Lines, areas, columns and candles; it also fills in the graphs' boxes.
    void addShapes();
    void addBulletsAndLabels();

private:
    /// Where a graph's columns stand among the others of their category.
    struct Slot {
        PlottedGraph* plotted;
        int place; ///< Along the category axis.
        int layer; ///< From the back; -1 for a column that takes the whole depth.
    };

    /// A value label stands next to a point, in a direction; without one it is centred on the point.
    struct LabelPlace {
        QPointF point;
        QPointF direction;
    };

    double baseOf(const PlottedGraph& plotted, std::size_t index) const;

    void addLines(bool areas);
    void addLine(const PlottedGraph& plotted, const QPolygonF& tops, const QPolygonF& bases);

    void addColumns();
    std::vector<Slot> assignSlots();
    void placeColumns(const Slot& slot, int placeCount);
    void addColumn(const QRectF& box, const Graph& graph, const QBrush& fill, QPointF depth);
    void addCandle(PlottedGraph& plotted, int row);

    void addBullet(PlotItem item, double largestValue);
    LabelPlace labelPlaceOnColumn(PlotItem item) const;
    LabelPlace labelPlaceOnPoint(PlotItem item) const;
    void addValueLabel(PlotItem item);

    SerialPlot& m_plot;
    Scene& m_scene;
};

} // namespace charting
