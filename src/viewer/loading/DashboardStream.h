#pragma once

#include "data/Value.h"
#include "runtime/Timer.h"
#include "runtime/net/Request.h"

#include <QStringList>

#include <functional>

namespace yorvex {

class TabStack;
class ViewerContext;

/// Stream mode: the server names the dashboards that are to be open, and is sent pictures of them.
class DashboardStream final {
public:
    static constexpr int interval = 60'000;

    /// `open` opens the dashboard with a uid in a new tab.
    DashboardStream(ViewerContext& context, TabStack& tabs, std::function<void(const QString& uid)> open);

    /// Runs handleStream() now and then once an interval.
    void start();
    /// Asks for the list, and sends the pictures unless the last ones are still on their way.
    void handleStream();
    /// Opens the next missing dashboard after a pause, unless one is loading. Call it when a load has ended.
    void loadDashboardList();

    bool isAwaitingReply() const { return m_listRequest.isPending() || m_picturesRequest.isPending(); }

private:
    bool loadingInProgress() const;
    void getStreamList();
    void followList(const data::Value& list);
    void sendPictures();

    ViewerContext& m_context;
    TabStack& m_tabs;
    std::function<void(const QString&)> m_open;
    QStringList m_dashboardLoadList;
    runtime::Timer m_timer;
    runtime::Timer m_pause;
    runtime::Request m_listRequest;
    runtime::Request m_picturesRequest;
};

} // namespace yorvex
