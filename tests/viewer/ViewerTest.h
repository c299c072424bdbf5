#pragma once

#include "demo/DemoServer.h"
#include "demo/Sketch.h"
#include "runtime/ManualClock.h"
#include "support/Matchers.h"
#include "viewer/elements/ElementLookup.h"
#include "viewer/viewer.h"

namespace yorvex {

/// The viewer without a window, 1024 x 768, logged in to a demonstration server that starts with no data. Time moves
/// only when the test says so.
class ViewerTest : public testing::Test {
protected:
    ViewerTest();
    ~ViewerTest() override;

    /// Replaces the viewer by one with these parameters.
    void restart(StartParameters parameters);

    /// Opens a dashboard of the server, and waits for its first statuses or its failure.
    DashboardTab& open(const QString& uid);
    DashboardTab& open(const demo::Dashboard& dashboard);
    DashboardTab& open(const demo::Sketch& sketch) { return open(sketch.dashboard()); }
    /// The two halves of open(): until the request is on its way, and from there to the end.
    DashboardTab& startOpening(const QString& uid);
    void finishOpening(DashboardTab& tab);

    /// Forces a status refresh, and waits for all its replies.
    void refresh();
    /// Waits until no request of the status refresh is under way, and lets widgets lay themselves out.
    void awaitStatuses();
    /// Waits until the server has seen that many requests for the action.
    void awaitRequests(const QString& action, std::size_t count);

    /// The tab as it would be on screen.
    QImage picture(DashboardTab& tab);
    /// Closes all alerts and tells them, oldest first, each as its title and then its message after ": ".
    static QStringList takeAlerts();

    template <typename WidgetClass>
    static WidgetClass* widget(const DashboardTab& tab, const QString& dataobjectid)
    {
        return getElementChild<WidgetClass>(tab.element(dataobjectid), {});
    }

    runtime::ManualClock clock;
    demo::DemoServer server;
    std::unique_ptr<viewer> application;
    /// What the host has been sent.
    QStringList events;
};

} // namespace yorvex
