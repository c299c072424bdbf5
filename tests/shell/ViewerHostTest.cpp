/*
 * Drives the shell's viewer host through a mocked viewer module: the tests emit the module's
 * signals by hand and check what the host calls on it, and how the waiting indicator, the alerts
 * and the launch picture follow. The fixture puts the mock's factory in place before it starts the
 * shell, and the tests then reach the mock through the host. Each expectation is set before the
 * calls that it covers. The last two tests stand apart: one checks layout factors by number, the
 * other builds the shell itself to see the module arrive or fail to arrive.
 */
#include "session/YxFlexLib.h"
#include "shell/ShellTest.h"

#include <QDir>
#include <QFile>

using namespace yorvex;
using testing::_;
using testing::ElementsAre;
using testing::Return;

namespace {

class MockViewer : public ViewerModule {
public:
    MOCK_METHOD(void, setSettings, (const QString&, const QString&), (override));
    MOCK_METHOD(bool, setCurrentDashboard, (const QString&), (override));
    MOCK_METHOD(void, loadRemoteDashboad, (const QString&, const QString&), (override));
    MOCK_METHOD(void, cancelOpen, (const QString&), (override));
    MOCK_METHOD(void, removeAllDashboards, (), (override));
    MOCK_METHOD(void, handleToolbarEvent, (const QString&), (override));
    MOCK_METHOD(QPointF, getScroll, (), (const, override));
    MOCK_METHOD(void, setScroll, (double, double), (override));
    MOCK_METHOD(void, setScale, (double, bool), (override));
    MOCK_METHOD(void, swipeSlide, (const QString&), (override));
    MOCK_METHOD(int, num, (), (const, override));
    MOCK_METHOD(void, setSize, (QSizeF), (override));
    MOCK_METHOD(void, setControlBarSizes, (const ControlBarSizes&), (override));
};

class ViewerHostTest : public ShellTest {
protected:
    ViewerHostTest()
    {
        // Must come before start(), since the shell gets its viewer from this factory. NiceMock
        // keeps calls without an expectation quiet, so a test names only those it cares about.
        makeViewer = [] { return std::make_unique<testing::NiceMock<MockViewer>>(); };
        start();
    }

    Viewer& host() const { return *shell->view(); }
    // application() is null until the module has loaded, so this may be used only after that. The
    // unchecked cast holds because the factory above makes nothing but mocks.
    MockViewer& module() const { return static_cast<MockViewer&>(*host().application()); }
    bool isWaiting() const { return shell->activityIndicator()->shown(); }
};

} // namespace

TEST_F(ViewerHostTest, TheViewerShowsFromAFinishedOpenUntilItCloses)
{
    // The false sends the first load to the server and into a wait; the true lets the second show
    // the viewer at once. Hence two calls here but one remote load.
    EXPECT_CALL(module(), setCurrentDashboard(QString("uid"))).WillOnce(Return(false)).WillOnce(Return(true));
    EXPECT_CALL(module(), loadRemoteDashboad(QString("uid"), _)).Times(1);
    EXPECT_CALL(module(), handleToolbarEvent(QString("Close"))).WillOnce([&] {
        Q_EMIT module().dispatched(viewerEvent::CLOSE);
    });

    // No viewer shows yet, so this must not reach the module: Close is expected once, from the
    // later call.
    host().back();
    host().load("uid");
    EXPECT_TRUE(isWaiting() && !host().onViewer());
    Q_EMIT module().dispatched(viewerEvent::OPEN_FINISHED);
    EXPECT_TRUE(!isWaiting() && host().onViewer() && !shell->screensRunning());
    host().back();
    EXPECT_TRUE(!host().onViewer() && shell->screensRunning());
    host().load("uid");
    EXPECT_TRUE(!isWaiting() && host().onViewer());
}

TEST_F(ViewerHostTest, EachFailureIsReportedOnceAndADashboardShownStaysSo)
{
    host().load("uid");
    YxFlexLib::handleError("refused");
    EXPECT_TRUE(!isWaiting() && !host().onViewer());
    // The same failure again, now from the module. It must not add a second alert.
    Q_EMIT module().dispatched(viewerEvent::OPEN_ERROR);
    EXPECT_THAT(takeAlerts(), ElementsAre("Error connecting to server"));

    host().load("uid");
    Q_EMIT module().dispatched(viewerEvent::OPEN_ERROR);
    EXPECT_THAT(takeAlerts(), ElementsAre("Error opening dashboard"));

    host().handleDashboardOpenFinished();
    Q_EMIT module().dispatched(viewerEvent::OPEN_ERROR);
    EXPECT_TRUE(host().onViewer());
}

