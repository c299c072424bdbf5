/*
 * Closes the demo server under an open dashboard for five ticks, then brings it back with changed
 * data, expecting one alert for the whole outage and none after it.
 */
#include "theme/Alerts.h"
#include "viewer/StatusColors.h"
#include "viewer/ViewerTest.h"

#include <QUrl>

namespace yorvex {
namespace {

using Outage = ViewerTest;

TEST_F(Outage, GivesOneAlertThatLeavesWhenStatusesAreLiveAgain)
{
    server.data().load(demo::DemoServer::bundledData);
    DashboardTab& tab = open("network");
    application->handleToolbarEvent("ToggleUpdate");
    const auto tick = [&] {
        clock.advance(StatusRefresh::DEFAULT_TIMER_INTERVAL);
        awaitStatuses();
    };
    const auto setAllHosts = [&](int status) {
        for (int host = 100; host < 140; ++host)
            server.data().setStatus(YxFlexLib::HOST, QString::number(host), status);
    };
    setAllHosts(YxFlexLib::OK);
    tick();
    // With the forty hosts OK, other elements may still be red, so this count is the baseline.
    const int redBefore = countTinted(picture(tab), criticalColor);

    server.close();
    for (int minute = 0; minute < 5; ++minute)
        tick();
    EXPECT_EQ(Alerts::instance().count(), 1);

    setAllHosts(YxFlexLib::CRITICAL);
    // The port is read back from the server's own host text, so that it listens where it did
    // before.
    ASSERT_TRUE(server.listen(QUrl("http://" + server.host()).port()));
    tick();
    EXPECT_EQ(Alerts::instance().count(), 0);
    EXPECT_GT(countTinted(picture(tab), criticalColor), redBefore + 5000);
}

} // namespace
} // namespace yorvex
