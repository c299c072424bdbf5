#include "viewer/status/StatusRequests.h"

#include "session/YxFlexLib.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace yorvex {

using data::Value;

namespace {

const Value noSuchMetric = "-1";

constexpr QChar oidSeparator = u'!';

/// What is asked for on behalf of an element.
struct Target {
    Value objectId;
    Value metricId;
    Value handler;
};

/// The results that a request asked for. A server answers in the order of the request, so each result is first taken
/// for the next one asked; only one that comes out of turn has the oids and the elements put into sets.
class AskedResults final {
public:
    explicit AskedResults(std::vector<Value> oids) : m_oids(std::move(oids)) {}

    /// By the whole oid, or by the element's part of it.
    bool contains(const QString& oid)
    {
        if (m_next < m_oids.size() && m_oids[m_next].toString() == oid) {
            ++m_next;
            return true;
        }
        if (!m_sets)
            m_sets = sets();
        if (m_sets->oids.contains(oid))
            return true;
        const QStringList parts = oid.split(oidSeparator);
        return m_sets->elements.contains(parts.size() > 1 ? parts[1] : parts[0]);
    }

private:
    struct Sets {
        QSet<QString> oids;
        QSet<QString> elements;
    };

    Sets sets() const
    {
        Sets sets;
        for (const Value& asked : m_oids) {
            const QString oid = asked.toString();
            sets.oids.insert(oid);
            // The element's part is all that follows the tab's name.
            const qsizetype separator = oid.indexOf(oidSeparator);
            sets.elements.insert(separator < 0 ? QString() : oid.sliced(separator + 1));
        }
        return sets;
    }

    const std::vector<Value> m_oids;
    std::size_t m_next = 0;
    std::optional<Sets> m_sets;
};

Value textOrNull(const Value& value)
{
    return value.isNullish() ? Value::null() : Value(value.toString());
}

Value serviceId(const Value& host, const Value& service)
{
    return QString(host["host_id"].toString() + '!' + service["service_id"].toString());
}

Value findBy(const Value& collection, const QString& member, const Value& wanted)
{
    for (const Value& entry : collection.values()) {
        if (entry.isMap() && entry[member].looselyEquals(wanted))
            return entry;
    }
    return {};
}

/// An element that shows all metrics of a service follows a chosen service, or its namesake on a chosen host.
void followService(Value& record, const Value& item, Target& target)
{
    if (item["service_id"]) {
        target.objectId = serviceId(item, item);
    } else if (const Value services = item["metrics"]) {
        const Value service = findBy(services, "service_description", record["selectedIndexes"]["previousSelect"]);
        target.objectId = service ? serviceId(item, service) : Value::null();
        record.set("selectedItemTmp", target.objectId);
    } else if (record["selectedItemTmp"]) {
        target.objectId = record["selectedItemTmp"];
    }
}

/// An element that shows one metric follows the metric of that name on the chosen service or host.
void followMetric(Value& record, const Value& item, Target& target)
{
    const Value metricName = record["selectedIndexes"]["metricSelect"];
    if (!metricName)
        return;

    const Value metrics = item["metrics"];
    if (!metrics) {
        // The item's list has not arrived yet, so the last outcome stands.
        if (record["selectedMetricTmp"]) {
            target.objectId = record["selectedItemTmp"];
            target.metricId = record["selectedMetricTmp"];
        }
        return;
    }

    target.metricId = noSuchMetric;
    if (item["service_id"]) {
        for (const auto& [metricId, name] : metrics.members()) {
            if (name.looselyEquals(metricName)) {
                target.objectId = serviceId(item, item);
                target.metricId = metricId;
                break;
            }
        }
    } else if (const Value metric = findBy(metrics, "metric", metricName)) {
        target.objectId = serviceId(item, metric);
        target.metricId = metric["metric_id"];
    }
    record.set("selectedItemTmp", target.objectId);
    record.set("selectedMetricTmp", target.metricId);
}

void fillHandlerParameter(const Value& handler, const QString& name, const Value& value)
{
    for (Value parameter : handler["local_params"].values()) {
        if (parameter["name"].looselyEquals(name))
            parameter.set("data", value);
    }
}

void followFilter(Value& record, const QString& field, const Value& item, Target& target)
{
    const Value objectType = record["objectType"];
    if (objectType.looselyEquals(YxFlexLib::CUSTOMHANDLER)) {
        if (record["properties"] && item.has("value"))
            fillHandlerParameter(target.handler, field, item["value"]);
    } else if (!item["host_id"]) {
        return;
    } else if (objectType.looselyEquals(YxFlexLib::HOST)) {
        target.objectId = item["host_id"];
    } else if (objectType.looselyEquals(YxFlexLib::SERVICE)) {
        const Value mode = record["metric"];
        if (mode.isNullish() || mode == Value("all"))
            followService(record, item, target);
        else if (mode == Value("select"))
            followMetric(record, item, target);
    }
}

/// The server has no use for the texts that describe a handler to people.
void removeDescriptions(Value handler)
{
    handler.remove("description");
    for (Value parameter : handler["local_params"].values())
        parameter.remove("description");
}

Value cleanedHandler(const Value& handler)
{
    removeDescriptions(handler);
    Value parent = handler["parent"];
    removeDescriptions(parent);
    parent.remove("dashboards");
    return handler;
}

} // namespace

