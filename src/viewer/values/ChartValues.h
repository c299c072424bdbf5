#pragma once

#include "data/Value.h"
#include "viewer/values/ChartSeries.h"

namespace yorvex {

class YxPieChart;
struct WidgetFeed;

/// Gives a serial chart the rows of a status reply, and the limits, series and guides that its element record asks for.
///
/// The rows of a data source or custom handler replace the chart's. Others join its history when `append` is set: the
/// newest 24 rows stay, or the reply's if it has more. `kind` is the kind of series for records that name none.
/// The series records in `record` are completed in place with their defaults, limits and statistics.
void setChartValues(YxCartesianChart& chart, const data::Value& rows, SeriesKind kind, bool append, data::Value record);

/// Gives a pie its slices: the visible series records of the element, or `rows` when it has no list of them.
void setPieChartValues(YxPieChart& pie, const data::Value& rows, data::Value record);

/// A label for a category axis: the category, followed by the axis's name.
QString genericCategoryLabel(const data::Value& category, const QString& axisDisplayName);

// The entries of the widget table.
void feedCartesianChart(WidgetFeed& feed);
void feedPieChart(WidgetFeed& feed);
/// A new legend is bound to the chart that its record names as "chartoid", once all elements have had time to appear.
void feedLegend(WidgetFeed& feed);

} // namespace yorvex
