/*
 * Reads a folder of demo data into memory and builds reply records from it. Objects of all kinds
 * share one map under keys such as "hosts/web1", and the loaders, the setters and the queries all
 * find them through the same key function. Objects are stored with their templates unexpanded, and
 * a status reply expands them afresh, so its values can follow the clock. Dashboards lie in a list
 * of their own and are turned into records on request, with the fields from their file laid over
 * the computed members.
 */
#include "demo/DemoData.h"

#include "data/Amf3.h"
#include "data/Base64.h"
#include "data/Json.h"
#include "demo/Template.h"
#include "session/YxFlexLib.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QImage>

namespace yorvex::demo {

using data::Value;

namespace {

// A depth of 8 is still expanded and 9 throws.
constexpr int deepestReference = 8;

// Read in both directions: by number to build a key, by name to load a file. Each name must
// therefore stay unique.
const QHash<int, QString> kindNames{
    {YxFlexLib::HOST, "hosts"},
    {YxFlexLib::SERVICE, "services"},
    {YxFlexLib::HOSTGROUP, "hostgroups"},
    {YxFlexLib::SERVICEGROUP, "servicegroups"},
    {YxFlexLib::SERVICECATALOG, "catalogs"},
    {YxFlexLib::APPDATA, "applications"},
    {YxFlexLib::DASHBOARDS, "dashboards"},
    {YxFlexLib::CONTAINERS, "containers"},
    {YxFlexLib::CUSTOMHANDLER, "handlers"},
    {YxFlexLib::FILTERS, "filters"},
};

QString referenceTo(int objectType, const QString& objectId)
{
    return kindNames.value(objectType) + u'/' + objectId;
}

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw std::runtime_error((path + ": " + reason).toStdString());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    return file.readAll();
}

Value readJson(const QString& path)
{
    // Only parse errors need the path added here. A file that cannot be read has already failed
    // with its path in the message.
    try {
        return data::parseJson(readFile(path));
    } catch (const data::ParseError& error) {
        fail(path, error.message());
    }
}

// Sorting by name makes the load order, and with it the numbers given to dashboards, independent
// of the file system. A folder that does not exist gives an empty list.
QFileInfoList entries(const QString& folder, QDir::Filters filters, const QStringList& patterns = {})
{
    return QDir(folder).entryInfoList(patterns, filters | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray plainThumbnail()
{
    QImage image(300, 235, QImage::Format_RGB32);
    image.fill(0xDDE5F0);
    QBuffer buffer;
    // The buffer needs no open() before this, as the image writer opens a closed device itself.
    image.save(&buffer, "png");
    return buffer.data();
}

QString encodedObject(const Value& value)
{
    return data::toBase64(data::toAmf3(value));
}

/// Fills in the members that the dashboard's own fields do not give.
Value recordOf(const Dashboard& dashboard, std::initializer_list<data::Member> members)
{
    Value record = Value::map(members);
    // Set last, so a field of the dashboard replaces a computed member of the same name: a "name"
    // in dashboard.json wins over the uid.
    for (const auto& [key, value] : dashboard.fields.members())
        record.set(key, value);
    return record;
}

/// A request that names a metric gets that one alone.
void keepOnlyMetric(Value& result, const QString& metricId)
{
    if (metricId.isEmpty() || !result.has("metrics"))
        return;
    // A metric that is not found leaves an empty map, not the full set of metrics.
    const Value metric = result["metrics"][metricId];
    result.set("metrics", metric ? Value::map({{metricId, metric}}) : Value::map());
}

} // namespace

void DemoData::load(const QString& folder)
{
    // Checked first because listing a missing folder yields no entries, and the load would end
    // quietly with no data.
    if (!QDir(folder).exists())
        fail(folder, "no such folder");
    for (const QFileInfo& file : entries(folder + "/objects", QDir::Files, {"*.json"}))
        loadObjects(file.filePath());
    // The id is the part of the file name before the first hyphen or dot: "17-logo.png" is stored
    // under "17".
    for (const QFileInfo& file : entries(folder + "/resources", QDir::Files))
        addResource(file.baseName().section(u'-', 0, 0), readFile(file.filePath()));
    // Dashboards come after the objects, because loading one expands its metadata, which may refer
    // to them.
    for (const QFileInfo& dashboard : entries(folder + "/dashboards", QDir::Dirs))
        loadDashboard(dashboard.filePath());
    // Finds unknown generators and references in a circle now, and not in the middle of a reply.
    expanded(m_objects);
}

void DemoData::loadObjects(const QString& path)
{
    for (const auto& [kind, objects] : readJson(path).members()) {
        const int objectType = kindNames.key(kind, -1);
        if (objectType < 0)
            fail(path, "unknown kind of object " + kind);
        for (const auto& [id, members] : objects.members()) {
            // setObject() overwrites without a word, which setStatus() relies on, so duplicates
            // within or across files must be caught here.
            if (m_objects.has(referenceTo(objectType, id)))
                fail(path, referenceTo(objectType, id) + " is defined twice");
            setObject(objectType, id, members);
        }
    }
}

void DemoData::loadDashboard(const QString& folder)
{
    Dashboard dashboard{QFileInfo(folder).fileName(), readJson(folder + "/dashboard.json")};
    dashboard.background = dashboard.fields["background"].valueOr(dashboard.background);
    dashboard.useAmf3 = dashboard.fields["encoding"] == "amf3";
    // Fields win over computed members in recordOf(), so a raw background left here would displace
    // the encoded one in savedDashboard().
    dashboard.fields.remove("background");
    dashboard.fields.remove("encoding");
    // Expanded once, unlike the objects: a time in the metadata stays that of the load.
    dashboard.metadata = expanded(readJson(folder + "/metadata.json"));
    dashboard.diagram = QString::fromUtf8(readFile(folder + "/diagram.xml"));
    // Of several thumbnails the last by name counts. With none, addDashboard() supplies a plain
    // picture.
    for (const QFileInfo& file : entries(folder, QDir::Files, {"thumbnail.*"}))
        dashboard.thumbnail = readFile(file.filePath());
    addDashboard(std::move(dashboard));
}

void DemoData::addDashboard(Dashboard dashboard)
{
    // A dashboard with a known uid replaces the old one and moves to the end of the list. Without
    // an id in its fields it also gets a new number.
    removeDashboard(dashboard.uid);
    dashboard.fields = dashboard.fields.shallowCopy();
    if (!dashboard.fields.has("id"))
        dashboard.fields.set("id", ++m_lastDashboardId);
    if (dashboard.thumbnail.isEmpty())
        dashboard.thumbnail = plainThumbnail();
    m_dashboards.push_back(std::move(dashboard));
}

void DemoData::removeDashboard(const QString& uid)
{
    std::erase_if(m_dashboards, [&](const Dashboard& dashboard) { return dashboard.uid == uid; });
}

void DemoData::setObject(int objectType, const QString& objectId, const Value& members)
{
    // The ids are in the key already.
    Value object = Value::map();
    // A service's id holds its host's: "web1!disk!root" gives the host_id "web1" and the
    // service_id "disk!root", since only the first mark divides them.
    if (objectType == YxFlexLib::HOST || objectType == YxFlexLib::SERVICE)
        object.set("host_id", objectId.section(u'!', 0, 0));
    if (objectType == YxFlexLib::SERVICE)
        object.set("service_id", objectId.section(u'!', 1));
    for (const auto& [key, value] : members.members())
        object.set(key, value);
    m_objects.set(referenceTo(objectType, objectId), object);
}

void DemoData::setStatus(int objectType, const QString& objectId, int status)
{
    // Copied from the stored object and not from an expanded one, so the templates in its other
    // members stay live.
    Value members = m_objects[referenceTo(objectType, objectId)].shallowCopy();
    members.set("current_state", QString::number(status));
    // Only current_state is replaced, so a display_status set for the former state would otherwise
    // remain beside the new one.
    members.remove("display_status");
    setObject(objectType, objectId, members);
}

Value DemoData::expanded(const Value& source, int depth) const
{
    // Each nested reference adds one to the depth. Starting from 0, eight in a row pass and the
    // ninth throws, even in a chain that is no circle.
    if (depth > deepestReference)
        throw std::runtime_error("The objects refer to each other in a circle");
    const double time = m_fixedTime.value_or(static_cast<double>(QDateTime::currentSecsSinceEpoch()));
    return expand(source, {time, [&](const QString& reference) { return expanded(m_objects[reference], depth + 1); }});
}

Value DemoData::dashboardList() const
{
    Value list = Value::list();
    for (const Dashboard& dashboard : m_dashboards) {
        list.append(recordOf(dashboard, {{"uid", dashboard.uid},
                                         {"name", dashboard.uid},
                                         {"allmayview", "1"},
                                         {"acl", YxFlexLib::ACL_ACCESS_READ},
                                         {"image", encodedObject(Value::bytes(dashboard.thumbnail))}}));
    }
    return list;
}

Value DemoData::savedDashboard(const QString& uid) const
{
    for (const Dashboard& dashboard : m_dashboards) {
        if (dashboard.uid != uid)
            continue;
        // The choice covers the background and the metadata. The diagram differs: without AMF3 it
        // goes out as Base64 of its text, not as JSON.
        const auto encode = dashboard.useAmf3 ? encodedObject : data::toJson;
        return recordOf(dashboard, {{"uid", uid},
                                    {"name", uid},
                                    {"background", encode(dashboard.background)},
                                    {"metadata", encode(dashboard.metadata)},
                                    {"diagram", dashboard.useAmf3 ? encodedObject(dashboard.diagram)
                                                                  : data::textToBase64(dashboard.diagram)}});
    }
    return Value::map({{"error", "There is no such dashboard"}});
}

Value DemoData::statuses(const Value& request) const
{
    Value reply = Value::map();
    const Value oids = request["oids"];
    for (int index = 0; index < oids.size(); ++index) {
        // The lists of the request run in parallel by index, while one objectType holds for them
        // all. Replies are keyed by position, so an oid asked for twice gets two entries.
        const QString objectId = request["objectId"][index].toString();
        Value result = expanded(m_objects[referenceTo(request["objectType"].toInt(), objectId)]);
        keepOnlyMetric(result, request["metricId"][index].toString());
        result.set("oid", oids[index]);
        reply.set(QString::number(index), result);
    }
    return reply;
}

Value DemoData::serviceMetrics(const QString& serviceId) const
{
    Value names = Value::map();
    for (const auto& [id, metric] : m_objects[referenceTo(YxFlexLib::SERVICE, serviceId)]["metrics"].members())
        names.set(id, metric["metric"]);
    return names;
}

Value DemoData::servicesOf(const QString& hostId) const
{
    Value services = Value::list();
    for (const auto& [reference, service] : m_objects.members()) {
        // The mark at the end of the prefix keeps hosts apart: "services/web1!" does not match a
        // service of "web10".
        if (reference.startsWith(referenceTo(YxFlexLib::SERVICE, hostId + u'!')))
            services.append(Value::map(
                {{"service_id", service["service_id"]}, {"service_description", service["service_description"]}}));
    }
    return services;
}

Value DemoData::metricsOf(const QString& hostId) const
{
    Value metrics = Value::list();
    for (const Value& service : servicesOf(hostId).values()) {
        const Value serviceId = service["service_id"];
        // A service_id lacks its host, so the full id is put together again for the lookup.
        for (const auto& [id, name] : serviceMetrics(hostId + u'!' + serviceId.toString()).members())
            metrics.append(Value::map({{"metric", name}, {"metric_id", id}, {"service_id", serviceId}}));
    }
    return metrics;
}

Value DemoData::streamList() const
{
    Value list = Value::list();
    for (const Dashboard& dashboard : m_dashboards)
        list.append(Value::map({{"uid", dashboard.uid}, {"update", false}}));
    return list;
}

std::optional<QByteArray> DemoData::resource(const QString& id) const
{
    // An empty resource is still returned as present; only an unknown id gives null.
    return m_resources.contains(id) ? std::optional(m_resources[id]) : std::nullopt;
}

} // namespace yorvex::demo
