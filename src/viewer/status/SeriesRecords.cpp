/*
 * Matches every metric of a result with a series the element had before, so that its look
 * survives, and makes a series with default looks where none matches. The earlier series come from
 * the remembered list of the element or, when that is empty, from its current one. Each series
 * then takes the fresh measures, and the whole list is sorted. At the end the list that was
 * current until now is remembered and the new one takes its place, so a look is carried from reply
 * to reply. The metrics are edited on the way: their numbers are parsed and their position is
 * stored as "mindex".
 */
#include "viewer/status/SeriesRecords.h"

#include "session/YxFlexLib.h"
#include "viewer/status/SeriesColors.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace yorvex {

using data::Value;

namespace {

using Records = std::vector<Value>;

constexpr double derivedSeriesShade = -0.4;

/// What the element record says about all of its series.
struct SeriesSettings {
    explicit SeriesSettings(const Value& record)
        : typeName(record["value"]), isGrid(typeName == Value("YxDataGrid")), isText(typeName == Value("YxTextArea")),
          keepsValueText(isText || record["objectType"].looselyEquals(YxFlexLib::CUSTOMHANDLER)),
          hasFixedMaximum(!record["properties"]["dataMaxValue"].toString().isEmpty()),
          dynamic(record["properties"]["useDynamicMetrics"].toBool()),
          hasBaseline(record["selectedBaseline"].toNumber() > 0)
    {
    }

