#pragma once

#include "data/Value.h"

namespace yorvex {

class YxDataGrid;

/// Gives a grid its rows, and a column for each visible series of its record, or else for each member of a row.
/// The rows of a data source or custom handler replace all others; other rows join the grid's history when `append` is
/// set.
void setDataGridValues(YxDataGrid& grid, const data::Value& rows, bool append, data::Value record);

/// Empties a grid whose rows have other members than the first of `rows`.
void dropRowsOfOtherShape(YxDataGrid& grid, const data::Value& rows);

} // namespace yorvex
