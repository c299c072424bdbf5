#pragma once

#include "charting/model/CategoryAxis.h"
#include "charting/model/Graph.h"
#include "charting/model/SerialData.h"
#include "charting/model/ValueAxis.h"

#include <QMarginsF>

#include <memory>

namespace charting {

/// All that decides how a serial chart looks. SerialChart gathers it from its styles; layOutSerial() reads it.
struct SerialModel {
    std::shared_ptr<const SerialData> rows = std::make_shared<SerialData>();
    RowRange shown;
    std::vector<std::shared_ptr<Graph>> graphs;
    std::shared_ptr<CategoryAxis> categoryAxis = std::make_shared<CategoryAxis>();
    /// One or two; the second stands opposite the first.
    std::vector<std::shared_ptr<ValueAxis>> valueAxes{std::make_shared<ValueAxis>()};

    QRectF bounds;
    QMarginsF margins;
    runtime::TextFormat text;
    bool rotate = false; ///< Categories run downward and values to the right.
    bool usePrefix = false;
    bool columnsAboveLines = false;

    double columnWidth = 0.8; ///< The share of a category's room that its columns take together.
    double maxColumnWidth = data::infinity;
    double columnSpacing = 0;
    double angle = 0;
    double depth3D = 0;

    /// The size of a button in the plot's top right corner, for labels to keep clear of.
    QSizeF cornerButton;
    /// The HitRegion::id of the category label to draw as the one under the pointer.
    std::optional<int> hoveredLabel;

    /// Fills in a template for one row of a graph. Its tags are value, open, close, low, high, total (of the row's
    /// values on the same axis), percents (of that total), category, title, and the members of the row.
    QString itemText(const QString& pattern, const Graph& graph, int row) const;
};

} // namespace charting
