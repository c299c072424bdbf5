/*
 * Opens dashboards in a viewer that has no server to talk to and feeds them status replies. An
 * OpenDashboard loads its record when constructed and closes the tab when destroyed, so only one
 * should exist at a time. The viewer itself is created once and serves all inputs.
 */
#include "support/OfflineViewer.h"

#include "data/Base64.h"
#include "data/Json.h"
#include "runtime/display/Stage.h"
#include "session/YxFlexLib.h"
#include "support/Harness.h"
#include "theme/Alerts.h"
#include "viewer/tabs/DashboardTab.h"

namespace fuzz {

using data::Value;
using yorvex::YxFlexLib;

namespace {

// Writes background and metadata as JSON text and the drawing as Base64. Members that are already
// text in another form pass unchanged, so an input can also bring its own encoding.
Value encoded(const Value& plain)
{
    Value record = plain.shallowCopy();
    for (const char* key : {"background", "metadata"}) {
        if (plain[key].isContainer())
            record.set(key, data::toJson(plain[key]));
    }
    if (const QString diagram = plain["diagram"].toString(); diagram.startsWith(u'<'))
        record.set("diagram", data::textToBase64(diagram));
    return record;
}

} // namespace

yorvex::viewer& offlineViewer()
{
    static auto* const instance = [] {
        YxFlexLib::start(YxFlexLib::Mode::Tablet, {});
        // Names under .invalid are reserved and never resolve.
        YxFlexLib::defaultHostServiceProvider = "server.invalid";
        return new yorvex::viewer;
    }();
    return *instance;
}

OpenDashboard::OpenDashboard(const Value& record)
{
    offlineViewer().loadRemoteDashboardWithData(encoded(record));
    m_tab = &*offlineViewer().tabs()->all().back();
    settle();
    require(!m_tab->isLoading(), "a dashboard opens or is refused");
}

OpenDashboard::~OpenDashboard()
{
    offlineViewer().removeDashboard();
    yorvex::Alerts::instance().clear();
    settle();
    require(offlineViewer().num() == 0, "the tab closes");
}

void OpenDashboard::showStatuses(const Value& reply) const
{
    // The second round updates widgets that already hold values. Each round gets its own deep
    // copy, so changes made to the first cannot show in the second.
    for (int round = 0; round < 2; ++round) {
        offlineViewer().statusRefresh().updateElementStatusData(reply.deepCopy());
        settle();
        paint();
    }
}

void OpenDashboard::paint() const
{
    fuzz::paint(*m_tab->stage(), m_tab->stage()->size());
}

} // namespace fuzz
