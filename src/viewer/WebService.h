#pragma once

#include <QString>

namespace yorvex {

/// The module of monitoring data and saved dashboards.
inline const QString connectorModule = QStringLiteral("wsconnector");
/// The module of dashboard resources and of streaming.
inline const QString dashboardModule = QStringLiteral("yxdashboard");

/// The path of a web-service action for a connector: "zkt", "yorvex", or any other text for the third form.
QString getWebserviceURL(const QString& connector, const QString& action, const QString& module = connectorModule);

/// The path from which the picture with this resource id is fetched. The id is encoded.
QString getResourceURL(const QString& connector, const QString& id);

} // namespace yorvex
