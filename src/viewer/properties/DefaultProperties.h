#pragma once

#include "data/Value.h"

namespace yorvex {

/// The built-in properties record of a type such as "YxPieChart", "Link" or "YxBackground"; that of "Default" for a
/// type without one. The record is shared by every element of the type and must only be read: dressing an element
/// reads it once per element record, and a caller that changes a record works on getDefaultComponentProperties().
const data::Value& componentDefaults(const QString& typeName);

/// A private copy of componentDefaults(), for a caller that writes into it.
data::Value getDefaultComponentProperties(const QString& typeName);

/// What the status refresh assumes for "dataMetricDataProvider", "dataCategoryField" and "dataValueField".
data::Value defaultDataProperties();

} // namespace yorvex
