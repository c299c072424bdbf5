/*
 * Gets the dashboard list and turns it into tiles. A list comes from the cache or from a server
 * reply, and both paths end in showList(), which replaces the tiles, ends the wait and reports a
 * filled list. m_request holds whichever answer is pending, so the user's cancel drops a cached
 * answer and a server request alike. m_list and m_owner change together, because favourite marks
 * are written back under the owner whose list is on show.
 */
#include "shell/MainScreen.h"

#include "session/Configuration.h"
#include "session/YxFlexLib.h"
#include "shell/ActivityIndicator.h"
#include "shell/Viewer.h"

#include <algorithm>

namespace yorvex {

using dashboardListCache::Owner;
using data::Value;

namespace {

/// The same for every server, whichever connector the viewer uses.
const QString listPath = QStringLiteral("/yorvex/ws/zkt.php?m=wsconnector&a=getdashboardinitial");

/// A list or map of records, or an empty one. Anything else is the server's way of saying that something is wrong.
bool isDashboardList(const Value& reply)
{
    const std::vector<Value> values = reply.values();
    // One map among the values is enough to pass, and an empty container passes too, so a server
    // without dashboards is no error.
    return reply.isContainer() && !reply["error"]
           && (values.empty() || std::any_of(values.begin(), values.end(), std::mem_fn(&Value::isMap)));
}

QString errorTextOf(const Value& reply)
{
    const Value error = reply["error"];
    return error.isText() || error.isNumber() ? error.toString() : QString();
}

QString titleFor(const Owner& owner)
{
    if (owner.host == Configuration::current().defaultHostServiceProviderDemo)
        return "Demonstration Dashboards";
    return owner.host.isEmpty() ? QString() : "Dashboards on " + owner.host;
}

} // namespace

MainScreen::MainScreen(MainSettings& settings, ActivityIndicator& activity, Viewer& viewer)
    : m_settings(settings), m_activity(activity), m_viewer(viewer), m_settingsPopUp(settings, activity)
{
    connect(&m_settingsPopUp, &SettingsContainer::sessionChanged, this, &MainScreen::getDashboardsList);
}

void MainScreen::initialize()
{
    if (const SettingsRecord record = m_settings.data(); !record.server.isEmpty())
        startWithStoredServer(record);
    else if (YxFlexLib::demo)
        getDashboardsList();
    else
        m_settingsPopUp.open();
}

void MainScreen::startWithStoredServer(const SettingsRecord& record)
{
    SettingsContainer::apply(record);
    wait();
    const Owner owner = Owner::current();
    // With a cached list no request is sent at this point, and the password is only stored when it
    // comes. Without one, the keychain's answer or the timer, whichever is first, starts the
    // request; getDashboardsList() stops the timer, so the other does not start a second.
    if (const Value cached = dashboardListCache::load(owner))
        m_request = runtime::answerLater([this, cached, owner] { showList(cached, owner); });
    else
        m_passwordWait.startOnce(longestPasswordWait, [this] { getDashboardsList(); });

    m_settings.fetchPassword([this, alive = lifetime()] {
        // The keychain may answer after this screen is gone, and then no member can be touched.
        if (alive.expired())
            return;
        YxFlexLib::password = m_settings.data().password;
        if (m_passwordWait.running())
            getDashboardsList();
    });
}

void MainScreen::getDashboardsList()
{
    m_passwordWait.stop();
    const Owner owner = Owner::current();
    // Tiles and tabs of another server or user would show this one's statuses, or ask it for dashboards it does not
    // have.
    m_viewer.followSession();
    if (owner != m_owner)
        showList(dashboardListCache::load(owner), owner);
    // Must follow showList(), which ends this screen's wait and would hide the spinner again.
    wait();
    YxFlexLib::logEvent("User refresh DASHBOARDLIST",
                        Value::map({{"server", owner.host}, {"username", owner.username}, {"demo", YxFlexLib::demo}}));
    m_request = YxFlexLib::makeWSRequest(
        listPath, [this, owner](const Value& reply) { handleReply(reply, owner); }, Value::map({{"extended", 1}}),
        [this](RequestFailure failure) {
            m_activity.end(this);
            if (failure == RequestFailure::TooLarge)
                YxFlexLib::reportTooLarge();
        });
}

void MainScreen::wait()
{
    // The list and the cache change only when a reply comes, so giving up the request leaves both as they were.
    m_activity.begin(this, [this] {
        m_passwordWait.stop();
        m_request.cancel();
    });
}

void MainScreen::handleReply(const Value& reply, const Owner& owner)
{
    // The tiles on show stay, and alertMsg() ends the wait, so end() is not needed here.
    if (!isDashboardList(reply))
        return m_activity.alertMsg("Error getting data from server", errorTextOf(reply));
    // Comes before showList(), because it adds the old favourite marks to the records that the
    // tiles are built from.
    dashboardListCache::replace(reply, owner);
    showList(reply, owner);
}

void MainScreen::showList(const Value& list, const Owner& owner)
{
    m_list = list;
    m_owner = owner;
    m_title = titleFor(owner);

    const QList<DashboardItem*> replaced = std::exchange(m_collection, {});
    for (const Value& record : list.values()) {
        if (!record["uid"].toString().isEmpty() && record["image"])
            m_collection.append(new DashboardItem(record, this));
    }
    // The comparison goes by character codes, so "Zebra" comes before "apple"; tiles with equal
    // labels keep the order of the list.
    std::stable_sort(
        m_collection.begin(), m_collection.end(),
        [](const DashboardItem* left, const DashboardItem* right) { return left->label() < right->label(); });
    rebuildFavorites();
    Q_EMIT listChanged();
    // Tiles that are on their way out may still read theirs.
    for (DashboardItem* item : replaced)
        item->deleteLater();

    m_activity.end(this);
    if (!m_collection.isEmpty())
        Q_EMIT complete();
}

void MainScreen::setFiltered(bool filtered)
{
    m_filtered = filtered;
    rebuildFavorites();
    Q_EMIT listChanged();
}

void MainScreen::rebuildFavorites()
{
    // Both collections hold the same tiles, so this must run after m_collection is replaced and
    // before the old tiles are deleted.
    m_filteredCollection = m_collection;
    m_filteredCollection.removeIf([](const DashboardItem* item) { return !item->favorite(); });
}

void MainScreen::openDashboard(DashboardItem* item)
{
    m_viewer.load(item->duid());
    YxFlexLib::logEvent("User open DASHBOARD", Value::map({{"name", item->label()}, {"duid", item->duid()}}));
}

void MainScreen::setFavorite(DashboardItem* item, bool favorite)
{
    item->setFavorite(favorite);
    // The tile and the record each hold a mark, so both are set; m_owner is used because the
    // session may have moved on since.
    dashboardListCache::setFavorite(m_list, m_owner, item->duid(), favorite);
}

} // namespace yorvex