    // Must stay ahead of the flags: members are initialised in the order of their declaration, and
    // isGrid and isText are computed from this one, as keepsValueText is from isText.
    Value typeName;
    bool isGrid;
    bool isText;
    bool keepsValueText;
    bool hasFixedMaximum;
    /// Series are matched and coloured by position instead of by name.
    bool dynamic;
    bool hasBaseline;
};

/// Hands out the colours of new series. A baseline or forecast shares the colour of the metric before it.
class ColorSequence final {
public:
    std::uint32_t next(const QString& metricName, bool darkenDerived)
    {
        const bool derived =
            metricName.contains("_baseline_") || metricName.contains("_future") || metricName.contains("_abs_");
        // New metrics "load", "load_baseline_x" and "mem" take the indexes 0, 0 and 1. A derived
        // metric that comes first has no predecessor to share with, so it moves on to index 0
        // itself.
        if (!derived || m_index < 0)
            ++m_index;
        const std::uint32_t color = fillColor(m_index);
        return derived && darkenDerived ? YxFlexLib::shadeBlend(derivedSeriesShade, color) : color;
    }

private:
    int m_index = -1;
};

/// Records whose member is no number come last, in either direction.
void sortNumerically(Records& records, const QString& member, bool descending = false)
{
    std::stable_sort(records.begin(), records.end(), [&](const Value& first, const Value& second) {
        const double a = first[member].parseFloat();
        const double b = second[member].parseFloat();
        // NaN compares false with everything, which would break the strict weak ordering that the
        // sort requires. Two NaNs count as equal and keep their order.
        if (std::isnan(a) || std::isnan(b))
            return !std::isnan(a);
        return descending ? b < a : a < b;
    });
}

void sortSeries(Records& series, const Value& sortBy, bool dynamic)
{
    // An order that matches none of the branches leaves the series in the order of the metrics.
    const QString order = sortBy ? sortBy.toString() : "none";
    const bool descending = order.endsWith("-desc");
    if (order == "none") {
        sortNumerically(series, dynamic ? "mindex" : "index");
    } else if (order == "value-asc" || order == "value-desc") {
        sortNumerically(series, "value", descending);
    } else if (order == "name-asc" || order == "name-desc") {
        std::stable_sort(series.begin(), series.end(), [&](const Value& first, const Value& second) {
            // Descending swaps the operands instead of negating the result, since a negated
            // comparison would call equal names less than each other, which the sort does not
            // allow.
            return (descending ? second : first)["field"].toString()
                   < (descending ? first : second)["field"].toString();
        });
    }
}

Records mapsOf(const Value& collection)
{
    Records records = collection.values();
    std::erase_if(records, [](const Value& record) { return !record.isMap(); });
    return records;
}

Records baseSeries(const Value& properties, Value& baseProperties, const QString& dataobjectid)
{
    if (!properties["chartProperties"])
        return {};
    // An entry without series, which a chart without stored series is left with after its first reply, takes the
    // current list, so that the next reply finds the series made from the metrics of the one before.
    Records base = mapsOf(baseProperties[dataobjectid]);
    if (base.empty()) {
        // A deep copy, so that numbering the series below does not reach into the element's
        // current list.
        baseProperties.set(dataobjectid, properties["chartProperties"].deepCopy());
        base = mapsOf(baseProperties[dataobjectid]);
    }
    // Only series without an index are numbered and counted: indexes of 5, none, none become 5, 0,
    // 1.
    int nextIndex = 0;
    for (Value& series : base) {
        if (!series.has("index"))
            series.set("index", nextIndex++);
    }
    return base;
}

// Has to run before the measures are copied into a series, which expects numbers. The value stays
// text for text areas and custom handlers, which may show something other than a number.
void parseNumbers(Value& metric, const SeriesSettings& settings)
{
    for (const char* member : {"max", "min", "warning", "critical", "avg", "vmax", "vmin", "value_max", "value_min"})
        metric.set(member, metric[member].parseFloat());
    metric.set("value", settings.keepsValueText ? metric["value"].valueOr("") : Value(metric["value"].parseFloat()));
}

/// The range has room for the thresholds and the value. Without a maximum there is no range to widen.
double seriesMaximum(const Value& metric, const SeriesSettings& settings)
{
    // With a maximum of 100, a critical threshold of 120 and a value of 130, the result is 130, or
    // 120 if the element fixes its maximum or is a text. A NaN maximum stays NaN, as no number
    // compares greater; a NaN threshold is passed over for the same reason.
    double maximum = metric["max"].toNumber();
    const auto raiseTo = [&](const char* member) {
        if (const double number = metric[member].parseFloat(); number > maximum)
            maximum = number;
    };
    raiseTo("critical");
    raiseTo("warning");
    if (!settings.isText && !settings.hasFixedMaximum)
        raiseTo("value");
    return maximum;
}

void setName(Value& series, const Value& name)
{
    // The field matters beyond display: unless series are matched by position, the next reply
    // looks for the metric's name in it.
    for (const char* member : {"label", "field", "legendtext"})
        series.set(member, name);
}

void setColor(Value& series, const Value& color, const SeriesSettings& settings)
{
    series.set("color", settings.isGrid ? Value::null() : color);
    for (const char* member : {"fillcolor", "fillcolor2", "bulletcolor", "legendcolor"})
        series.set(member, color);
}

void takeMeasures(Value& series, const Value& metric, const SeriesSettings& settings)
{
    for (const char* member : {"value", "min", "warning", "critical", "mindex"})
        series.set(member, metric[member]);
    for (const char* member : {"unit", "dmaxvalue", "dminvalue"})
        series.set(member, metric[member].valueOr(""));
    series.set("max", seriesMaximum(metric, settings));
    series.set("guides", metric["guides"].valueOr(Value::list()));
}

Value keptSeries(const Value& base, const Value& metric, const SeriesSettings& settings)
{
    // Copied so that the remembered series stays as it was. In dynamic mode the match was by
    // position, so the name may belong to another metric and is replaced.
    Value series = base.deepCopy();
    if (settings.dynamic)
        setName(series, metric["metric"]);
    for (const char* member : {"vmax", "vmin", "avg"})
        series.set(member, metric[member]);
    return series;
}

// The guides for maximum, minimum and average take the series' colour, those for critical and
// warning have fixed ones. A colour applied later through setColor leaves all five as set here.
Value newSeries(const Value& metric, std::uint32_t color, const Value& index, const SeriesSettings& settings)
{
    Value series = Value::map({
        {"type", settings.typeName},
        {"index", index},
        {"autoscale", metric["autoscale"].valueOr(true)},
        {"visible", true},
        {"opacity", 1},
        {"pulled", false},
        {"columnwidth", 100},
        {"linesize", 1},
        {"linetype", "normal"},
        {"linedash", 0},
        {"fillgradient", "horizontal"},
        {"fillopacity", 1},
        {"fillopacity2", 1},
        {"labelposition", settings.isGrid ? "left" : "none"},
        {"labelappendunit", "none"},
        {"labeltext", "value"},
        {"labelcolor", 0},
        {"labelsize", 10},
        {"labelrotation", 0},
        {"bullet", "none"},
        {"bulletopacity", 1},
        {"bulletsize", 8},
        {"bulletoffset", 0},
        {"legendvisible", true},
        {"legendopacity", 1},
        {"guidemaxline", 0},
        {"guideminline", 0},
        {"guideavgline", 0},
        {"guidecriticalline", 0},
        {"guidewarningline", 0},
        {"guidemaxcolor", color},
        {"guidemincolor", color},
        {"guideavgcolor", color},
        {"guidecriticalcolor", 0xE64747},
        {"guidewarningcolor", 0xF1CD5D},
    });
    setName(series, metric["metric"]);
    setColor(series, color, settings);
    return series;
}

/// The base series by what they are matched on: their position or their field. The first of equals counts.
QHash<QString, Value> indexed(const Records& base, bool dynamic)
{
    QHash<QString, Value> index;
    // Inserting replaces an equal key, so walking backwards leaves the first of several equal
    // series in the hash.
    for (auto series = base.rbegin(); series != base.rend(); ++series)
        index.insert((*series)[dynamic ? "mindex" : "field"].toString(), *series);
    return index;
}

/// In whatever order. Empty lists count as different.
bool haveSameFields(const Value& before, const Value& after)
{
    QSet<QString> fields;
    for (const Value& series : after.values())
        fields.insert(series["field"].toString());
    return before.size() == after.size() && !before.isEmpty()
           && std::ranges::all_of(before.values(),
                                  [&](const Value& series) { return fields.contains(series["field"].toString()); });
}

} // namespace

