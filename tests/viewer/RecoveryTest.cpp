/*
 * Makes the loading of dashboards fail through faults of the demo server and follows how the
 * failed tabs come back. A test sets a fault on getsaveddashboard, opens a wall, lifts the fault
 * and then moves the test's clock or sends a toolbar event. Success is judged from the painted
 * picture, where host 1 is critical and colours its box. Tab counts, alerts and events show what
 * the user would notice meanwhile.
 */
#include "viewer/ViewerTest.h"

#include "theme/Alerts.h"
#include "viewer/StatusColors.h"
#include "viewer/loading/DashboardLoader.h"
#include "viewer/shelf/Shelf.h"

namespace yorvex {
namespace {

using demo::DemoServer;
using demo::Sketch;
using support::waitUntil;
using testing::ElementsAre;

constexpr QRect box(100, 100, 100, 100);

/// A dashboard that did not open comes back once its server answers again, in the tab where it failed.
class Recovery : public ViewerTest {
protected:
    Recovery() { server.data().setStatus(YxFlexLib::HOST, "1", YxFlexLib::CRITICAL); }

    void addWall(const QString& uid)
    {
        server.data().addDashboard(Sketch(uid).add("a", "Server", box, Sketch::host("1")).dashboard());
    }

    /// Opens a dashboard while the server refuses to give it.
    DashboardTab& openFailing(const QString& uid, DemoServer::Fault fault = DemoServer::Fault::ServerError)
    {
        addWall(uid);
        // The wall exists and just its delivery fails. The fault is lifted before returning, so
        // that the next attempt can succeed, and the failure's alerts are taken so that later
        // counts start at none.
        server.setFault(fault, "getsaveddashboard");
        DashboardTab& tab = open(uid);
        server.setFault(DemoServer::Fault::None, "getsaveddashboard");
        takeAlerts();
        return tab;
    }

