/*
 * Runs a viewer against a demonstration server and turns its asynchronous work into steps that a
 * test can wait for. Opening a dashboard sends the request, waits for data or failure, and then
 * waits until the status refresh is idle. Replies are awaited by polling, while frames pass only
 * through the manual clock, so the display catches up when frames are advanced after a wait.
 */
#include "viewer/ViewerTest.h"

#include "runtime/display/Renderer.h"
#include "runtime/display/Stage.h"
#include "session/YxFlexLib.h"
#include "theme/Alerts.h"

namespace yorvex {

ViewerTest::ViewerTest()
{
    EXPECT_TRUE(server.listen());
    YxFlexLib::start(YxFlexLib::Mode::Tablet, {.alert = [](const QString& title, const QString& message, int) {
                         Alerts::instance().show(title, message);
                     }});
    YxFlexLib::defaultHostServiceProvider = server.host();
    YxFlexLib::username = Configuration::current().usernameDemo;
    YxFlexLib::password = Configuration::current().passwordDemo;
    restart({});
}

ViewerTest::~ViewerTest()
{
    // The alert queue is shared between tests, so one left here would turn up in the next test's
    // takeAlerts().
    Alerts::instance().clear();
}

void ViewerTest::restart(StartParameters parameters)
{
    // Destroys the old viewer before the new one is built; the assignment alone would let both
    // live at once. Earlier entries in events are kept.
    application.reset();
    application = std::make_unique<viewer>(std::move(parameters));
    QObject::connect(application.get(), &viewer::dispatched, [this](const QString& type) { events << type; });
}

DashboardTab& ViewerTest::open(const QString& uid)
{
    DashboardTab& tab = startOpening(uid);
    finishOpening(tab);
    return tab;
}

DashboardTab& ViewerTest::open(const demo::Dashboard& dashboard)
{
    server.data().addDashboard(dashboard);
    return open(dashboard.uid);
}

DashboardTab& ViewerTest::startOpening(const QString& uid)
{
    application->loadRemoteDashboad(uid);
    clock.advanceFrames();
    return *application->tabs()->all().back();
}

void ViewerTest::finishOpening(DashboardTab& tab)
{
    // A failed load ends the wait too, so a test can open a dashboard that is meant to fail.
    EXPECT_TRUE(support::waitUntil([&] { return tab.hasFailed() || tab.dashboarddata(); }));
    clock.advanceFrames();
    awaitStatuses();
}

void ViewerTest::refresh()
{
    application->handleToolbarEvent("Update");
    awaitStatuses();
}

void ViewerTest::awaitStatuses()
{
    EXPECT_TRUE(support::waitUntil([&] { return application->statusRefresh().pendingRequests() == 0; }));
    clock.advanceFrames(4);
}

void ViewerTest::awaitRequests(const QString& action, std::size_t count)
{
    EXPECT_TRUE(support::waitUntil([&] { return server.requests(action).size() >= count; })) << action.toStdString();
}

QImage ViewerTest::picture(DashboardTab& tab)
{
    clock.advanceFrames(4);
    return runtime::snapshot(*tab.stage(), tab.stage()->size().toSize(), {}, QColor(0xAAAAAA));
}

QStringList ViewerTest::takeAlerts()
{
    QStringList alerts;
    // The queue shows its newest alert first, so prepending puts the oldest at the front.
    for (Alerts& queue = Alerts::instance(); queue.count() > 0; queue.dismiss())
        alerts.prepend(queue.message().isEmpty() ? queue.title() : queue.title() + ": " + queue.message());
    return alerts;
}

} // namespace yorvex
