#include "viewer/loading/DashboardLoader.h"

#include "diagram/DiagramError.h"
#include "diagram/proxies/MVRProxy.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Clock.h"
#include "runtime/Trace.h"
#include "runtime/display/Stage.h"
#include "session/RequestAlerts.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "theme/Alerts.h"
#include "viewer/ViewerContext.h"
#include "viewer/ViewerModule.h"
#include "viewer/elements/ElementBuilder.h"
#include "viewer/elements/ElementRecord.h"
#include "viewer/loading/BackgroundLoader.h"
#include "viewer/loading/DashboardDecoding.h"
#include "viewer/tabs/DashboardTab.h"

#include <array>
#include <cmath>

namespace yorvex {

using data::Value;

namespace {

constexpr int settleTime = 1000;
/// How long the first picture of a dashboard waits for its first statuses.
constexpr int firstStatusesWait = 1000;
constexpr int firstRetryDelay = 5000;
constexpr int longestRetryDelay = 60'000;

/// A record that cannot be opened, with what to tell the user, if anything.
struct Refusal {
    QStringList messages;
};

QString loadError(const char* key)
{
    return myResources().getString(key);
}

/// `messages` tell of a text that cannot be read. One that the readers refuse for its size makes the dashboard too
/// large, whichever part of it that is.
template <typename Decoder>
auto decodeOrRefuse(Decoder decode, const Value& stored, const QStringList& messages = {})
{
    try {
        return decode(stored);
    } catch (const data::ParseError& error) {
        runtime::trace("loadDashboard", "error - " + error.message());
        throw Refusal{error.isTooLarge() ? QStringList{loadError("LoadDashboardTooLarge")} : messages};
    }
}

/// The server's own words on why there is no record, if it gave any.
QString serverMessage(const Value& reply)
{
    const Value text = reply.has("error") ? reply["error"] : reply["status"] == Value("error") ? reply["msg"] : Value();
    return text.isText() ? YxFlexLib::translate_string(text.toString()).trimmed() : QString();
}

/// The element records of a dashboard, and how many of them are widgets that take values.
struct ElementRecords {
    Value records;
    int widgets = 0;
};

/// Each record gets containers of its own, as an encoded object may use one in several places. Metadata that cannot
/// (`shared` false), and which nothing else holds, gives its records as they are.
ElementRecords elementRecords(Value metadata, bool keepMetadata, bool shared)
{
    // Made once: every record of every dashboard is looked through for them.
    static const std::array<QString, 7> selections = {"selectedCatalogLinkage", "selectedExtendedStatus",
                                                      "selectedItem",           "selectedMetric",
                                                      "selectedRealtime",       "selectedCp",
                                                      "selectedTimer"};
    // Gathered first and made into a map at once, which indexes the ids in one pass.
    ElementRecords result;
    std::vector<data::Member> records;
    records.reserve(std::size_t(metadata.size()));
    for (const auto& [dataobjectid, stored] : metadata.members()) {
        if (!stored.isMap())
            continue;
        Value record = shared ? stored.deepCopy() : stored;
        if (!keepMetadata) {
            for (const QString& key : selections)
                record.remove(key);
        }
        if (elementType(record) == ElementType::Sprite && record["oid"] != "org.yorvex.objects.YxContainer")
            ++result.widgets;
        records.push_back({dataobjectid, std::move(record)});
    }
    // Unshared metadata of nothing but records is that very map, in the same order, and its index is kept.
    const bool isAllRecords = !shared && metadata.isMap() && std::ssize(records) == metadata.size();
    result.records = isAllRecords ? std::move(metadata) : Value::map(std::move(records));
    return result;
}

/// A widget that takes values costs many times the memory of a symbol.
void refuseTooManyWidgets(int widgets)
{
    constexpr int mostWidgets = 2000;
    if (widgets > mostWidgets)
        throw Refusal{{loadError("LoadDashboardTooManyWidgets")}};
}

void takeDiagramSize(DashboardTab& tab, const Value& record)
{
    const double width = record["width"].toNumber();
    const double height = record["height"].toNumber();
    if (width > 0 && height > 0 && std::isfinite(width + height))
        tab.setDiagramSize(width, height);
    else
        tab.setDiagramSize();
}

} // namespace

DashboardLoader::DashboardLoader(ViewerContext& context, const QStringList& libassets)
    : m_context(context), m_libassets(libassets.begin(), libassets.end())
{
}

void DashboardLoader::requestDashboard(DashboardTab& tab, const QString& uid)
{
    // An attempt of the loader's own may be under way.
    if (tab.hasFailed())
        tab.clearDashboard();
    request(tab, uid, Report::Told);
}

void DashboardLoader::retry(DashboardTab& tab)
{
    if (tab.hasFailed() && !tab.requestedUid().isEmpty() && tab.pendingRequests() == 0)
        request(tab, tab.requestedUid(), Report::Quiet);
}

bool DashboardLoader::cancel(DashboardTab& tab)
{
    if (!tab.isLoading())
        return false;
    tab.clearDashboard();
    if (tab.failedOpens() == 0)
        return true;
    tab.setState(DashboardTab::State::Failed);
    if (m_retriesOnItsOwn && !tab.requestedUid().isEmpty())
        tab.delay(retryDelay(tab.failedOpens()), [this, &tab] { retry(tab); });
    return false;
}

int DashboardLoader::retryDelay(int failures)
{
    return failures >= 5 ? longestRetryDelay
                         : std::min(longestRetryDelay, firstRetryDelay << std::max(0, failures - 1));
}

void DashboardLoader::request(DashboardTab& tab, const QString& uid, Report report)
{
    runtime::trace("loadDashboard", "id: " + uid);
    tab.request(
        "getsaveddashboard", Value::map({{"id", uid}}),
        [this, &tab, report](const Value& record) { load(tab, record, false, true, report); },
        [this, &tab, report](RequestFailure failure) {
            if (failure == RequestFailure::TooLarge)
                fail(tab, report, {loadError("LoadDashboardTooLarge")});
            else
                // The session has told the user already, and the host would add an alert of its own to an error event.
                abandon(tab, report);
        });
}

void DashboardLoader::loadDashboardData(DashboardTab& tab, const Value& record, bool fresh, bool keepMetadata)
{
    load(tab, record, fresh, keepMetadata, Report::Told);
}

void DashboardLoader::load(DashboardTab& tab, const Value& record, bool fresh, bool keepMetadata, Report report)
{
    tab.clearDashboard();
    if (!record["id"] && !fresh) {
        const QString said = serverMessage(record);
        fail(tab, report, said.isEmpty() ? QStringList() : QStringList{said}, said);
        return;
    }

    try {
        data::XmlElement document = readRecord(tab, record, keepMetadata);
        takeDiagramSize(tab, record);
        runtime::nextFrame(&tab.work(), [this, &tab, document, report]() mutable {
            loadDashboardHelper(tab, std::exchange(document, {}), report);
        });
    } catch (const Refusal& refusal) {
        fail(tab, report, refusal.messages);
    } catch (const std::exception& error) {
        runtime::trace("loadDashboard", QString("error - ") + error.what());
        fail(tab, report);
    }
}

data::XmlElement DashboardLoader::readRecord(DashboardTab& tab, const Value& record, bool keepMetadata) const
{
    // The tab keeps what describes the dashboard. The drawing, the element records and the background it keeps as
    // they are decoded, so that their encoded texts, most of the reply, go with the reply.
    Value description = record.shallowCopy();
    for (const char* encoded : {"diagram", "metadata", "background"})
        description.remove(encoded);
    tab.setDashboarddata(description.deepCopy());

    const Value background =
        decodeOrRefuse(decodeStoredObject, record["background"], {loadError("LoadDashboardInvalidBackground")});
    if (background.isNullish())
        throw Refusal();
    loadBackground(tab, background);

    const Value metadata = record["metadata"];
    ElementRecords records =
        elementRecords(decodeOrRefuse(decodeStoredObject, metadata), keepMetadata, mayShareContainers(metadata));
    tab.view().data = std::move(records.records);
    refuseTooManyWidgets(records.widgets);
    tab.view().id = QString::number(YxFlexLib::DASHBOARDS) + '_' + record["id"].toString();

    data::XmlElement document =
        decodeOrRefuse(decodeDiagram, record["diagram"], {loadError("LoadDashboardInvalidDrawing")});
    QStringList missing = missingSymbols(document, m_libassets);
    if (missing.isEmpty())
        return document;
    missing.removeDuplicates();
    for (QString& symbol : missing)
        symbol = loadError("LoadDashboardErrorText") + " (" + symbol + ')';
    throw Refusal{missing};
}

void DashboardLoader::loadDashboardHelper(DashboardTab& tab, data::XmlElement document, Report report)
{
    const char* stage = "diagram not found ";
    try {
        tab.view().fromXML(std::exchange(document, {}));
        stage = "proxy ";
        // Its graph is built if the dashboard is ever laid out.
        tab.proxy().importGraphWhenAsked();
    } catch (const dravlo::diagram::DocumentTooLarge& error) {
        runtime::trace("loadDashboard", QString("error - ") + stage + error.what());
        fail(tab, report, {loadError("LoadDashboardTooLarge")});
        return;
    } catch (const std::exception& error) {
        runtime::trace("loadDashboard", QString("error - ") + stage + error.what());
        fail(tab, report);
        return;
    }

    createDashboardElements(tab);
    // A dashboard is here to be looked at, not edited, whether or not its elements have records.
    m_context.createAllNodeEvents(tab);
    tab.setDiagramSettings(false);
    // The drawing with its elements' properties, as the first picture will show it.
    tab.view().finishDrawing();
    tab.setState(DashboardTab::State::Shown);
    tab.setFailedOpens(0);
    if (report == Report::Quiet)
        m_context.updateElementStatus(tab);
    else if (tab.records().isEmpty())
        m_context.removeLoadingPopUp();
    else
        showWithFirstStatuses(tab);

    tab.delay(settleTime, [&tab] {
        if (!tab.viewport().dashboardscaled())
            tab.viewport().fit();
    });
    if (report == Report::Quiet) {
        // What kept it from opening has passed.
        Alerts::instance().withdraw(connectionErrorTitle);
        Alerts::instance().withdraw(dataErrorTitle);
        Q_EMIT reopened(&tab);
    } else {
        Q_EMIT shown(&tab);
        m_context.dispatch(viewerEvent::OPEN_FINISHED);
    }
    Q_EMIT ended();
}

void DashboardLoader::showWithFirstStatuses(DashboardTab& tab)
{
    // The statuses are asked for under the loading pop-up, and come a moment later. A picture painted before them
    // would show every symbol without its colour, and would be painted again whole when they come; so the first
    // picture waits for them while the pop-up is up, and for no longer than a short while.
    tab.stage()->setPaintingHeld(true);
    tab.delay(firstStatusesWait, [&tab] { tab.stage()->setPaintingHeld(false); });
    m_context.forceUpdateElementStatus();
}

void DashboardLoader::fail(DashboardTab& tab, Report report, const QStringList& messages, const QString& serverError)
{
    abandon(tab, report);
    if (report == Report::Quiet)
        return;
    for (const QString& message : messages)
        Alerts::instance().show(myResources().getString("LoadDashboardErrorTitle"), message);
    m_context.dispatch(viewerEvent::OPEN_ERROR, serverError);
}

void DashboardLoader::abandon(DashboardTab& tab, Report report)
{
    tab.clearDashboard();
    tab.setState(DashboardTab::State::Failed);
    if (report == Report::Told)
        m_context.removeLoadingPopUp();
    tab.setFailedOpens(tab.failedOpens() + 1);
    if (m_retriesOnItsOwn && !tab.requestedUid().isEmpty())
        tab.delay(retryDelay(tab.failedOpens()), [this, &tab] { retry(tab); });
    Q_EMIT ended();
}

} // namespace yorvex
