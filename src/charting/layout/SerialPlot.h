#pragma once

#include "charting/layout/CategoryScale.h"
#include "charting/layout/ValueScale.h"
#include "charting/model/SerialModel.h"

namespace charting {

/// The plot area, with coordinates that serve upright and rotated charts alike: `along` the category axis and `across`
/// it toward higher values, both in pixels from where the axes start.
struct PlotFrame {
    QRectF rect;   ///< The front plane.
    QPointF depth; ///< From the front plane to the back one.
    bool rotated = false;

    double length() const { return rotated ? rect.height() : rect.width(); }
    double breadth() const { return rotated ? rect.width() : rect.height(); }
    QPointF point(double along, double across) const
    {
        return rotated ? QPointF(rect.left() + across, rect.top() + along)
                       : QPointF(rect.left() + along, rect.bottom() - across);
    }
    /// The area between two opposite corners.
    QRectF area(double along1, double across1, double along2, double across2) const
    {
        return QRectF(point(along1, across1), point(along2, across2)).normalized();
    }
    double along(QPointF point) const { return rotated ? point.y() - rect.top() : point.x() - rect.left(); }
    /// A step of one pixel toward higher values.
    QPointF upward() const { return rotated ? QPointF(1, 0) : QPointF(0, -1); }
};

/// A graph that is shown. Its lists have one entry for each shown row.
struct PlottedGraph {
    std::shared_ptr<const Graph> graph;
    int axis = 0;
    std::vector<double> tops;  ///< Its values after stacking; NaN for a gap.
    std::vector<double> bases; ///< What they stand on; empty unless it is stacked.
    std::vector<QRectF> boxes; ///< Its columns or candles; empty for a line.
};

/// A place that answers to the pointer, other than a graph.
struct HitRegion {
    enum class Kind { Band, Guide, CategoryLabel };

    Kind kind;
    QRectF rect;
    QString balloonText;
    QColor color;
    QString text; ///< A category label's, in full.
    int id = 0;   ///< Tells the category labels apart.
};

/// One value of one graph.
struct PlotItem {
    const PlottedGraph* plotted;
    int row;
};

/// The geometry of a serial chart: what layOutSerial() made of a model, kept to answer the pointer.
struct SerialPlot {
    SerialModel model;
    PlotFrame frame;
    CategoryScale categories;
    std::vector<ValueScale> scales; ///< One for each value axis.
    std::vector<PlottedGraph> graphs;
    std::vector<HitRegion> regions;

    double across(int axis, double value) const { return scales[axis].fraction(value) * frame.breadth(); }
    bool hasValue(PlotItem item) const { return !std::isnan(item.plotted->tops[item.row - model.shown.first]); }
    /// The point on a line, or the middle of a column's end.
    QPointF anchor(PlotItem item) const;

    /// The topmost item under or near `point`.
    std::optional<PlotItem> itemAt(QPointF point) const;
    /// The topmost region, or null.
    const HitRegion* regionAt(QPointF point) const;
};

} // namespace charting
