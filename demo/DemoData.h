#pragma once

#include "data/Value.h"

#include <QHash>

#include <optional>

namespace yorvex::demo {

/// A saved dashboard, before it is encoded for the wire.
struct Dashboard {
    QString uid;
    /// Members of the dashboard record and the list record: "name", "description", "width" and so on. A member
    /// "background", "metadata", "diagram" or "image" here is sent as it stands, in place of the encoded one.
    data::Value fields = data::Value::map();
    data::Value background = data::Value::map({{"type", "color"}});
    /// The element records by data-object id.
    data::Value metadata = data::Value::map();
    /// The diagram document's XML.
    QString diagram;
    /// A PNG or JPEG file. A plain picture stands in when there is none.
    QByteArray thumbnail;
    /// Whether background, metadata and diagram are sent as AMF3 or as JSON and plain text.
    bool useAmf3 = false;
};

/// What the demonstration server knows: dashboards, pictures, and monitored objects whose values move with time.
/// It answers in Values and knows nothing of HTTP.
class DemoData final {
public:
    /// Adds what a folder laid out like demo/data holds. Throws std::runtime_error, naming the faulty file.
    void load(const QString& folder);

    /// Replaces a dashboard of the same uid.
    void addDashboard(Dashboard dashboard);
    void removeDashboard(const QString& uid);
    void addResource(const QString& id, const QByteArray& bytes) { m_resources.insert(id, bytes); }

    /// Defines the members of the status result for an object. Generators are allowed.
    void setObject(int objectType, const QString& objectId, const data::Value& members);
    /// Pins an object's status, and makes the object if need be.
    void setStatus(int objectType, const QString& objectId, int status);
    /// Stops time at so many seconds since the epoch, or lets it run again.
    void setTime(std::optional<double> seconds) { m_fixedTime = seconds; }

    // The replies of the web service.
    data::Value dashboardList() const;
    data::Value savedDashboard(const QString& uid) const;
    data::Value statuses(const data::Value& request) const;
    data::Value serviceMetrics(const QString& serviceId) const;
    data::Value servicesOf(const QString& hostId) const;
    data::Value metricsOf(const QString& hostId) const;
    data::Value streamList() const;
    std::optional<QByteArray> resource(const QString& id) const;

private:
    void loadDashboard(const QString& folder);
    void loadObjects(const QString& path);
    data::Value expanded(const data::Value& source, int depth = 0) const;

    std::vector<Dashboard> m_dashboards;
    QHash<QString, QByteArray> m_resources;
    /// By reference, such as "hosts/1".
    data::Value m_objects = data::Value::map();
    std::optional<double> m_fixedTime;
    int m_lastDashboardId = 0;
};

} // namespace yorvex::demo
