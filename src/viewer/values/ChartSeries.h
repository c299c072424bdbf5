#pragma once

#include "data/Value.h"
#include "widgets/charts/YxCartesianChart.h"

#include <optional>

/// From series records, the entries of an element's "chartProperties", to the series of a chart.
namespace yorvex {

enum class SeriesKind { Column, Bar, Area, Line };

/// For "YxColumnChart", "YxBarChart", "YxAreaChart" and "YxLineChart".
std::optional<SeriesKind> seriesKindOf(const QString& typeName);

/// The member of the rows that a series record shows: its "field", else its "label".
QString fieldOf(const data::Value& series);

/// One series for each visible record, of the kind that its "type" names, else of `chartKind`. Every record is first
/// completed with the defaults.
YxCartesianChart::SeriesList seriesFromRecords(const data::Value& records, SeriesKind chartKind);

/// For an element without series records: one plain series for each value in a row, in the order of their names.
YxCartesianChart::SeriesList seriesFromRow(const data::Value& row, SeriesKind kind);

} // namespace yorvex
