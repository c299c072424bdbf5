/*
 * Prepares the rows that a chart shows, either as a whole new set or as a history that grows with
 * each reply. wholeSetOfRows() also decides whether the category axis works with dates, while
 * historyWithRows() joins old and new rows and starts over when their members no longer match.
 * Series values pass through plottedNumber() for the statistics, where whatever is not a number is
 * left out.
 */
#include "viewer/values/ChartRows.h"

#include "data/DateFormat.h"
#include "viewer/values/RowHistory.h"
#include "widgets/charts/YxCartesianChart.h"

#include <QDateTime>

namespace yorvex {
namespace {

using data::Value;

// Two blanks, not an empty text: dropPlaceholder() recognises the row by exactly this label.
constexpr char PLACEHOLDER_LABEL[] = "  ";

/// Servers also send their times as text; a small number in a text, such as a year, stays a category.
bool isUnixTime(const Value& label)
{
    constexpr double EARLIEST_IN_TEXT = 1e8;
    // As text, "1700000000" is a time and "2024" is a category.
    return label.isNumber() ? label.toBool() : label.isText() && label.toNumber() >= EARLIEST_IN_TEXT;
}

Value withDate(const Value& row)
{
    // Fills a new map instead of changing the row it was given. Null values become not-a-number
    // along the way.
    Value dated = Value::map();
    for (const auto& [key, value] : row.members())
        dated.set(key, value.isNull() ? data::notANumber : value);
    // Seconds become the milliseconds of a date. A label that is no number keeps its value, even
    // in a set whose first row is dated.
    if (const double seconds = charting::plottedNumber(row["label"]); !std::isnan(seconds))
        dated.set("label", Value::date(seconds * 1000));
    return dated;
}

} // namespace

Value placeholderRows(double value)
{
    return Value::list({Value::map({{"label", PLACEHOLDER_LABEL}, {"value", value}})});
}

void dropPlaceholder(Value& rows)
{
    // The only row is never removed, so a chart that has nothing but its placeholder keeps it.
    if (rows.size() > 1 && rows[0]["label"] == Value(PLACEHOLDER_LABEL) && rows[0].has("value"))
        rows.removeAt(0);
}

Value wholeSetOfRows(YxCartesianChart& chart, const Value& rows, const Value& record)
{
    // The first row's label decides for the whole set. A record without "parseDates" counts as
    // allowing dates.
    const bool dated =
        record["selectedCp"] && record["properties"]["parseDates"].valueOr(true) && isUnixTime(rows[0]["label"]);
    chart.categoryAxis().setParseDates(dated);
    std::vector<Value> copy = rows.values();
    if (dated)
        std::transform(copy.begin(), copy.end(), copy.begin(), withDate);
    else
        chart.categoryAxis().setEqualSpacing(false);
    return Value::list(std::move(copy));
}

Value historyWithRows(YxCartesianChart& chart, const Value& rows, bool append)
{
    // The copy lets the placeholder be dropped without taking it from the list that the chart
    // still holds.
    Value history = append ? chart.dataProvider().shallowCopy() : Value::list();
    dropPlaceholder(history);
    // The label is no series, and a row without one is given one.
    if (history.size() > 1 && !rows.isEmpty() && lacksMemberOf(rows[0], history[history.size() - 1], {"label"})) {
        // The series go along with the rows because their fields belong to the old members. A
        // history of one row is exempt from the check: it may be the placeholder, whose "value" a
        // reply need not have.
        history.clear();
        chart.setSeries({});
    }

    // Taken once, so that all unlabelled rows of a reply get the same time.
    const QString now = data::formatDate(QDateTime::currentDateTime(), u"J:NN:SS");
    std::vector<Value> all = history.values();
    for (const Value& row : rows.values()) {
        // The label is set on a deep copy, so the reply's own row stays without one.
        all.push_back(row.deepCopy());
        if (row["label"].toString().isEmpty())
            all.back().set("label", now);
    }
    return newestRows(std::move(all), rows.size());
}

FieldStatistics statisticsOf(const Value& rows, const QString& field)
{
    FieldStatistics statistics;
    double sum = 0;
    int count = 0;
    for (const Value& row : rows.values()) {
        // Rows without a number count neither in the sum nor in the divisor: 4, a blank and 8
        // average to 6. With no numbers at all the average stays not-a-number.
        if (const double value = charting::plottedNumber(row[field]); !std::isnan(value)) {
            statistics.extent.include(value);
            sum += value;
            ++count;
        }
    }
    if (count > 0)
        statistics.average = sum / count;
    return statistics;
}

} // namespace yorvex
