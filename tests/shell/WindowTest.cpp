/*
 * Runs the application in a real window against a demo server, works it with clicks and keys, and
 * checks which items show, what the servers were asked and which colours are painted. The fixture
 * opens the window, waits for the viewer module and moves the clock past the launch picture; most
 * tests then enter through the demonstration's list. Items are looked up by object name among the
 * visible ones, so a missing item may also be a hidden one. Events are served in real time, but
 * frames come only from the test's clock, so waits that depend on frames advance it on every pass.
 */
#include "demo/Sketch.h"
#include "session/Cache.h"
#include "session/YxFlexLib.h"
#include "shell/ShellTest.h"
#include "support/QuickItems.h"
#include "theme/Alerts.h"
#include "theme/StartUp.h"
#include "viewer/viewer.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace yorvex;
using data::Value;
using support::waitUntil;

namespace {

/// The application in its real window, worked with the pointer and the keyboard. Any QML warning fails the test.
class WindowTest : public ShellTest {
protected:
    void openWindow()
    {
        // In the program's own order: the window opens before the viewer exists.
        shell = std::make_unique<Main>(keychain, makeViewer);
        m_window = shell->openWindow();
        support::failOnQmlWarnings(window());
        // Tests rely on this size: they click at fixed points, read the middle pixel and expect
        // pages 1024 wide.
        window().resize(1024, 768);
        ASSERT_TRUE(waitUntil([&] { return shell->view()->application() != nullptr; }));
        // The picture's time runs from when the viewer is ready, so the clock may move only after
        // the wait above.
        clock.advance(Main::launchPictureTime);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    void openDemonstration()
    {
        // Set before the spot is tapped, so that the demonstration connects to the test's own
        // server.
        Configuration::current().defaultHostServiceProviderDemo = server.host();
        openWindow();
        tap("demoSpot");
        waitForSpinner();
        waitForTeaserToLeave();
    }

    void waitForTeaserToLeave()
    {
        ASSERT_TRUE(waitUntil([&] { return !find("teaserScreen"); }));
    }

    QQuickWindow& window() const { return m_window->window(); }

    QList<QQuickItem*> findAll(const QString& namePrefix, QQuickItem* root = nullptr) const
    {
        return support::findItems(root ? root : window().contentItem(), namePrefix);
    }

    QQuickItem* find(const QString& name, QQuickItem* root = nullptr) const
    {
        return support::findItem(root ? root : window().contentItem(), name);
    }

    void tap(const QString& name, const QString& within = {}) { support::tapItem(window(), name, within); }

    void type(const QString& field, const QString& text)
    {
        // The click gives the field the focus, and the keys go wherever the focus is. Only Latin-1
        // text can be typed this way.
        tap(field);
        for (const QChar character : text)
            QTest::keyClick(&window(), character.toLatin1());
    }

    /// Lets the application run until the colour in the middle of the window satisfies `isWanted`.
    bool waitForColour(const std::function<bool(QColor)>& isWanted)
    {
        return waitUntil([&] {
            // Frames first, then the picture: without them nothing that waits for a frame would
            // ever reach the screen.
            clock.advanceFrames(4);
            const QImage picture = window().grabWindow();
            return isWanted(picture.pixelColor(picture.rect().center()));
        });
    }

private:
    // As a member of this class it is destroyed before the members of the base fixture, the shell
    // among them.
    std::unique_ptr<ThemedWindow> m_window;
};

} // namespace

TEST_F(WindowTest, TheOwnServerSpotLeadsThroughTheSettingsToTheList)
{
    openWindow();
    // This point lies outside the spots, so the teaser must stay. The next click, at (391, 635),
    // hits the spot for the user's own server.
    QTest::mouseClick(&window(), Qt::LeftButton, {}, {100, 400});
    EXPECT_EQ(shell->screens()->activeScreen(), "teaser");
    QTest::mouseClick(&window(), Qt::LeftButton, {}, {782 / 2, 1270 / 2});
    waitForTeaserToLeave();

    type("server", server.host());
    type("username", "ann");
    type("password", "open-sesame");
    tap("ok");
    waitForSpinner();
    EXPECT_FALSE(find("settingsPopUp"));
    EXPECT_EQ(findAll("tile:").size(), 3);
}

TEST_F(WindowTest, ATileWithABrokenThumbnailShowsLikeTheOthers)
{
    server.data().addDashboard({"broken", Value::map({{"image", "not a picture"}})});
    openDemonstration();
    const auto hasPicture = [&](const char* tile) { return find("thumbnail", find(tile))->property("ready").toBool(); };
    ASSERT_TRUE(find("tile:broken"));
    // Waiting for a sound picture first shows that thumbnails do load, before the broken one is
    // found without.
    EXPECT_TRUE(waitUntil([&] { return hasPicture("tile:beta"); }));
    EXPECT_FALSE(hasPicture("tile:broken"));
}

TEST_F(WindowTest, OneTileExpandsAtATimeAndItsStarDoesNotExpandIt)
{
    openDemonstration();
    tap("tile:alpha");
    tap("tile:beta");
    tap("starBlueButton", "tile:Alpha");
    // One item in all: opening beta closed alpha, and the star on Alpha opened nothing. The names
    // alpha and Alpha differ only in case and are two tiles.
    EXPECT_EQ(findAll("details"), QList{find("details", find("tile:beta"))});

    tap("starButton");
    // Lays the list out again, so that the tiles without a star are gone before the count.
    window().grabWindow();
    EXPECT_EQ(findAll("tile:"), QList{find("tile:Alpha")});
}

TEST_F(WindowTest, AThousandDashboardsPageWithFewTilesAlive)
{
    // These 997 and the server's own three make 1000. At six tiles a page that is 166 full pages
    // and one of four, so 167.
    for (int number = 1000; number < 1997; ++number)
        server.data().addDashboard({"d" + QString::number(number)});
    openDemonstration();
    const QQuickItem* pages = find("tilePages");
    EXPECT_EQ(pages->property("count").toInt(), 167);

    // Dots count from 0, so the key leads from page 9 to page 10, which starts at 10 * 1024.
    tap("pageDot:9");
    QTest::keyClick(&window(), Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] {
        // Page 10 begins with tile 60, counted from 0. Three tiles come before d1000, so tile 60
        // is d1057, at the left edge.
        const QQuickItem* tile = find("tile:d1057");
        return tile && pages->property("contentX").toInt() == 10 * 1024 && tile->mapToScene({}).x() < 100;
    }));
    EXPECT_LE(findAll("tile:").size(), 4 * 6);

    // Twice the width holds twelve tiles a page: 1000 / 12 is 83.3, so 84 pages. The tiles are not
    // stretched, as the factor of 1 shows.
    window().resize(2048, 768);
    EXPECT_TRUE(waitUntil([&] { return pages->property("count").toInt() == 84; }));
    EXPECT_EQ(shell->metrics().nscaleX, 1);
}

