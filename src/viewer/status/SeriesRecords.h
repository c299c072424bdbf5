#pragma once

#include "data/Value.h"

#include <QString>

namespace yorvex {

/// Rebuilds the element's "properties.chartProperties", one series record for each chart series, grid column or pie
/// slice, from the `metrics` of a result, whose numeric members are parsed on the way. A series keeps the look that it
/// has in the element's earlier list, which the map `baseProperties` remembers under its `dataobjectid`.
/// Returns whether the set of series has changed.
bool rebuildSeriesRecords(const data::Value& record, const data::Value& metrics, data::Value& baseProperties,
                          const QString& dataobjectid);

} // namespace yorvex