    bool comesBack(DashboardTab& tab)
    {
        // All three conditions must hold at once, as a tab can be shown while its statuses are
        // still on their way. The box holds 10,000 pixels, so more than 9000 tinted ones mean that
        // nearly all of it is painted critical.
        return waitUntil([&] {
            clock.advanceFrames();
            return tab.state() == DashboardTab::State::Shown && application->statusRefresh().pendingRequests() == 0
                   && countTinted(picture(tab), criticalColor, box) > 9000;
        });
    }
};

TEST_F(Recovery, ARefreshOrATickAsksAgainAndTheDashboardShowsWithoutAWord)
{
    for (const auto fault : {DemoServer::Fault::ServerError, DemoServer::Fault::Disconnect,
                             DemoServer::Fault::ErrorMember, DemoServer::Fault::NotJson}) {
        // Starting anew for each fault lets the counts below be two in every round.
        restart({});
        DashboardTab& refreshed = openFailing("refreshed", fault);
        ASSERT_TRUE(refreshed.hasFailed());
        events.clear();
        application->handleToolbarEvent("Update");
        EXPECT_TRUE(comesBack(refreshed));

        DashboardTab& ticked = openFailing("ticked", fault);
        application->handleToolbarEvent("ToggleUpdate");
        events.clear();
        clock.advance(StatusRefresh::DEFAULT_TIMER_INTERVAL);
        EXPECT_TRUE(comesBack(ticked));
        // It was not asked to be shown, and so stays where the user left it.
        EXPECT_THAT(events, ElementsAre());
        application->handleToolbarEvent("ToggleUpdate");

        EXPECT_EQ(application->tabs()->count(), 2);
        EXPECT_EQ(application->num(), 2);
        EXPECT_EQ(Alerts::instance().count(), 0);
    }
}

TEST_F(Recovery, OpeningAgainReusesTheFailedTabWhichTheBadgeDoesNotCount)
{
    addWall("good");
    open("good");
    openFailing("wall");
    server.setFault(DemoServer::Fault::ServerError, "getsaveddashboard");
    open("wall");
    EXPECT_EQ(application->tabs()->count(), 2);
    EXPECT_EQ(application->num(), 1);

    // Given up, the attempt leaves the tab as it was.
    server.setFault(DemoServer::Fault::Hold, "getsaveddashboard");
    DashboardTab& waiting = startOpening("wall");
    EXPECT_TRUE(waiting.isLoading());
    application->cancelWait();
    EXPECT_TRUE(waiting.hasFailed());
    EXPECT_EQ(application->tabs()->count(), 2);
    EXPECT_EQ(application->tabs()->current(), &waiting);
    server.releaseHeldReplies();

    server.setFault(DemoServer::Fault::None, "getsaveddashboard");
    events.clear();
    DashboardTab& tab = open("wall");
    EXPECT_EQ(&tab, application->tabs()->all().back().get());
    EXPECT_EQ(application->tabs()->count(), 2);
    EXPECT_EQ(application->num(), 2);
    EXPECT_EQ(application->tabs()->current(), &tab);
    EXPECT_EQ(events.last(), "dashboardOpenFinished");
}

TEST_F(Recovery, TheRotationAndTheShelfPassOverFailedTabs)
{
    addWall("first");
    open("first");
    // No dashboard named broken or lost was added, so these openings fail without a fault being
    // set.
    open("broken");
    addWall("second");
    open("second");
    open("lost");
    takeAlerts();
    // Opening another dashboard is no reason to ask again, and to alert again, for one that failed.
    const auto requests = server.requests("getsaveddashboard");
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const auto& request) { return request.fields["id"] == data::Value("broken"); }),
              1);

    application->handleToolbarEvent("ToggleUpdate");
    QStringList shown;
    // The tabs are first, broken, second and lost, with lost in front. Four turns of ten seconds
    // wrap round from there and skip both failed tabs.
    for (int turn = 0; turn < 4; ++turn) {
        clock.advance(10'000);
        shown << application->chrome()->dashboardname();
    }
    EXPECT_THAT(shown, ElementsAre("first", "second", "first", "second"));
    application->handleToolbarEvent("ToggleUpdate");

    // A swipe does reach a failed tab, unlike the rotation.
    application->swipeSlide("right");
    ASSERT_TRUE(application->tabs()->current()->hasFailed());
    application->handleToolbarEvent("Shelf");
    const QVariantMap front = application->shelf()->items()[application->shelf()->focusIndex()].toMap();
    EXPECT_EQ(front["name"], application->tabs()->current()->name());
}

TEST_F(Recovery, OnItsOwnItAsksAgainLessAndLessOftenUntilItOpens)
{
    application->loader().setRetriesOnItsOwn(true);
    DashboardTab& tab = openFailing("wall", DemoServer::Fault::Disconnect);
    server.setFault(DemoServer::Fault::Disconnect, "getsaveddashboard");
    server.clearRequests();

    std::vector<double> asked;
    const double start = clock.now();
    // Steps of one second set the precision of the recorded times, and the request must settle
    // before the clock moves on. The bound of 300 seconds ends the loop if attempts stop coming.
    while (asked.size() < 6 && clock.now() - start < 300'000) {
        clock.advance(1000);
        EXPECT_TRUE(waitUntil([&] { return tab.pendingRequests() == 0; }));
        if (server.requests("getsaveddashboard").size() > asked.size())
            asked.push_back(clock.now() - start);
    }
    // The gaps are 5, 10, 20 and 40 seconds, doubling, and then stay at 60.
    EXPECT_THAT(asked, ElementsAre(5000, 15'000, 35'000, 75'000, 135'000, 195'000));

    server.setFault(DemoServer::Fault::None, "getsaveddashboard");
    // Sixty seconds is the longest gap, so one more attempt falls due here. After it succeeds,
    // five minutes must pass without another.
    clock.advance(60'000);
    EXPECT_TRUE(comesBack(tab));
    server.clearRequests();
    clock.advance(300'000);
    EXPECT_TRUE(server.requests("getsaveddashboard").empty());
}

} // namespace
} // namespace yorvex
