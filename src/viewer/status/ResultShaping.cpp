/*
 * Prepares one status result for the widget that shows it, in two stages. First the result is
 * shaped in place: its metrics may be rebuilt from its rows, then limits are overridden, then a
 * grid gets its label column or a pie its second slice. After that the result is only read, to
 * pick one metric, a list of rows or the entries of a combo box. The list of rows also draws on
 * the record's "chartProperties", so these must be rebuilt from the shaped metrics beforehand.
 */
#include "viewer/status/ResultShaping.h"

#include "data/Numbers.h"
#include "viewer/properties/DefaultProperties.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace yorvex {

using data::Value;

namespace {

const QStringList pieTypeNames = {"YxPieChart", "PieChart", "PieChart3D"};

QString dataProperty(const Value& properties, const QString& key)
{
    // Only an absent key takes the default; a stored empty string counts as a choice and is
    // returned as it is.
    const Value stored = properties[key];
    return (stored.isAbsent() ? defaultDataProperties()[key] : stored).toString();
}

/// Metrics with ids 0, 1, 2 and so on arrive as a list, which could take no further key.
void addMetric(Value& result, const QString& key, const Value& metric)
{
    // Copying into a map keeps the ids as keys, so a list of two metrics becomes "0", "1" and
    // then, for example, "_total".
    Value metrics = Value::map();
    for (const auto& [id, other] : result["metrics"].members())
        metrics.set(id, other);
    metrics.set(key, metric);
    result.set("metrics", metrics);
}

/// Every row is one metric, and the metrics together make the only row.
void takeMetricsFromRows(Value& result, const QString& category, const QString& valueField)
{
    // With category "host" and value field "load", the rows {host: a, load: 3} and {host: b, load:
    // 5} become the metrics a = 3 and b = 5 and the single row {a: 3, b: 5, label: "host"}. Rows
    // that lack either field are skipped. Two rows of the same category give two metrics but share
    // one member of the row, where the later value stands.
    Value metrics = Value::map();
    Value onlyRow = Value::map();
    for (const auto& [key, row] : result["data"].members()) {
        if (!row.has(category) || !row.has(valueField))
            continue;
        Value metric = Value::map({{"metric", row[category]}, {"value", row[valueField]}});
        if (row.has("color"))
            metric.set("color", row["color"]);
        metrics.set(key, metric);
        onlyRow.set(row[category].toString(), row[valueField]);
    }
    // Set last, so that a category that happens to be called "label" cannot take the place of the
    // row's own label.
    onlyRow.set("label", category);
    result.set("metrics", metrics);
    result.set("data", Value::list({onlyRow}));
}

/// The category column labels the rows, so it is no series of its own.
void labelRowsByCategory(Value& result, const QString& category)
{
    // The remaining metrics keep their ids, so a gap may be left where the category column was.
    // Rows without the category keep whatever label they had.
    Value metrics = Value::map();
    for (const auto& [id, metric] : result["metrics"].members()) {
        if (!metric["metric"].looselyEquals(category))
            metrics.set(id, metric);
    }
    result.set("metrics", metrics);
    for (Value row : result["data"].values()) {
        if (row.has(category))
            row.set("label", row[category]);
    }
}

void overrideLimits(Value metric, const Value& properties)
{
    struct Limit {
        const char* property;
        const char* member;
        const char* storedAs;
    };
    static constexpr Limit limits[] = {
        {"dataMinValue", "min", "dminvalue"},
        {"dataMaxValue", "max", "dmaxvalue"},
        {"dataWarningValue", "warning", nullptr},
        {"dataCriticalValue", "critical", nullptr},
    };

    // The limits as received are saved before the loop replaces them. With a maximum of 100 and a
    // "dataMaxValue" of 80, "vmax" stays 100 while "max" and "dmaxvalue" become 80. An empty
    // property leaves "max" alone but is still stored as "dmaxvalue".
    metric.set("vmin", metric["min"]);
    metric.set("vmax", metric["max"]);
    for (const Limit& limit : limits) {
        const Value value = properties[limit.property];
        if (!value.toString().isEmpty())
            metric.set(limit.member, value);
        if (limit.storedAs && !value.isAbsent())
            metric.set(limit.storedAs, value);
    }
}

void addLabelColumn(Value& result)
{
    // The first row stands for all: its label decides whether the column is added. Without metrics
    // nothing is added.
    const std::vector<Value> metrics = result["metrics"].values();
    const bool hasOne = std::any_of(metrics.begin(), metrics.end(),
                                    [](const Value& metric) { return metric["metric"] == Value("label"); });
    if (!metrics.empty() && !hasOne && result["data"].first().has("label"))
        addMetric(result, "label", Value::map({{"metric", "label"}}));
}

/// A pie of one metric would be a plain disc, so what is left up to the maximum becomes a second slice.
void addRemainderSlice(Value& result)
{
    if (result["metrics"].size() != 1)
        return;
    const Value metric = result["metrics"].first();
    // For a maximum of 100 and a value of 30 the second slice is 70, written with two decimals.
    // The test below is negated so that NaN, from a missing or unreadable number, ends here just
    // as a value above the maximum does.
    const double remainder = metric["max"].parseFloat() - metric["value"].parseFloat();
    if (!(remainder >= 0))
        return;
    Value total = metric.deepCopy();
    total.set("metric", "Total");
    total.set("value", data::toFixed(remainder, 2));
    addMetric(result, "_total", total);
}

// A host "web1" with a service "HTTP" gives "web1 - HTTP", or just "HTTP" when only the service is
// wanted. A child without a host falls back on its own "label", except where the service alone
// suffices.
Value childLabel(const Value& child, bool useOnlyServiceDescriptionLabel)
{
    const Value host = child["host_name"];
    Value service = child["service_description"];
    if (service && useOnlyServiceDescriptionLabel)
        return service;
    if (service && host)
        return QString(host.toString() + " - " + service.toString());
    return host ? host : child["label"];
}

} // namespace

