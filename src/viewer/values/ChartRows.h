#pragma once

#include "charting/layout/ValueScale.h"
#include "data/Value.h"

/// The rows that a chart holds after a reply. A row is a map: "label" is its category, and every other member is the
/// value of the series with that field.
namespace yorvex {

class YxCartesianChart;

/// What a new chart shows until its first reply: one row with a blank label.
data::Value placeholderRows(double value);
/// Removes a leading placeholder from rows that have others.
void dropPlaceholder(data::Value& rows);

/// The rows of a data source or custom handler, which replace all others. Where their labels are Unix times they
/// become dates; the chart's category axis is set up to match.
data::Value wholeSetOfRows(YxCartesianChart& chart, const data::Value& rows, const data::Value& record);

/// The chart's history with copies of the new rows at its end; rows without a label get the time of day. A reply that
/// lacks one of the history's members starts it afresh, and takes the chart's series away.
data::Value historyWithRows(YxCartesianChart& chart, const data::Value& rows, bool append);

struct FieldStatistics {
    charting::Extent extent;
    double average = data::notANumber;
};

/// Over the rows that have a number under `field`.
FieldStatistics statisticsOf(const data::Value& rows, const QString& field);

} // namespace yorvex
