/*
 * Keeps the open tabs in step with a list of dashboards fetched from the server, and sends back
 * PNG pictures of them. Each tick of the timer asks for the list; the reply closes tabs that are
 * no longer wanted and leaves the uids in a queue that is worked off one load at a time. The queue
 * moves on only when loadDashboardList() is called again, so whoever ends a load has to call it. A
 * tick that falls into a load, or into the pause before one, does nothing.
 */
#include "viewer/loading/DashboardStream.h"

#include "data/Json.h"
#include "session/YxFlexLib.h"
#include "viewer/ViewerContext.h"
#include "viewer/WebService.h"
#include "viewer/tabs/TabSnapshots.h"
#include "viewer/tabs/TabStack.h"

#include <QBuffer>

namespace yorvex {

using data::Value;

namespace {

constexpr int pauseBeforeLoad = 1000;
constexpr int pictureWidth = 1024;

/// None for a reply that is not a list of dashboards, such as an error.
std::optional<QStringList> listedUids(const Value& reply)
{
    // An error must not pass for an empty list, since followList() closes every named tab that the
    // list leaves out.
    if (!reply.isContainer() || reply.has("error"))
        return std::nullopt;
    QStringList uids;
    for (const Value& entry : reply.values()) {
        if (entry["uid"])
            uids << entry["uid"].toString();
    }
    // An empty list is a valid answer, but a reply with entries of which none has a uid counts as
    // unreadable.
    return uids.isEmpty() && !reply.isEmpty() ? std::nullopt : std::optional(uids);
}

Value asPng(const QImage& image)
{
    QBuffer buffer;
    image.save(&buffer, "PNG");
    return Value::bytes(buffer.data());
}

} // namespace

DashboardStream::DashboardStream(ViewerContext& context, TabStack& tabs, std::function<void(const QString&)> open)
    : m_context(context), m_tabs(tabs), m_open(std::move(open))
{
}

void DashboardStream::start()
{
    m_timer.start(interval, [this] { handleStream(); });
    handleStream();
}

void DashboardStream::handleStream()
{
    if (loadingInProgress())
        return;
    getStreamList();
    if (m_tabs.count() > 0 && !m_picturesRequest.isPending())
        sendPictures();
}

void DashboardStream::loadDashboardList()
{
    while (!m_dashboardLoadList.isEmpty() && !loadingInProgress()) {
        // Uids are taken from the end, and those that a tab has already asked for are dropped.
        // Starting the pause makes loadingInProgress() true, which ends the loop with the rest
        // still queued.
        const QString uid = m_dashboardLoadList.takeLast();
        const TabStack::Tabs tabs = m_tabs.all();
        if (std::none_of(tabs.begin(), tabs.end(), [&](const auto& tab) { return tab->requestedUid() == uid; }))
            m_pause.startOnce(pauseBeforeLoad, [this, uid] { m_open(uid); });
    }
}

bool DashboardStream::loadingInProgress() const
{
    const TabStack::Tabs tabs = m_tabs.all();
    return m_pause.running() || std::any_of(tabs.begin(), tabs.end(), [](const auto& tab) { return tab->isLoading(); });
}

void DashboardStream::getStreamList()
{
    if (m_listRequest.isPending())
        return;
    // With a failure callback an unreadable reply does not pass for an empty list, which would close every tab.
    m_listRequest = YxFlexLib::makeWSRequest(
        getWebserviceURL(m_context.connector(), "getrequestlist", dashboardModule),
        [this](const Value& list) { followList(list); }, {},
        [](RequestFailure failure) {
            if (failure == RequestFailure::TooLarge)
                YxFlexLib::reportTooLarge();
        });
}

void DashboardStream::followList(const Value& list)
{
    const std::optional<QStringList> uids = listedUids(list);
    if (!uids)
        return;

    // A failed tab makes way for another attempt.
    for (const auto& tab : m_tabs.all()) {
        const bool isUnlisted = tab->dashboarddata()["name"] && !uids->contains(tab->requestedUid());
        if (isUnlisted || tab->hasFailed())
            m_tabs.remove(*tab);
    }
    // Replaces what is left of the previous list. The tabs have to be removed before this, as a
    // uid that a tab still holds is skipped.
    m_dashboardLoadList = *uids;
    loadDashboardList();
}

void DashboardStream::sendPictures()
{
    Value pictures = Value::list();
    for (const TabSnapshot& snapshot : exportAllImage(m_tabs, pictureWidth))
        pictures.append(Value::map({{"image", asPng(snapshot.image)}, {"uid", snapshot.uid}}));
    m_picturesRequest = YxFlexLib::makeWSRequest(
        getWebserviceURL(m_context.connector(), "streamdashboard", dashboardModule), [](const Value&) {},
        Value::map({{"jsonData", data::toJson(pictures)}}));
}

} // namespace yorvex