TEST_F(WindowTest, AlertsShowAboveTheViewerAndEscapeLeavesIt)
{
    openDemonstration();
    tap("openButton");
    ASSERT_FALSE(find("mainScreen"));

    shell->activityIndicator()->alertMsg("Error connecting to server");
    // The click goes to whatever lies on top at that point, so it closes the alert only if the
    // alert is above the viewer.
    tap("alertOk");
    EXPECT_EQ(Alerts::instance().count(), 0);
    EXPECT_TRUE(shell->view()->onViewer());

    QTest::keyClick(&window(), Qt::Key_Escape);
    EXPECT_TRUE(find("mainScreen"));
}

TEST_F(WindowTest, AnAlertKeepsTheKeyboardFromAViewerThatOpensBeneathIt)
{
    openDemonstration();
    shell->activityIndicator()->alertMsg("Error connecting to server");
    // The viewer opens while the alert stands, and must not take the focus from it. The Escape
    // below would otherwise close the viewer instead of the alert.
    shell->view()->handleDashboardOpenFinished();
    ASSERT_TRUE(waitUntil([&] { return find("alertLayer")->hasActiveFocus(); }));

    QTest::keyClick(&window(), Qt::Key_Escape);
    EXPECT_EQ(Alerts::instance().count(), 0);
    EXPECT_TRUE(shell->view()->onViewer());
    // With the alert gone, the focus must not fall back to an item that the viewer has hidden,
    // where keys would be lost.
    EXPECT_TRUE(window().activeFocusItem()->isVisible());
}