std::optional<QString> statusOf(const Value& result)
{
    using namespace Qt::Literals::StringLiterals;
    // The status to show takes the place of the current one when it is there at all, null too.
    static constexpr std::array keys = {"display_status"_L1, "current_state"_L1};
    const auto [shown, current] = result.pick(keys);
    const Value& status = shown.isAbsent() ? current : shown;
    return status.isNullish() ? std::nullopt : std::optional(status.toString());
}

bool isAcknowledged(const Value& result)
{
    return result["problem_has_been_acknowledged"].toNumber() > 0;
}

bool isInDowntime(const Value& result)
{
    // The member is a depth, not a flag, so overlapping downtimes with a depth of 2 count too.
    return result["scheduled_downtime_depth"].toNumber() > 0;
}

void shapeResult(Value& result, const Value& record)
{
    const Value properties = record["properties"];
    if (result["data"].isContainer()) {
        const QString provider = dataProperty(properties, "dataMetricDataProvider");
        const QString category = dataProperty(properties, "dataCategoryField");
        if (provider == "data")
            takeMetricsFromRows(result, category, dataProperty(properties, "dataValueField"));
        else if (provider == "metrics" && result["metrics"].isContainer())
            labelRowsByCategory(result, category);
    }

    // Comes after the rows were turned into metrics, so that those metrics get the limits too, and
    // before the remainder slice, which is measured against the overridden maximum.
    for (const Value& metric : result["metrics"].values())
        overrideLimits(metric, properties);

    const QString typeName = record["value"].toString();
    if (typeName == "YxDataGrid")
        addLabelColumn(result);
    else if (typeName == "YxPieChart")
        addRemainderSlice(result);
}

Value selectedMetric(const Value& result, const Value& record)
{
    const Value metrics = result["metrics"];
    if (!record["selectedMetric"])
        return metrics.first();

    // A filter may have moved the element to another service, where the same metric has another id.
    const Value name = record["selectedIndexes"]["metricSelect"];
    // The stored id is good enough unless the override is switched on and a metric name was
    // recorded.
    if (!name || !record["selectedAllowOverride"].looselyEquals(1))
        return metrics[record["selectedMetric"].toString()];
    for (const Value& metric : metrics.values()) {
        if (metric["metric"].looselyEquals(name))
            return metric;
    }
    // Falling back on the stored id would risk showing a different metric under the chosen name.
    return {};
}

Value metricRows(const Value& result, const Value& record, QTime now)
{
    const std::vector<Value> series = record["properties"]["chartProperties"].values();
    if (pieTypeNames.contains(record["value"].toString()))
        return Value::list(series);
    if (result["data"].isContainer())
        return Value::list(result["data"].values());

    // Series cpu = 12 and mem = 40 at 10:15:00 become {cpu: 12, mem: 40, label: "10:15:00"}, one
    // point in time for the chart.
    Value row = Value::map();
    for (const Value& entry : series)
        row.set(entry["field"].toString(), entry["value"]);
    row.set("label", now.toString("HH:mm:ss"));
    return Value::list({row});
}

Value filterItems(const Value& result, bool useOnlyServiceDescriptionLabel)
{
    const bool ofChildren = result["children"].toBool();
    Value items = Value::list();
    for (const Value& source : result[ofChildren ? "children" : "metrics"].values()) {
        if (!source.isMap())
            continue;
        // The label goes into a copy, so the result itself, which may be kept in the record, does
        // not gain one.
        Value item = source.deepCopy();
        const Value label = ofChildren ? childLabel(source, useOnlyServiceDescriptionLabel) : source["metric"];
        if (!label.isAbsent())
            item.set("label", label);
        items.append(item);
    }
    return items;
}

} // namespace yorvex
