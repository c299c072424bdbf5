/*
 * Derives an element's title, text and addresses from its last status result, anew at each call
 * and without keeping anything. getLastResultData first answers for results that are absent or
 * show no object, and then picks a builder by the record's object type. The builders for hosts,
 * services and groups meet in detailsOf, which sets the usual addresses and lets those in the
 * result replace them. Addresses go through onServer, which puts the server in front or gives an
 * empty text.
 */
#include "viewer/details/ElementDetails.h"

#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "viewer/tabs/DashboardTab.h"

#include <QUrl>

namespace yorvex {

using data::Value;

namespace {

const QString detailPages = QStringLiteral("/yorvex/seagull/www/index.php/extinfo/action/");
const QString statusList =
    QStringLiteral("/yorvex/seagull/www/index.php/statusgrid/action/services/?searchPanel=1&noframe=1");
const QString handledProblems = QStringLiteral("&filter[state_type]=1&filter[ack_or_downtime]=4");
const QString openProblems =
    QStringLiteral("&filter[state_type]=1&filter[current_state][]=1&filter[current_state][]=2&filter[current_state][]=3"
                   "&filter[problem_has_been_acknowledged]=0&filter[scheduled_downtime_depth]=0");

/// Anything but a path from the root could turn the server's name into the start of another.
QString onServer(const Value& path)
{
    // "/a" becomes the server's address followed by "/a"; "a", a complete address or an empty text
    // gives an empty result. "//a" is refused when no server is known, because alone it would name
    // another host.
    const QString text = path.toString();
    const QString server = YxFlexLib::getDefaultURI().uri;
    return text.startsWith('/') && !(server.isEmpty() && text.startsWith("//")) ? server + text : QString();
}

QString encoded(const Value& field)
{
    const QString text = field.toString();
    // Dots normally stay as they are, so "1.5" is unchanged. Text with two dots in a row has all
    // its dots escaped as well: "../x" becomes "%2E%2E%2Fx".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, {}, text.contains("..") ? "." : ""));
}

QString filterBy(const Value& result, const QString& member)
{
    // A host_name of "web 1" gives "&filter[host_name]=web%201".
    return "&filter[" + member + "]=" + encoded(result[member]);
}

bool isFine(const Value& result)
{
    return result["display_status"].looselyEquals(0);
}

QString linesOf(const Value& result, const QStringList& members)
{
    QStringList lines;
    for (const QString& member : members) {
        // Members without a value are left out, so that the text has no blank lines.
        if (result[member])
            lines << result[member].toString();
    }
    return lines.join('\n');
}

/// The server's own addresses, where it sends any, take the place of the usual ones.
ElementDetails detailsOf(const Value& result, const QString& titleMember, const QString& page,
                         const std::optional<QString>& listFilters)
{
    ElementDetails details{result[titleMember].toString(), {}, onServer(QString(detailPages + page)), std::nullopt};
    // The test is for presence: an info_link that onServer refuses leaves the link empty, and does
    // not bring the usual page back.
    if (result.has("info_link"))
        details.link = onServer(result["info_link"]);
    if (result.has("info_url"))
        details.url = onServer(result["info_url"]);
    else if (listFilters)
        details.url = onServer(QString(statusList + *listFilters));
    // With neither info_url nor list filters the url stays unset, which keeps ElementActions from
    // wiring a single click.
    return details;
}

QString problemsOf(const Value& result, const QString& member)
{
    return (isFine(result) ? handledProblems : openProblems) + filterBy(result, member);
}

ElementDetails hostDetails(const Value& result)
{
    ElementDetails details =
        detailsOf(result, "host_name", "host/host_id/" + encoded(result["host_id"]), problemsOf(result, "host_name"));
    details.body = linesOf(result, {"plugin_output", "last_check"});
    return details;
}

ElementDetails serviceDetails(const Value& result)
{
    const QString page =
        "service/host_id/" + encoded(result["host_id"]) + "/service_id/" + encoded(result["service_id"]);
    const QString filters = filterBy(result, "host_name") + filterBy(result, "service_description");
    // A service gets the usual list while its display_status is 0. Otherwise it has one only if
    // the result brings an info_url.
    ElementDetails details =
        detailsOf(result, "service_description", page, isFine(result) ? std::optional(filters) : std::nullopt);
    // The title names just the service, so the body begins with the host.
    details.body = linesOf(result, {"host_name", "plugin_output", "last_check"});
    return details;
}

ElementDetails groupDetails(const Value& result, const QString& kind)
{
    // For "hostgroup" the member is "hostgroup_name", which serves both the page's query and the
    // list's filter.
    const QString member = kind + "_name";
    return detailsOf(result, "alias", kind + "/?" + member + '=' + encoded(result[member]), problemsOf(result, member));
}

ElementDetails filterDetails(const Value& result)
{
    const QString link = onServer(result["link"]);
    // An empty link has to stay empty, as the suffix alone would look like an address.
    return {result["name"].toString(), {}, link, link.isEmpty() ? link : link + "&noframe=1"};
}

} // namespace

ElementDetails getLastResultData(const DashboardTab& tab, const QString& dataobjectid)
{
    const Value record = tab.records()[dataobjectid];
    const Value result = record["dataresult"];
    if (!result)
        return {.body = myResources().getString("NoData")};
    // One of the four members is enough to count as a visible object. The test precedes the choice
    // by type, so it holds for filters and unknown types too.
    if (!result["host_id"] && !result["service_id"] && !result["children"] && !result["levels"])
        return {.body = myResources().getString("NoPermissionView")};

    // A missing type becomes -1 and is not mistaken for a kind whose number is 0.
    switch (record["objectType"].valueOr(-1).toInt()) {
    case YxFlexLib::HOST:
        return hostDetails(result);
    case YxFlexLib::SERVICE:
        return serviceDetails(result);
    case YxFlexLib::HOSTGROUP:
        return groupDetails(result, "hostgroup");
    case YxFlexLib::SERVICEGROUP:
        return groupDetails(result, "servicegroup");
    case YxFlexLib::SERVICECATALOG:
        return {.title = result["name"].toString()};
    case YxFlexLib::FILTERS:
        return filterDetails(result);
    default:
        // Unset, unlike the empty url that the early returns and the catalogue leave in place: an
        // element of another type gets no single click.
        return {.url = std::nullopt};
    }
}

} // namespace yorvex
