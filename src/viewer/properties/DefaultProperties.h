#pragma once

#include "data/Value.h"

namespace yorvex {

/// A copy of the built-in properties record of a type such as "YxPieChart", "Link" or "YxBackground"; that of
/// "Default" for a type without one.
data::Value getDefaultComponentProperties(const QString& typeName);

/// What the status refresh assumes for "dataMetricDataProvider", "dataCategoryField" and "dataValueField".
data::Value defaultDataProperties();

} // namespace yorvex