bool rebuildSeriesRecords(const Value& record, const Value& metrics, Value& baseProperties, const QString& dataobjectid)
{
    const SeriesSettings settings(record);
    Value properties = record["properties"];

    Records ordered = mapsOf(metrics);
    sortNumerically(ordered, "index");
    Records base = baseSeries(properties, baseProperties, dataobjectid);
    // When a baseline is shown and metrics have been added, all series are made anew. Otherwise
    // only the added ones would draw from the colour sequence, and a new baseline would not get
    // the colour of the metric it belongs to.
    if (settings.hasBaseline && base.size() < ordered.size())
        base.clear();
    const QHash<QString, Value> baseByKey = indexed(base, settings.dynamic);

    bool changed = false;
    ColorSequence colors;
    Records rebuilt;
    for (Value& metric : ordered) {
        // One series is added per metric, so the size so far is the metric's position. It must be
        // set before the lookup, which uses it as the key in dynamic mode.
        metric.set("mindex", rebuilt.size());
        parseNumbers(metric, settings);

        Value series = baseByKey.value(metric[settings.dynamic ? "mindex" : "metric"].toString());
        if (series) {
            series = keptSeries(series, metric, settings);
        } else {
            // Beside three known series every new one gets index 4. That they share it does no
            // harm, because the stable sort keeps them in the order of the metrics. Without known
            // series the metric's own index counts.
            const Value index = base.empty() ? metric["index"].valueOr(-1) : Value(base.size() + 1);
            series = newSeries(metric, colors.next(metric["metric"].toString(), settings.hasBaseline), index, settings);
            changed = true;
        }
        takeMeasures(series, metric, settings);
        // A colour sent with the metric overrides the look that was kept.
        if (!metric["color"].isNullish())
            setColor(series, metric["color"], settings);
        rebuilt.push_back(series);
    }

    sortSeries(rebuilt, properties["metricsSortBy"], settings.dynamic);
    // Done after sorting, so that colours follow the final order: the first series has the first
    // colour whichever metric it shows. This also replaces colours that came with the metrics.
    if (settings.dynamic) {
        int position = 0;
        for (Value& series : rebuilt)
            setColor(series, fillColor(position++), settings);
    }

    const Value before = properties["chartProperties"];
    const Value after = Value::list(std::move(rebuilt));
    // Catches what the loop cannot see, such as a series that has disappeared because its metric
    // no longer comes.
    if (before && !haveSameFields(before, after))
        changed = true;
    // The previous list is remembered before it is replaced below. Null marks an element that had
    // none; the next call then finds no series there and starts from the list stored now.
    baseProperties.set(dataobjectid, before.deepCopy().valueOr(Value::null()));
    properties.set("chartProperties", after);
    return changed;
}

} // namespace yorvex
