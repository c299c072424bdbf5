#pragma once

#include "data/Value.h"
#include "runtime/Timer.h"
#include "runtime/net/Request.h"

#include <QObject>

#include <optional>

namespace yorvex {

class DashboardTab;
class StatusRequests;
class TabStack;
class ViewerContext;

/// Keeps all open dashboards live. It asks the server about the elements that are due, with one request for each object
/// type, and hands each result to the tab that it belongs to.
class StatusRefresh final : public QObject {
    Q_OBJECT

public:
    /// The time between ticks, and the period of an element for which nobody names one.
    static constexpr int DEFAULT_TIMER_INTERVAL = 60'000;

    StatusRefresh(ViewerContext& context, TabStack& tabs) : m_context(context), m_tabs(tabs) {}

    /// An element is due at the first tick by which its period has passed since it was last asked about, so a period
    /// that does not divide the time between ticks is not stretched, and a stop does not reset it.
    void start();
    void stop() { m_timerDefault60s.stop(); }

    /// Asks about every element, under the loading pop-up, which the first answer or failure closes.
    void forceUpdateElementStatus();
    /// Asks about every element of one tab, without the pop-up.
    void updateElementStatus(DashboardTab& tab);
    /// Gives up the requests under way. The statuses that were shown before stay.
    void cancel() { m_requests.cancelAll(); }

    /// A filter map to be selected in the combo boxes of the dashboard on show, once the next reply has filled them.
    void setApplyDataFilter(const data::Value& filters) { m_applyDataFilter = filters; }

    int pendingRequests() const { return m_requests.pendingCount(); }

    /// Applies a reply to all open tabs.
    void updateElementStatusData(const data::Value& reply);
    /// The same for a host that has fetched the reply itself. A text that is not JSON is a connection fault.
    void updateElementStatusResult(const QByteArray& text);

Q_SIGNALS:
    /// A reply has been applied, or has failed to come.
    void updateElementStatusFinished();
    /// The timer has ticked, and the due elements are being asked about.
    void ticked();

private:
    /// A tab as it was when a request left. The reply is not for a tab that has been cleared or closed since.
    struct Addressee {
        DashboardTab* tab;
        runtime::Weak<const runtime::Trackable> work;
    };
    using Addressees = std::vector<Addressee>;

    /// A forced refresh asks about every element, a tick only about those that are due. Returns whether anything was
    /// asked.
    bool updateElementStatus(bool forced);
    void collect(DashboardTab& tab, bool forced, StatusRequests& requests) const;
    bool send(const StatusRequests& collected);
    Addressees openTabs() const;
    void apply(const data::Value& reply, const Addressees& addressees);
    void endReply();
    void endOutage();

    ViewerContext& m_context;
    TabStack& m_tabs;
    runtime::Timer m_timerDefault60s;
    /// A status request has failed, and no refresh has been answered in full since.
    bool m_isCutOff = false;
    runtime::RequestGroup m_requests;
    data::Value m_applyDataFilter;
};

} // namespace yorvex
