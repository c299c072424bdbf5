#include "shell/ShellTest.h"

using namespace yorvex;
using testing::ElementsAre;
using Fault = demo::DemoServer::Fault;

namespace {

/// Dashboards opened from the list into the real viewer.
class OpeningTest : public ShellTest {
protected:
    /// Opens the first tile and lets the viewer run until the spinner has gone.
    void openFirst()
    {
        list().openDashboard(list().items().front());
        ASSERT_TRUE(support::waitUntil([&] {
            clock.advanceFrames(1);
            return !shell->activityIndicator()->shown();
        }));
    }
};

} // namespace

TEST_F(OpeningTest, AFailedOpenIsReportedOnceInTheServersOwnWords)
{
    startConnected();
    const auto failOpen = [&](Fault fault) {
        server.setFault(fault, "getsaveddashboard");
        openFirst();
        EXPECT_FALSE(shell->view()->onViewer());
        return takeAlerts();
    };

    const QStringList refused = failOpen(Fault::ErrorMember);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.front().endsWith(demo::DemoServer::errorText));
    EXPECT_THAT(failOpen(Fault::EmptyBody), ElementsAre("Error getting data from server"));
    EXPECT_THAT(failOpen(Fault::Disconnect), ElementsAre("Error connecting to server"));
}