TEST_F(WindowTest, TabGoesRoundTheSettings)
{
    // As many steps as there are controls lead once round and back to the server field, forwards
    // and then backwards.
    constexpr int controls = 7;
    openDemonstration();
    tap("settingsButton");
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int step = 0; step < controls; ++step)
            QTest::keyClick(&window(), key);
        EXPECT_EQ(window().activeFocusItem(), find("server"));
    }
}

TEST_F(WindowTest, ATapOpensADashboardWhoseColoursFollowTheServer)
{
    demo::Sketch sketch("wall");
    // The centre is at 362 + 150 = 512 and 234 + 150 = 384, the middle of the window, which is the
    // pixel that waitForColour reads.
    sketch.add("mail", "Server", {362, 234, 300, 300}, demo::Sketch::host("1"));
    server.data().addDashboard(sketch.dashboard());
    server.data().setStatus(YxFlexLib::HOST, "1", YxFlexLib::OK);
    // How far one channel must exceed the other, so that grey or a slight tint counts as neither
    // colour.
    constexpr int clearLead = 30;

    openDemonstration();
    tap("openBlueButton", "tile:wall");
    EXPECT_TRUE(waitForColour([&](QColor colour) {
        // The pop-up has to be gone as well, since it could cover the pixel that is read.
        return shell->view()->onViewer() && !find("loadingPopUp") && colour.green() > colour.red() + clearLead;
    }));

    server.data().setStatus(YxFlexLib::HOST, "1", YxFlexLib::CRITICAL);
    tap("refreshbutton");
    EXPECT_TRUE(waitForColour([](QColor colour) { return colour.red() > colour.green() + clearLead; }));

    QTest::keyClick(&window(), Qt::Key_Escape);
    ASSERT_TRUE(find("openButtonBadge"));
    // Leaving the viewer does not close the dashboard, so the badge still counts it.
    EXPECT_EQ(find("openButtonBadge")->property("text"), "1");
    EXPECT_THAT(takeAlerts(), testing::IsEmpty());
}

