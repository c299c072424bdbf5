/*
 * Asks the server for the statuses of elements on the open tabs and hands the answers back to
 * them. A timer tick, a forced refresh or a request for one tab goes through collect, which picks
 * the elements, and then send. Replies go to apply, which finds tab and element from the oid;
 * replies and failed requests both end in endReply. The times of asking are kept by the tab, while
 * m_isCutOff carries a failure over to the later refresh that ends it.
 */
#include "viewer/status/StatusRefresh.h"

#include "data/Json.h"
#include "runtime/Trace.h"
#include "session/RequestAlerts.h"
#include "session/YxFlexLib.h"
#include "theme/Alerts.h"
#include "viewer/ViewerContext.h"
#include "viewer/WebService.h"
#include "viewer/elements/ElementLookup.h"
#include "viewer/elements/ElementRecord.h"
#include "viewer/filters/DataFilters.h"
#include "viewer/status/StatusApplication.h"
#include "viewer/status/StatusRequests.h"
#include "viewer/tabs/TabStack.h"
#include "viewer/values/WidgetValues.h"
#include "widgets/YxTextArea.h"

#include <QStringBuilder>

#include <functional>
#include <utility>

namespace yorvex {

using data::Value;

namespace {

// Joins tab name and element id in collect and splits them again in apply, so it has to match the
// separator in StatusRequests.
constexpr QChar oidSeparator = u'!';

const Value textAreaTypeName = QStringLiteral("YxTextArea");

/// A tick that comes a moment early still finds an element due whose period ends with it.
constexpr double tickTolerance = 1000;

/// In milliseconds: the element's own, else that of its dashboard, else the default.
int refreshPeriod(const DashboardTab& tab, const Value& record)
{
    // A numeric period of zero or less is returned as it is: ticks then pass the element over,
    // while a forced refresh still asks about it.
    if (const Value own = record["selectedTimer"]; YxFlexLib::IsNumeric(own))
        return own.toInt();
    if (const Value shared = tab.dashboarddata()["timer"]; YxFlexLib::IsNumeric(shared))
        return shared.toInt();
    return StatusRefresh::DEFAULT_TIMER_INTERVAL;
}

} // namespace

void StatusRefresh::start()
{
    if (!m_timerDefault60s.running())
        m_timerDefault60s.start(DEFAULT_TIMER_INTERVAL, [this] { updateElementStatus(false); });
}

void StatusRefresh::forceUpdateElementStatus()
{
    // Opened before anything is sent, so that a reply finds it there to close. If nothing was
    // asked, no reply will come, and it is closed at once.
    m_context.loadLoadingPopUp();
    if (!updateElementStatus(true))
        m_context.removeLoadingPopUp();
}

void StatusRefresh::updateElementStatusData(const Value& reply)
{
    apply(reply, openTabs());
}

void StatusRefresh::updateElementStatusResult(const QByteArray& text)
{
    if (const std::optional<Value> reply = data::tryParseJson(text)) {
        updateElementStatusData(*reply);
        return;
    }
    // This path does not reach endReply, so the pop-up is closed here. An empty text ends without
    // a fault being reported.
    m_context.removeLoadingPopUp();
    if (!text.isEmpty())
        YxFlexLib::connectionFault("the reply is not JSON");
}

bool StatusRefresh::updateElementStatus(bool forced)
{
    StatusRequests collected;
    for (const auto& tab : m_tabs.all())
        collect(*tab, forced, collected);
    // Emitted even if no element is due, and before the requests leave.
    if (!forced)
        Q_EMIT ticked();
    return send(collected);
}

void StatusRefresh::updateElementStatus(DashboardTab& tab)
{
    StatusRequests collected;
    collect(tab, true, collected);
    send(collected);
}

bool StatusRefresh::send(const StatusRequests& collected)
{
    const std::vector<Value> requests = collected.requests();
    // Counts down on replies alone. If one of three requests fails, it stops at 1, so a refresh
    // answered only in part does not end the outage.
    const auto unanswered = std::make_shared<std::size_t>(requests.size());
    const auto onReply = [this, unanswered, addressees = openTabs()](const Value& reply) {
        apply(reply, addressees);
        if (--*unanswered == 0)
            endOutage();
    };
    const auto onFailure = [this](RequestFailure failure) {
        if (failure == RequestFailure::TooLarge)
            YxFlexLib::reportTooLarge();
        m_isCutOff = true;
        endReply();
    };
    for (std::size_t index = 0; index < requests.size(); ++index) {
        m_requests.add(YxFlexLib::makeWSRequest(getWebserviceURL(m_context.connector(), "getstatus"), onReply,
                                                Value::map({{"jsonData", data::toJson(requests[index])}}), onFailure,
                                                false, collected.askedFor(index)));
    }
    return !requests.empty();
}

void StatusRefresh::collect(DashboardTab& tab, bool forced, StatusRequests& requests) const
{
    using namespace Qt::Literals::StringLiterals;
    const double now = runtime::Clock::current().now();
    QHash<QString, double>& askedAt = tab.statusAskedAt();
    askedAt.reserve(tab.records().size());
    // Reading the filters walks all records, so it is done once, and only for a tab that needs them.
    Value filters;
    for (const data::Member& element : tab.records().members()) {
        const Value& record = element.value;
        if (!forced) {
            // With a period of 90000, an element asked about at 0 is passed over at 60000, as
            // 61000 < 90000, and taken at 120000. With a period of 60000, a tick at 59400 still
            // takes it, as 60400 is not below the period. An element without an entry is due at
            // once.
            const int period = refreshPeriod(tab, record);
            const auto asked = askedAt.constFind(element.key);
            if (period <= 0 || (asked != askedAt.cend() && now - *asked + tickTolerance < period))
                continue;
        }
        // Stamped on asking, not on the answer, so after a failure the ticks wait out another
        // period. A forced refresh stamps too.
        askedAt.insert(element.key, now);
        if (showsMonitoredObject(record)) {
            if (filters.isAbsent() && record["selectedAllowOverride"_L1])
                filters = tab.filters()->getFilterData();
            requests.add(tab.name() % oidSeparator % element.key, record, filters);
        } else if (record["value"_L1] == textAreaTypeName && record["selectedItem"_L1].isNullish()) {
            // Nothing is asked for a text without an object, but its date and time move on.
            if (auto* area = getElementChild<YxTextArea>(tab.element(element.key), "YxTextArea"))
                setYxTextAreaValues(*area, {}, Value::map({{"dataresult", Value::map()}}));
        }
    }
}

StatusRefresh::Addressees StatusRefresh::openTabs() const
{
    Addressees addressees;
    for (const auto& tab : m_tabs.all())
        addressees.push_back({tab.get(), &tab->work()});
    return addressees;
}

void StatusRefresh::apply(const Value& reply, const Addressees& addressees)
{
    using namespace Qt::Literals::StringLiterals;
    for (const Value& result : reply.values()) {
        const Value oidValue = result["oid"_L1];
        if (!oidValue)
            continue;
        // The tab's name, then the element's data-object id up to any further separator.
        const QString oid = oidValue.toString();
        const qsizetype separator = oid.indexOf(oidSeparator);
        const bool namesTab = separator >= 0;
        const QStringView tabName = namesTab ? QStringView(oid).first(separator) : QStringView();
        const qsizetype next = namesTab ? oid.indexOf(oidSeparator, separator + 1) : -1;
        // In "A!7!x" the separators are at 1 and 3, so mid(2, 1) gives "7"; in "A!7" the length -1
        // takes the rest. An oid without a separator is all element id, and its result is offered
        // to all addressees.
        const QString dataobjectid = !namesTab ? oid : oid.mid(separator + 1, next < 0 ? -1 : next - separator - 1);

        for (const Addressee& addressee : addressees) {
            // `work` is tested first: once it has expired the tab itself may be gone, and its name
            // must not be read. Testing again for each result also stops the rest when a tab is
            // cleared halfway through.
            if (!addressee.work || (!tabName.isEmpty() && tabName != addressee.tab->name()))
                continue;
            // One result that cannot be shown must not leave the others stale. The call is handed over by reference,
            // which the guard holds without a copy on the heap.
            const auto applyOne = [&] { applyStatusResult(*addressee.tab, dataobjectid, result); };
            runtime::guarded("updateElementStatusData", std::cref(applyOne));
        }
    }
    endReply();
    // Emptied as it is handed over, so it is applied once. With no current tab it waits for a
    // later reply.
    if (m_applyDataFilter && m_tabs.current())
        m_tabs.current()->filters()->setFilterData(std::exchange(m_applyDataFilter, {}));
}

void StatusRefresh::endOutage()
{
    // Nobody taps "OK" on a wall, and the alert would cover statuses that are live again.
    if (!std::exchange(m_isCutOff, false))
        return;
    Alerts::instance().withdraw(connectionErrorTitle);
    Alerts::instance().withdraw(dataErrorTitle);
}

void StatusRefresh::endReply()
{
    Q_EMIT updateElementStatusFinished();
    m_context.removeLoadingPopUp();
}

} // namespace yorvex
