/*
 * Builds server paths in three forms: module and action as path segments, as query fields, or, for
 * any other connector, a renamed action with a fixed module for dashboards. getResourceURL()
 * extends what getWebserviceURL() returns, so the two must agree on each form.
 */
#include "viewer/WebService.h"

#include <QHash>
#include <QStringList>
#include <QUrl>

namespace yorvex {

namespace {

const QString pathConnector = QStringLiteral("yorvex");
const QString queryConnector = QStringLiteral("zkt");

const QHash<QString, QString> webservicesRename = {
    {"gethosts", "getHosts"},
    {"getservices", "getServices"},
    {"gethostgroups", "getHostgroups"},
    {"getservicegroups", "getServicegroups"},
    {"getstatus", "getStatus"},
    {"getapplicationdata", "getApplicationData"},
    {"getapplicationdatametrics", "getApplicationDataMetrics"},
    {"getservicemetrics", "getServiceMetrics"},
    {"getfilters", "getfilters"},
};

const QStringList dashboardActions = {
    "getdashboardinitial",     "savedashboard",      "getsaveddashboard",    "removedashboard",
    "getdashboardresourceraw", "savesharedresource", "removesharedresource", "embed",
    "getsharedresource",
};

} // namespace

QString getWebserviceURL(const QString& connector, const QString& action, const QString& module)
{
    if (connector == pathConnector)
        return "/yorvex/seagull/www/index.php/" + module + "/action/" + action;
    if (connector == queryConnector)
        return "/yorvex/ws/zkt.php?m=" + module + "&a=" + action;

    // Actions missing from the table keep their name. With the default module, "gethosts" gives
    // "/vek/?action=getHosts" and "embed" gives "/vek/?action=embed&module=tessaro".
    const QString renamed = webservicesRename.value(action, action);
    const bool aboutDashboards = module == dashboardModule || dashboardActions.contains(renamed);
    return "/vek/?action=" + renamed + (aboutDashboards ? "&module=tessaro" : "");
}

QString getResourceURL(const QString& connector, const QString& id)
{
    // Dots are encoded too, or an id of ".." would climb out of the path.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(id, {}, "."));
    // Both query forms already hold a "?", so the id follows with "&"; the path form takes it as a
    // segment. The id "a/b.c" ends as "a%2Fb%2Ec".
    return getWebserviceURL(connector, "getdashboardresourceraw", dashboardModule)
           + (connector == pathConnector ? "/id/" : "&id=") + encoded;
}

} // namespace yorvex
