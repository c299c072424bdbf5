#pragma once

#include "data/Value.h"

#include <vector>

namespace yorvex {

class YxCartesianChart;

/// Replaces the chart's threshold lines and baseline bands by those that the series records ask for. Each line goes on
/// the axis of its own series. When the element's last reply brought no rows of its own, the records' "vmax", "vmin"
/// and "avg" are first computed from the chart's rows.
void setChartGuides(YxCartesianChart& chart, const std::vector<data::Value>& seriesRecords, const data::Value& record);

} // namespace yorvex
