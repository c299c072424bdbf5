/*
 * Turns the settings in the series records into a chart's guides: horizontal threshold lines on
 * the value axes and shaded baseline bands on the category axis. setChartGuides() goes through the
 * records once, completes their statistics where needed, and collects lines per value axis and
 * bands for the whole chart. The axes are only touched at the end, with complete lists. A record
 * finds its drawn series by the field name, so fieldOf() has to give the name the series was made
 * with.
 */
#include "viewer/values/ChartGuides.h"

#include "components/StyleManager.h"
#include "data/NumberFormat.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "viewer/values/ChartRows.h"
#include "viewer/values/ChartSeries.h"

namespace yorvex {
namespace {

using charting::plottedNumber;
using data::Value;

/// The "selectedBaseline" that shades the times in which a metric left its baseline.
constexpr int BASELINE_WITH_BANDS = 2;

// Ties one kind of line to its names in the record and the resources. For "guidemax" the thickness
// is under "guidemaxline", the height under "vmax" and the caption under the resource "Max".
struct ThresholdKind {
    const char* prefix; ///< Of the record's members "...line", "...color" and "...labelposition".
    const char* valueKey;
    const char* resource;
};

// Only the first three heights can come from writeStatistics(); "critical" and "warning" have to
// be in the record already.
constexpr ThresholdKind THRESHOLD_KINDS[] = {{"guidemax", "vmax", "Max"},
                                             {"guidemin", "vmin", "Min"},
                                             {"guideavg", "avg", "Avg"},
                                             {"guidecritical", "critical", "Critical"},
                                             {"guidewarning", "warning", "Warning"}};

// Stores the results under the keys that THRESHOLD_KINDS names, so it has to run before
// addThresholds(). Without a single number in the field, highest and lowest become not-a-number,
// not zero, which would pass for a real value.
void writeStatistics(Value series, const Value& rows)
{
    const auto [extent, average] = statisticsOf(rows, fieldOf(series));
    series.set("vmax", extent.isEmpty() ? data::notANumber : extent.high);
    series.set("vmin", extent.isEmpty() ? data::notANumber : extent.low);
    series.set("avg", data::roundToDecimals(average, 2));
}

void addThresholds(std::vector<ThresholdGuide>& guides, const Value& series, const QString& unit, bool usePrefix)
{
    for (const auto& [prefix, valueKey, resource] : THRESHOLD_KINDS) {
        const QString stem = prefix;
        const double thickness = plottedNumber(series[stem + "line"]);
        // The thickness doubles as the switch: zero, missing a usable number, means that the line
        // was not asked for.
        if (thickness == 0 || std::isnan(thickness))
            continue;
        // The caption is the resource's text with the series label in brackets, which tells apart
        // the lines of several series on one axis.
        guides.push_back({.end = plottedNumber(series[valueKey]),
                          .label = myResources().getString(resource) + '(' + series["label"].toString() + ')',
                          .unit = unit,
                          .useprefix = usePrefix,
                          .color = components::toRgb(series[stem + "color"]),
                          .line = thickness,
                          .labelposition = series[stem + "labelposition"].toString()});
    }
}

void addBands(std::vector<BandGuide>& guides, const Value& series)
{
    const QString field = fieldOf(series);
    // A field that itself belongs to a baseline gets no bands of its own.
    if (field.contains("_baseline"))
        return;
    // Drops fractions of a second before converting, so 12.9 becomes 12000.
    const auto milliseconds = [](const Value& seconds) { return std::trunc(plottedNumber(seconds)) * 1000; };
    for (const Value& entry : series["guides"]["baseline"].values()) {
        // Every type other than the top one counts as falling below the baseline.
        const bool above = entry["type"].looselyEquals(YxFlexLib::BASELINE_METHOD_TOP);
        guides.push_back(
            {.start = milliseconds(entry["start"]),
             .end = milliseconds(entry["end"]),
             .color = components::toRgb(series["color"]),
             .label = field + (above ? "_baseline_up" : "_baseline_down"),
             .type = BandGuide::Type::Baseline,
             .details =
                 field + ' ' + myResources().getString(above ? "ExceededTheUpperLimit" : "ExceededTheLowerLimit")});
    }
}

} // namespace

void setChartGuides(YxCartesianChart& chart, const std::vector<Value>& seriesRecords, const Value& record)
{
    // The pointers are borrowed from the chart and stay good because its series are not changed
    // here. Where two series share a field, the later one takes the entry.
    QHash<QString, const YxSeries*> byField;
    for (const auto& series : chart.series())
        byField.insert(series->valueField, series.get());

    // One list per value axis, in the same order, so that a series' `valueAxis` serves as the
    // index. It has to be below the number of axes.
    std::vector<std::vector<ThresholdGuide>> thresholds(chart.valueAxes().size());
    std::vector<BandGuide> bands;
    for (const Value& series : seriesRecords) {
        if (!record["dataresult"].has("data"))
            writeStatistics(series, chart.dataProvider());
        // A record without a drawn series, such as one that seriesFromRecords() left out as
        // invisible, gets no lines, as there is no axis to put them on. Its bands do not depend on
        // this.
        if (const YxSeries* drawn = byField.value(fieldOf(series)))
            addThresholds(thresholds[drawn->valueAxis], series, drawn->unit,
                          record["properties"]["usePrefix"].toBool());
        if (record["selectedBaseline"].looselyEquals(BASELINE_WITH_BANDS))
            addBands(bands, series);
    }
    // Axes without any lines are handed their empty list too, so the loop covers every axis and
    // not just those with thresholds.
    for (std::size_t axis = 0; axis < thresholds.size(); ++axis)
        chart.valueAxes()[axis]->createGuides(thresholds[axis]);
    chart.categoryAxis().createGuides(std::move(bands));
}

} // namespace yorvex