TEST_F(ViewerHostTest, CancellingAnOpenGivesUpThatDashboardAndAnotherServerClosesAll)
{
    EXPECT_CALL(module(), cancelOpen(QString("uid"))).Times(1);
    host().load("uid");
    shell->back();
    EXPECT_TRUE(!isWaiting() && !host().onViewer());

    EXPECT_CALL(module(), removeAllDashboards()).Times(1);
    host().load("other");
    YxFlexLib::username = "someone else";
    host().followSession();
    EXPECT_FALSE(isWaiting());
    host().load("uid");
    // The user has not changed since the last call, so nothing is closed again: one
    // removeAllDashboards covers both calls.
    host().followSession();
    EXPECT_THAT(takeAlerts(), testing::IsEmpty());
}

TEST_F(ViewerHostTest, GesturesReachTheViewerOnceAndOnlyWhileItShows)
{
    ON_CALL(module(), getScroll()).WillByDefault(Return(QPointF(10, 20)));
    // The pan is added to the scroll: (10, 20) and (-3, 5) give (7, 25).
    EXPECT_CALL(module(), setScroll(7, 25)).Times(1);
    EXPECT_CALL(module(), setScale(-0.01, true)).Times(1);
    EXPECT_CALL(module(), swipeSlide(QString("right"))).Times(1);
    const auto gesture = [&] {
        Q_EMIT module().gesturePan(-3, 5);
        Q_EMIT module().gestureZoom(0.5);
        // A zoom of exactly 1 must cause no setScale call, and the vertical swipe below no
        // swipeSlide.
        Q_EMIT module().gestureZoom(1);
        Q_EMIT module().gestureSwipe(-1, 0);
        Q_EMIT module().gestureSwipe(0, 1);
    };

    gesture();
    host().handleDashboardOpenFinished();
    // A second finish must not connect the gestures twice, or each would arrive twice and break
    // the Times(1) limits.
    host().handleDashboardOpenFinished();
    gesture();
}

TEST_F(ViewerHostTest, TheLaunchPictureGoesThreeSecondsAfterTheViewerIsReady)
{
    EXPECT_EQ(shell->launchText(), "Loading assets ...");
    clock.advance(2999);
    EXPECT_TRUE(shell->launching());
    clock.advance(1);
    EXPECT_FALSE(shell->launching());
}

TEST(ScreenMetrics, LayoutFactorsAreTenthsButNeverSmall)
{
    const ScreenMetrics metrics = ScreenMetrics::of({1920, 1200}, 1);
    EXPECT_EQ(metrics.scale, 0.9375);
    EXPECT_EQ(metrics.lscaleX, 0.9);
    EXPECT_EQ(metrics.lscaleY, 1);
}

TEST_F(ShellTest, TheViewerComesAsAModuleAndWithoutItTheShellGoesOn)
{
    shell = std::make_unique<Main>(keychain, makeViewer);
    EXPECT_EQ(shell->launchText(), "Loading core ...");
    EXPECT_FALSE(shell->view()->application());
    ASSERT_TRUE(support::waitUntil([&] { return shell->view()->application() != nullptr; }));
    EXPECT_EQ(shell->launchText(), "Loading assets ...");
    EXPECT_TRUE(QFile::exists(":/qml/viewer/ViewerScreen.qml"));

    // The address is static and would carry over into other tests, so the old one is kept to be
    // put back.
    const QString moduleUrl = std::exchange(Viewer::url, QDir::temp().filePath("no-such-module.rcc"));
    // Without this, the new shell would be built while the old one still lives, as the assignment
    // releases the old one last.
    shell.reset();
    shell = std::make_unique<Main>(keychain, makeViewer);
    ASSERT_TRUE(support::waitUntil([&] { return !shell->launching(); }));
    Viewer::url = moduleUrl;
    EXPECT_FALSE(shell->view()->application());
    EXPECT_EQ(shell->launchText(), "Loading core ...");
    shell->view()->handleDashboardOpenFinished();
    EXPECT_FALSE(shell->view()->onViewer());
    EXPECT_THAT(takeAlerts(), ElementsAre("Error connecting to server"));
}