TEST_F(WindowTest, EveryWaitEndsWhenTheUserAsksAndLeavesAllAsItWas)
{
    server.data().addDashboard(demo::Sketch("wall").dashboard());
    openDemonstration();
    tap("openBlueButton", "tile:wall");
    ASSERT_TRUE(waitUntil([&] {
        clock.advanceFrames(1);
        return shell->view()->onViewer() && !find("loadingPopUp");
    }));
    QTest::keyClick(&window(), Qt::Key_Escape);
    // The state to compare with after each cancelled wait: this list, four tiles (the server's
    // three and "wall") and the one open dashboard.
    const Value cached = Cache::load("dashboardlist");
    const auto waiting = [&] { return find("activityIndicator") != nullptr; };
    const auto expectAsItWas = [&] {
        EXPECT_FALSE(waiting());
        EXPECT_FALSE(shell->view()->onViewer());
        EXPECT_EQ(findAll("tile:").size(), 4);
        EXPECT_EQ(Cache::load("dashboardlist"), cached);
        EXPECT_EQ(shell->view()->num(), 1);
    };
    // From here on replies are held back, so a wait can end only because the user ends it.
    server.setFault(demo::DemoServer::Fault::Hold);

    // The list: the settings stay within reach, and the spinner's button ends the wait.
    tap("refreshButton");
    ASSERT_TRUE(waiting());
    tap("settingsButton");
    ASSERT_TRUE(find("settingsPopUp"));
    tap("cancel");
    tap("cancelWait");
    expectAsItWas();

    // The list again, and a dashboard: the Escape key ends the wait.
    for (const char* button : {"refreshButton", "openBlueButton"}) {
        // The refresh button is looked up in the whole window, but each tile has its own open
        // button. Beta is used because "wall" is already open.
        tap(button, button == QString("openBlueButton") ? "tile:beta" : QString());
        ASSERT_TRUE(waitUntil([&] {
            clock.advanceFrames(1);
            return !server.requests().empty() && waiting();
        }));
        // Cleared so that the next pass waits for a request of its own and does not find this one.
        server.clearRequests();
        QTest::keyClick(&window(), Qt::Key_Escape);
        expectAsItWas();
    }

    server.setFault(demo::DemoServer::Fault::None);
    // Now the answers to the abandoned requests go out. The frames below give them time to do
    // harm, and still nothing may change.
    server.releaseHeldReplies();
    for (int frame = 0; frame < 10; ++frame)
        clock.advanceFrames(1);
    expectAsItWas();
    EXPECT_THAT(takeAlerts(), testing::IsEmpty());
}

TEST_F(WindowTest, ATabShowsOnlyTheStatusesOfItsOwnServer)
{
    demo::Sketch sketch("wall");
    sketch.add("mail", "Server", {362, 234, 300, 300}, demo::Sketch::host("1"));
    demo::DemoServer second;
    second.addAccount({"ann", "open-sesame"});
    // Both servers have a dashboard of the same uid but opposite statuses, so a green middle
    // points to the first server and a red one to the second.
    for (demo::DemoServer* one : {&server, &second})
        one->data().addDashboard(sketch.dashboard());
    server.data().setStatus(YxFlexLib::HOST, "1", YxFlexLib::OK);
    second.data().setStatus(YxFlexLib::HOST, "1", YxFlexLib::CRITICAL);
    second.listen();
    constexpr int clearLead = 30;

    openDemonstration();
    tap("openBlueButton", "tile:wall");
    ASSERT_TRUE(waitForColour([&](QColor colour) {
        return shell->view()->onViewer() && !find("loadingPopUp") && colour.green() > colour.red() + clearLead;
    }));
    QTest::keyClick(&window(), Qt::Key_Escape);

    tap("settingsButton");
    type("server", second.host());
    type("username", "ann");
    type("password", "open-sesame");
    tap("ok");
    waitForSpinner();
    tap("refreshButton");
    waitForSpinner();
    // Changing the server has closed the first one's dashboard, so there is nothing to count.
    EXPECT_EQ(shell->view()->badgeLabel(), "");
    EXPECT_EQ(list().title(), "Dashboards on " + second.host());
    ASSERT_TRUE(find("tile:wall"));

    // Nothing of the first server's dashboard is left to be painted with the second one's statuses.
    tap("openButton");
    tap("refreshbutton");
    server.clearRequests();
    ASSERT_TRUE(waitUntil([&] {
        clock.advanceFrames(1);
        return !find("loadingPopUp");
    }));
    // Read once, after loading has ended: waiting for a colour cannot show that it stays away.
    const QImage picture = window().grabWindow();
    const QColor middle = picture.pixelColor(picture.rect().center());
    EXPECT_FALSE(middle.red() > middle.green() + clearLead);
    EXPECT_EQ(shell->view()->num(), 0);
    // With no dashboard open there is no status to ask for.
    EXPECT_THAT(second.requests("getstatus"), testing::IsEmpty());
    QTest::keyClick(&window(), Qt::Key_Escape);

    // The tile opens the second server's own dashboard.
    tap("openBlueButton", "tile:wall");
    EXPECT_TRUE(waitForColour(
        [&](QColor colour) { return shell->view()->onViewer() && colour.red() > colour.green() + clearLead; }));
    // The uid was open before, but from the other server, so this one has to be asked for its own
    // copy.
    EXPECT_EQ(second.requests("getsaveddashboard").size(), 1U);
    EXPECT_EQ(shell->view()->num(), 1);
    EXPECT_THAT(takeAlerts(), testing::IsEmpty());
}

