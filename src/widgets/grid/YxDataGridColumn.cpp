/*
 * Reads the member of the row that `dataField` names and returns it as text; only a genuine number
 * with `usePrefix` set goes through the prefix formatter.
 */
#include "widgets/grid/YxDataGridColumn.h"

#include "data/NumberFormat.h"

namespace yorvex {

QString YxDataGridColumn::itemToLabel(const data::Value& row) const
{
    constexpr int precision = 2;
    const data::Value cell = row[dataField];
    return usePrefix && cell.isNumber() ? data::formatWithPrefix(cell.toNumber(), precision, precision)
                                        : cell.toString();
}

} // namespace yorvex