void StatusRequests::add(const QString& oid, Value record, const Value& filters)
{
    using namespace Qt::Literals::StringLiterals;
    // Read in one pass, as a dashboard asks for thousands of elements. Following the filters changes none of these.
    static constexpr std::array keys = {"selectedItem"_L1,           "selectedMetric"_L1, "selectedCustomHandler"_L1,
                                        "selectedAllowOverride"_L1,  "objectType"_L1,     "selectedRealtime"_L1,
                                        "selectedExtendedStatus"_L1, "selectedCp"_L1,     "selectedBaseline"_L1};
    const auto [item, metric, handler, allowsOverride, objectType, realtime, extendedStatus, cp, baseline] =
        record.pick(keys);
    Target target{item, metric, handler.deepCopy()};
    if (allowsOverride) {
        for (const auto& [field, chosen] : filters.members())
            followFilter(record, field, chosen, target);
    }

    Pending& request = requestFor(objectType.toString());
    request.objectIds.push_back(textOrNull(target.objectId));
    request.oids.push_back(oid);
    request.metricIds.push_back(textOrNull(target.metricId));
    if (realtime)
        request.realTimeOids.push_back(oid);
    if (extendedStatus)
        request.extendedStatusOids.push_back(oid);
    if (cp)
        request.cpOids.set(oid, cp);
    if (baseline)
        request.baselineOids.set(oid, baseline);
    if (target.handler)
        request.customHandlerOids.set(oid, cleanedHandler(target.handler));
}

StatusRequests::Pending& StatusRequests::requestFor(const QString& objectType)
{
    // A dashboard has elements of a handful of object types at most.
    const auto found = std::find_if(m_requests.begin(), m_requests.end(),
                                    [&](const Pending& request) { return request.objectType == objectType; });
    if (found != m_requests.end())
        return *found;
    return m_requests.emplace_back(Pending{objectType});
}

std::vector<Value> StatusRequests::requests() const
{
    std::vector<Value> requests;
    requests.reserve(m_requests.size());
    for (const Pending& request : m_requests) {
        requests.push_back(Value::map({
            {"objectType", request.objectType},
            {"objectId", Value::list(request.objectIds)},
            {"oids", Value::list(request.oids)},
            {"metricId", Value::list(request.metricIds)},
            {"realTimeOids", Value::list(request.realTimeOids)},
            {"extendedStatusOids", Value::list(request.extendedStatusOids)},
            {"cpOids", request.cpOids.shallowCopy()},
            {"baselineOids", request.baselineOids.shallowCopy()},
            {"customHandlerOids", request.customHandlerOids.shallowCopy()},
            {"details", true},
        }));
    }
    return requests;
}

data::ItemFilter StatusRequests::askedFor(std::size_t index) const
{
    return [asked = std::make_shared<AskedResults>(m_requests.at(index).oids)](const Value& result) {
        return asked->contains(result["oid"].toString());
    };
}

} // namespace yorvex