TEST_F(WindowTest, TheBadgeCountsWhatARetryOpensOrFailsAgainAfterTheViewerHasClosed)
{
    for (const char* uid : {"good", "wall"})
        server.data().addDashboard(demo::Sketch(uid).dashboard());
    openDemonstration();
    const auto badge = [&] {
        // Brings the layout up to date, so that the badge is not read in its earlier state.
        window().grabWindow();
        const QQuickItem* item = find("openButtonBadge");
        return item && item->isVisible() ? item->property("text").toString() : QString();
    };
    const auto openTile = [&](const QString& tile) {
        tap("openBlueButton", tile);
        ASSERT_TRUE(waitUntil([&] {
            clock.advanceFrames(1);
            // Both are gone when an open has ended, well or badly, so this serves the failing
            // dashboard too.
            return !find("activityIndicator") && !find("loadingPopUp");
        }));
        QTest::keyClick(&window(), Qt::Key_Escape);
    };
    // The viewer's refresh asks again for the failed dashboard, and the user leaves before the server answers.
    const auto retryAndLeave = [&] {
        // Earlier requests are dropped, so the wait below ends only on the retry's own. The reply
        // is held at that point, so the user leaves before any answer.
        server.clearRequests();
        tap("openButton");
        tap("refreshbutton");
        ASSERT_TRUE(waitUntil([&] {
            clock.advanceFrames(1);
            return !server.requests("getsaveddashboard").empty();
        }));
        QTest::keyClick(&window(), Qt::Key_Escape);
        ASSERT_TRUE(find("mainScreen"));
    };
    // Releases the held replies and waits until no tab is loading or has requests pending. The
    // viewer is closed meanwhile, so its tabs are asked directly.
    const auto answer = [&] {
        server.releaseHeldReplies();
        const TabStack& tabs = *static_cast<viewer*>(shell->view()->application())->tabs();
        return waitUntil([&] {
            clock.advanceFrames(1);
            const TabStack::Tabs all = tabs.all();
            return std::ranges::none_of(all,
                                        [](const auto& tab) { return tab->isLoading() || tab->pendingRequests() > 0; });
        });
    };

    openTile("tile:good");
    // Only requests for a dashboard fail, so the list and everything else go on working.
    server.setFault(demo::DemoServer::Fault::ServerError, "getsaveddashboard");
    openTile("tile:wall");
    // Takes away the alerts of the expected failure, so that the last check sees only later ones.
    takeAlerts();
    EXPECT_EQ(badge(), "1");

    server.setFault(demo::DemoServer::Fault::Hold, "getsaveddashboard");
    // Without the dashboard on the server, the first retry fails again and the count stays at 1.
    // Once it is added back, the second retry succeeds and makes it 2, without bringing the viewer
    // back.
    server.data().removeDashboard("wall");
    retryAndLeave();
    ASSERT_TRUE(answer());
    EXPECT_EQ(shell->view()->num(), 1);
    EXPECT_EQ(badge(), "1");

    server.data().addDashboard(demo::Sketch("wall").dashboard());
    retryAndLeave();
    ASSERT_TRUE(answer());
    EXPECT_EQ(shell->view()->num(), 2);
    EXPECT_EQ(badge(), "2");
    EXPECT_FALSE(shell->view()->onViewer());
    EXPECT_THAT(takeAlerts(), testing::IsEmpty());
}
