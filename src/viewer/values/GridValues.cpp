/*
 * Fills a data grid with rows and derives its columns. Reply rows either replace the grid's rows
 * or are added to them and trimmed to the newest. Columns come from the series records of the
 * element, whose missing look settings are filled in on the way, or else from the members of the
 * first row held.
 */
#include "viewer/values/GridValues.h"

#include "viewer/values/RowHistory.h"
#include "widgets/grid/YxDataGrid.h"

#include <algorithm>

namespace yorvex {

using data::Value;

namespace {

Value rowsToShow(const YxDataGrid& grid, const Value& rows, bool append, const Value& record)
{
    const bool isWholeSet = record["selectedCp"] || record["selectedCustomHandler"];
    // Rows join only if the first new one has every member of the first held one; extra members do
    // no harm. Held rows with "host" and "load" are replaced by rows with "host" alone, but joined
    // by rows that add "time".
    if (isWholeSet || !append || rows.isEmpty() || lacksMemberOf(rows.first(), grid.dataProvider().first()))
        return rows.deepCopy();

    std::vector<Value> history = grid.dataProvider().values();
    for (const Value& row : rows.values())
        history.push_back(row.deepCopy());
    // The size of the reply is passed on so that a reply of more than 24 rows is kept whole.
    return newestRows(std::move(history), rows.size());
}

/// Completes a series record with what its column is to look like.
void settleColumnLook(Value& series)
{
    // The position is read before it is rewritten, because "none" also clears the color. Then
    // "outside" becomes "top", and "none" or a missing position becomes "left".
    const QString position = series["labelposition"].toString();
    if (position == "none" || !series.has("color"))
        series.set("color", nullptr);
    if (position == "outside")
        series.set("labelposition", "top");
    else if (position == "none" || !series.has("labelposition"))
        series.set("labelposition", "left");

    static const data::Member defaults[] = {{"labelcolor", 0}, {"labeluseprefix", false}, {"labelsize", 10}};
    for (const auto& [key, value] : defaults) {
        if (!series.has(key))
            series.set(key, value);
    }
}

void setColumnsFromSeries(YxDataGrid& grid, const Value& seriesRecords)
{
    std::vector<YxDataGridColumn> columns;
    Value widths = Value::list();
    for (Value series : seriesRecords.values()) {
        // Skipped records add neither a column nor a width, which keeps both lists in step.
        if (!series["visible"] || series["field"].toString().isEmpty())
            continue;
        settleColumnLook(series);
        // The reference is good only until the next column is added, as the vector may then move
        // its elements.
        YxDataGridColumn& column = columns.emplace_back(series["field"].toString());
        column.headerText = series["label"].valueOr(column.dataField).toString();
        column.usePrefix = series["labeluseprefix"].toBool();
        column.styles = Value::map({{"backgroundColor", series["color"]},
                                    {"color", series["labelcolor"]},
                                    {"fontSize", series["labelsize"]},
                                    {"textAlign", series["labelposition"]}});
        widths.append(series["columnwidth"]);
    }
    grid.setColumns(std::move(columns));
    grid.setColumnWidths(widths);
}

void setColumnsFromRow(YxDataGrid& grid, const Value& row)
{
    std::vector<YxDataGridColumn> columns;
    for (const QString& key : row.keys())
        columns.emplace_back(key);
    grid.setColumns(std::move(columns));
}

} // namespace

void setDataGridValues(YxDataGrid& grid, const Value& rows, bool append, Value record)
{
    // Rows go in before the columns, because without series records the columns are read from the
    // grid's first row.
    grid.setDataProvider(rowsToShow(grid, asRows(rows), append, record));

    const Value properties = record.ensureMap("properties");
    if (properties.has("chartProperties"))
        setColumnsFromSeries(grid, properties["chartProperties"]);
    else
        setColumnsFromRow(grid, grid.dataProvider().first());
}

void dropRowsOfOtherShape(YxDataGrid& grid, const Value& rows)
{
    const Value held = grid.dataProvider().first();
    // Equal counts and no held member missing together mean the same member names.
    if (held.size() != rows.first().size() || lacksMemberOf(rows.first(), held))
        grid.setDataProvider({});
}

} // namespace yorvex
