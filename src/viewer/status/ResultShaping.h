#pragma once

#include "data/Value.h"

#include <QTime>

#include <optional>

/// From a result of a status reply to the values that an element's widget takes.
namespace yorvex {

/// The status code of a result, "0" to "3"; none when it has none.
std::optional<QString> statusOf(const data::Value& result);
bool isAcknowledged(const data::Value& result);
bool isInDowntime(const data::Value& result);

/// Rearranges the "metrics" and "data" of `result` as the element's properties ask, and overrides the metrics' limits.
void shapeResult(data::Value& result, const data::Value& record);

/// The metric record for an element that shows one metric; absent when the result lacks it.
data::Value selectedMetric(const data::Value& result, const data::Value& record);

/// The list for an element that shows all metrics: a pie's series, the result's own rows, or one row of the series'
/// values labelled with `now`.
data::Value metricRows(const data::Value& result, const data::Value& record, QTime now);

/// The entries of a filter combo box: the result's children, or else its metrics, each with a "label".
data::Value filterItems(const data::Value& result, bool useOnlyServiceDescriptionLabel);

} // namespace yorvex
