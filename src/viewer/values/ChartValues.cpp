/*
 * Carries the rows of a status reply into charts and pies, and ties a legend to its chart. The
 * feed functions unpack a WidgetFeed, take placeholder rows while a widget is being created and
 * the reply's rows later, and pass them on with the element record. That record is shared state:
 * limits and units are written into its series entries in place and read again by later steps. For
 * a serial chart the order is limits, rows, series, units, then guides, since each of the last
 * three steps builds on what was settled before it.
 */
#include "viewer/values/ChartValues.h"

#include "charting/layout/ValueScale.h"
#include "diagram/view/DiagramObject.h"
#include "viewer/elements/WidgetTable.h"
#include "viewer/status/SeriesColors.h"
#include "viewer/tabs/DashboardTab.h"
#include "viewer/values/ChartGuides.h"
#include "viewer/values/ChartRows.h"
#include "viewer/values/RowHistory.h"
#include "widgets/charts/YxLegend.h"
#include "widgets/charts/YxPieChart.h"

namespace yorvex {
namespace {

using charting::plottedNumber;
using data::Value;

constexpr int PALETTE_SIZE = 32;
constexpr int LEGEND_BINDING_DELAY = 2000;

std::vector<Value> visibleRecords(const Value& record)
{
    std::vector<Value> visible = record["properties"]["chartProperties"].values();
    std::erase_if(visible, [](const Value& series) { return !series["visible"]; });
    return visible;
}

/// Writes "min" and "max" from what is configured: a number, or "auto" for the extremes of the reply's rows.
void resolveLimits(Value series, const Value& replyRows)
{
    // With two fixed limits no statistics are needed, and an empty text leaves the "min" or "max"
    // already on the record as it is.
    const QString low = series["dminvalue"].toString();
    const QString high = series["dmaxvalue"].toString();
    if (low != "auto" && high != "auto") {
        if (!low.isEmpty())
            series.set("min", series["dminvalue"]);
        if (!high.isEmpty())
            series.set("max", series["dmaxvalue"]);
        return;
    }
    // The extremes come from the member that the series shows. Rows without a usable extent leave
    // the limit unwritten.
    const charting::Extent extent = statisticsOf(replyRows, fieldOf(series)).extent;
    if (low == "auto" && !extent.isEmpty())
        series.set("min", extent.low);
    if (high == "auto" && !extent.isEmpty())
        series.set("max", extent.high);
}

void setAxisLimits(YxCartesianChart& chart, const std::vector<Value>& visible, const Value& replyRows)
{
    // Only a series hidden through the legend is left out. One that has no graph yet gets one from these rows.
    const QHash<QString, bool> shown = chart.getGraphsVisibility();
    // NaN stands for "no limit yet": fmin and fmax ignore it, so limits of 10 and then 5 give a
    // minimum of 5. If no series takes part, NaN is what the chart receives.
    double minimum = data::notANumber;
    double maximum = data::notANumber;
    for (const Value& series : visible) {
        // Only series whose "autoscale" loosely equals false contribute limits. A field that the
        // chart does not know yet counts as shown.
        if (!series["autoscale"].looselyEquals(false) || !shown.value(fieldOf(series), true))
            continue;
        // Without reply rows, the "min" and "max" that the record already holds are used.
        if (replyRows.isContainer())
            resolveLimits(series, replyRows);
        minimum = std::fmin(minimum, plottedNumber(series["min"]));
        maximum = std::fmax(maximum, plottedNumber(series["max"]));
    }
    chart.setMinimum(minimum);
    chart.setMaximum(maximum);
}

// Compares the display names of the chart's series with the labels of the visible records,
// whatever their order. Without visible records the answer is false, so series made from a row are
// rebuilt with every call.
bool hasSeriesFor(const YxCartesianChart& chart, const std::vector<Value>& visible)
{
    QSet<QString> names;
    for (const Value& series : visible)
        names.insert(series["label"].toString());
    return !visible.empty() && chart.series().size() == visible.size()
           && std::all_of(chart.series().begin(), chart.series().end(),
                          [&](const auto& series) { return names.contains(series->displayName()); });
}

void rebuildSeries(YxCartesianChart& chart, const Value& rows, SeriesKind kind, const Value& properties)
{
    // Without series records the first row must supply the names, so the caller settles the held
    // rows before this call.
    YxCartesianChart::SeriesList series = properties.has("chartProperties")
                                              ? seriesFromRecords(properties["chartProperties"], kind)
                                              : seriesFromRow(rows[0], kind);
    if (!series.empty()) {
        const auto isColumn = [](const auto& one) { return one->kind == charting::Graph::Kind::Column; };
        // Looks only at the two ends of the list: a line followed by a column puts columns above
        // lines, a column followed by a line does not. It must run before the list is moved into
        // the chart.
        chart.setColumnsAboveLines(!isColumn(series.front()) && isColumn(series.back()));
    }
    chart.setShowDataTips(true);
    chart.setSeries(std::move(series));
}

/// A unit may come only with the first reply, and it decides on which axis a series belongs.
void updateUnits(YxCartesianChart& chart, const Value& records)
{
    // The first record of a field, even a hidden one, decides the unit for all visible records of
    // that field. If two visible records show "load" with the units "%" and "ms", in that order,
    // both end up with "%".
    QHash<QString, Value> firstOfField;
    for (Value series : records.values()) {
        const QString field = fieldOf(series);
        if (!firstOfField.contains(field))
            firstOfField.insert(field, series);
        if (series["visible"])
            series.set("unit", firstOfField[field]["unit"].toString());
    }
    for (const auto& series : chart.series()) {
        if (!firstOfField.contains(series->valueField))
            continue;
        // Only amounts of money have a fixed number of decimals, and they keep their symbol.
        if (!series->decimals)
            series->unit = firstOfField[series->valueField]["unit"].toString();
        series->setAppendUnit(series->appendUnit());
    }
    // The chart gets its own series once more, because the units just written can move a series to
    // another axis.
    chart.setSeries(chart.series());
}

// Links both ways: the legend gets the first chart among the element's children, and the chart's
// record gets the legend's id. If the element or a chart in it is not found, nothing is changed.
void bindLegend(DashboardTab& tab, YxLegend& legend, const QString& legendId)
{
    Value record = legend.record();
    const QString chartId = record["chartoid"].toString();
    const auto* holder = tab.element(chartId);
    if (!holder)
        return;
    for (const auto& child : holder->children()) {
        if (auto* chart = dynamic_cast<charting::Chart*>(child.get())) {
            legend.setDataProvider(chart);
            record.set("chartName", chart->name());
            if (Value chartRecord = tab.records()[chartId]; chartRecord.isMap())
                chartRecord.set("legendoid", legendId);
            return;
        }
    }
}

} // namespace

void setChartValues(YxCartesianChart& chart, const Value& rows, SeriesKind kind, bool append, Value record)
{
    const Value properties = record.ensureMap("properties");
    const std::vector<Value> visible = visibleRecords(record);
    const bool hasRecords = properties["chartProperties"].isContainer();
    // Limits are computed from the rows stored in the record's result, not from `rows`. An empty
    // `rows` leaves the chart's limits alone.
    if (!rows.isEmpty() && hasRecords)
        setAxisLimits(chart, visible, record["dataresult"]["data"]);

    const bool wholeSet = record["selectedCp"] || record["selectedCustomHandler"];
    Value held = wholeSet ? wholeSetOfRows(chart, rows, record) : historyWithRows(chart, rows, append);
    if (!hasSeriesFor(chart, visible)) {
        // The placeholder has to go before the rebuild, which may name its series after the first
        // held row.
        dropPlaceholder(held);
        rebuildSeries(chart, held, kind, properties);
    }
    chart.setDataProvider(held);

    const bool hasResult = hasRecords && record["dataresult"];
    // Units are written to the chart's series objects as well as to the records, so this must
    // follow any rebuild.
    if (hasResult)
        updateUnits(chart, properties["chartProperties"]);
    // Without a result or series records the guides are set from an empty list.
    setChartGuides(chart, hasResult ? visible : std::vector<Value>(), record);

    for (const auto& series : chart.series()) {
        // Series keep their own setting when the record does not mention "connectData".
        if (properties.has("connectData"))
            series->connect = properties["connectData"].toBool();
    }
}

void setPieChartValues(YxPieChart& pie, const Value& rows, Value record)
{
    const bool hasRecords = record.ensureMap("properties").has("chartProperties");
    Value colors = Value::list();
    if (hasRecords) {
        pie.setDataProvider(Value::list(visibleRecords(record)));
        // Colors are read back from the pie's own rows, so that they stand in the same order as
        // the slices.
        for (const Value& series : pie.dataProvider().values())
            colors.append(series["color"]);
    } else {
        pie.setDataProvider(rows);
        // The whole palette is handed over, indexes 0 to 31, however many rows there are.
        for (int index = 0; index < PALETTE_SIZE; ++index)
            colors.append(fillColor(index));
    }
    pie.setStyle("colors", colors);
}

QString genericCategoryLabel(const Value& category, const QString& axisDisplayName)
{
    return category.toString() + axisDisplayName;
}

void feedCartesianChart(WidgetFeed& feed)
{
    auto& chart = dynamic_cast<YxCartesianChart&>(feed.widget);
    const SeriesKind kind = seriesKindOf(chart.className()).value_or(SeriesKind::Line);
    // Lines and areas always join the history; columns and bars do so only when the feed asks for
    // it.
    const bool append = kind == SeriesKind::Line || kind == SeriesKind::Area || feed.append();
    // An emptied chart no longer matches its records, which makes setChartValues build the series
    // anew.
    if (feed.seriesChanged)
        chart.setSeries({});
    setChartValues(chart, feed.create ? placeholderRows(0) : asRows(feed.values), kind, append, feed.record);
}

void feedPieChart(WidgetFeed& feed)
{
    setPieChartValues(dynamic_cast<YxPieChart&>(feed.widget), feed.create ? placeholderRows(1) : asRows(feed.values),
                      feed.record);
}

void feedLegend(WidgetFeed& feed)
{
    if (!feed.create || !feed.record["chartoid"])
        return;
    // Legend and holder may be gone when the delay ends, so both are held weakly and checked
    // before binding.
    const runtime::Weak legend(&dynamic_cast<YxLegend&>(feed.widget));
    const runtime::Weak holder(&feed.holder);
    feed.tab.delay(LEGEND_BINDING_DELAY, [&tab = feed.tab, legend, holder] {
        if (legend && holder)
            bindLegend(tab, *legend, holder->dataobjectid());
    });
}

} // namespace yorvex
