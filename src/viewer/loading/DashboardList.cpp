/*
 * Requests the dashboards from the server and turns the reply into entries that a list can show.
 * getDashboards sends the request and hands the answer to getDashboardsResult, which rebuilds the
 * entries from scratch.
 */
#include "viewer/loading/DashboardList.h"

#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "viewer/ViewerContext.h"
#include "viewer/WebService.h"

namespace yorvex {

using data::Value;

namespace {

/// The server sends names with XML character references.
QString labelOf(const QString& name)
{
    // The wrapping element makes the name a document to parse: "R&amp;D" becomes "R&D". A name
    // that is not well-formed, such as a plain "R&D", is returned unchanged.
    try {
        return data::parseXml(QString("<name>" + name + "</name>")).text();
    } catch (const data::ParseError&) {
        return name;
    }
}

Value infoOf(const Value& record)
{
    const auto row = [](const char* heading, const Value& text) {
        return Value::map({{myResources().getString(heading), text}});
    };
    const QString allMayView = myResources().getString(record["allmayview"].looselyEquals(1) ? "Yes" : "No");
    return Value::list({row("Name", record["name"]), row("Description", record["description"]),
                        row("LastReview", record["last_revision"]), row("AllMayView", allMayView),
                        row("Responsable", record["username"])});
}

} // namespace

void DashboardList::getDashboards()
{
    m_request = YxFlexLib::makeWSRequest(
        getWebserviceURL(m_context.connector(), "getdashboardinitial"),
        [this](const Value& reply) { getDashboardsResult(reply); }, Value::map({{"extended", 1}}),
        [](RequestFailure failure) {
            // Other failures pass without a report from here.
            if (failure == RequestFailure::TooLarge)
                YxFlexLib::reportTooLarge();
        });
}

const Value& DashboardList::getDashboardsResult(const Value& reply)
{
    // The returned reference is to this member, so its content changes with the next reply.
    // Members of the reply that are not maps are skipped.
    m_entries = Value::list();
    for (const auto& [key, record] : reply.members()) {
        if (!record.isMap())
            continue;
        m_entries.append(Value::map({
            {"info", infoOf(record)},
            {"label", labelOf(record["name"].toString())},
            {"duid", record["uid"].valueOr(Value::null())},
            {"acl", record["acl"]},
            {"value", key},
            {"image", record["image"]},
            {"img", "images/no-preview.png"},
        }));
    }
    return m_entries;
}

} // namespace yorvex
