/*
 * Operates the viewer through its real QML window, sending mouse, wheel, touch and key events and
 * checking what the screen shows as well as the application's state. Host symbols filled with a
 * status colour make a dashboard recognisable in a grabbed picture, so colour tells which tab is
 * visible. Two kinds of time are in play: clock.advance moves the viewer's timers, while waitUntil
 * waits for things such as QML transitions to finish. Gestures are observed as signals of the
 * application, recorded by QSignalSpy.
 */
#include "viewer/ViewerTest.h"

#include "data/Json.h"
#include "diagram/view/DiagramObject.h"
#include "runtime/input/MouseEvent.h"
#include "runtime/input/Pointer.h"
#include "support/QuickItems.h"
#include "theme/StartUp.h"
#include "viewer/StatusColors.h"
#include "viewer/export/ImageExport.h"
#include "widgets/WebLinks.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace yorvex {
namespace {

using demo::Sketch;
using support::waitUntil;
using testing::ElementsAre;

// Serves both as a symbol's bounds in the dashboard and as the window region searched for colour,
// so the two must coincide: the dashboard has to show unscaled and unshifted where comesToShow is
// used.
constexpr QRect box(100, 200, 200, 200);
// Lies outside box, which ends at x 299 and y 399, so a press here does not meet the symbol.
constexpr QPoint emptyPlace(700, 500);

/// The viewer in the stand-alone program's window, worked with pointer, fingers and keys.
class ViewerScreen : public ViewerTest {
protected:
    // The application comes from the base class and so exists before the window that is bound to
    // it. Waiting for the window to become active matters for the tests that send keys, which need
    // the focus.
    ViewerScreen()
        : themed(QUrl("qrc:/qml/viewer/StandAloneWindow.qml"),
                 {{"application", QVariant::fromValue(application.get())}})
    {
        support::failOnQmlWarnings(window);
        window.resize(1024, 768);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    DashboardTab& openHost(const QString& uid, int status)
    {
        // The status is set before opening, so that the first status reply already carries it. The
        // uid names both the dashboard and its host, which keeps hosts of different tabs apart.
        server.data().setStatus(YxFlexLib::HOST, uid, status);
        return open(Sketch(uid).add("a", "Rectangle", box, Sketch::host(uid)));
    }

    /// Waits out any transition.
    bool comesToShow(QRgb color)
    {
        // The box has 200 * 200 = 40,000 pixels; the threshold leaves up to about 1,000 for edges
        // and anything drawn over the colour.
        return waitUntil([&] { return countTinted(window.grabWindow(), color, box) > 39'000; });
    }

    void turnWheel(QPoint position, int notches)
    {
        // Qt reports wheel angles in eighths of a degree, and 120 of them make one notch of 15
        // degrees. Negative notches turn the other way.
        QWheelEvent wheel(position, position, {}, {0, 120 * notches}, {}, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &wheel);
    }

    QQuickItem* find(const QString& name) const { return support::findItem(window.contentItem(), name); }
    void tap(const QString& name) { support::tapItem(window, name); }
    void tap(QPoint point) { QTest::mouseClick(&window, Qt::LeftButton, {}, point); }

    // Moves in two steps, as a real drag passes through points in between: by (200, 30) goes over
    // (100, 15) to (200, 30), where it is released.
    void drag(QPoint from, QPoint by)
    {
        QTest::mousePress(&window, Qt::LeftButton, {}, from);
        for (const double share : {0.5, 1.0})
            QTest::mouseMove(&window, from + by * share);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, from + by);
    }

    // Must be declared before window, which is a reference taken from it.
    ThemedWindow themed;
    QQuickWindow& window = themed.window();
};

// Adds up the steps, so a test can check the whole distance without depending on how many signals
// a drag was split into.
QPointF total(const QSignalSpy& pans)
{
    QPointF sum;
    for (const QVariantList& pan : pans)
        sum += QPointF(pan[0].toDouble(), pan[1].toDouble());
    return sum;
}

TEST_F(ViewerScreen, TheToolbarWorksTheTabs)
{
    EXPECT_TRUE(find("nocontent"));
    openHost("green", YxFlexLib::OK);
    openHost("red", YxFlexLib::CRITICAL);
    EXPECT_TRUE(comesToShow(criticalColor));
    EXPECT_EQ(find("title")->property("text"), "red");
    events.clear();

    tap("refreshbutton");
    EXPECT_TRUE(find("loadingPopUp"));
    awaitStatuses();
    EXPECT_EQ(application->num(), 2);

    // The shelf button in the middle is pressed while the rotation runs and must have no effect,
    // which is why dashboardShelf appears once in the events below.
    for (const char* button :
         {"shelfbutton", "screenbutton", "playbutton", "shelfbutton", "pausebutton", "closebutton"})
        tap(button);
    EXPECT_TRUE(comesToShow(okColor));
    // The close button removes a tab without an event of its own; the single dashboardClose comes
    // from the back button.
    tap("closebutton");
    tap("backbutton");
    // The play button accounts for the second dashboardScreen and the first dashboardToggleUpdate,
    // the pause button for the other toggle.
    EXPECT_THAT(events, ElementsAre("dashboardUpdate", "dashboardShelf", "dashboardScreen", "dashboardScreen",
                                    "dashboardToggleUpdate", "dashboardToggleUpdate", "dashboardClose"));
    clock.advance(100);
    EXPECT_TRUE(find("nocontent"));
}

TEST_F(ViewerScreen, EveryWaitCanBeEndedAndLeavesTheTabsAsTheyWere)
{
    openHost("green", YxFlexLib::OK);
    openHost("red", YxFlexLib::CRITICAL);
    // From here on the server receives requests but keeps its replies back, so each wait lasts
    // until the user ends it.
    server.setFault(demo::DemoServer::Fault::Hold);
    const auto hangingRefresh = [&] {
        tap("refreshbutton");
        EXPECT_TRUE(waitUntil([&] { return !server.requests("getstatus").empty(); }));
        // Forgetting the request lets the next round wait for a new one instead of finding this
        // one.
        server.clearRequests();
        EXPECT_TRUE(find("loadingPopUp"));
    };
    // A wait has ended properly when the popup is gone, no request is pending, both tabs are there
    // and the red one is on screen again.
    const auto waitIsOver = [&] {
        return !find("loadingPopUp") && application->statusRefresh().pendingRequests() == 0
               && application->tabs()->count() == 2 && comesToShow(criticalColor);
    };

    hangingRefresh();
    support::keepPicture(window.grabWindow(), "waiting");
    tap("loadingCancel");
    EXPECT_TRUE(waitIsOver());

    hangingRefresh();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(waitIsOver());

    application->loadRemoteDashboad("slow");
    clock.advanceFrames();
    EXPECT_TRUE(waitUntil([&] { return !server.requests("getsaveddashboard").empty(); }));
    // The tab of a loading dashboard exists at once, so cancelling has to take it away again to
    // get back to two.
    EXPECT_EQ(application->tabs()->count(), 3);
    tap("loadingCancel");
    EXPECT_TRUE(waitIsOver());

    // The toolbar stays within reach: back ends the wait, and close acts at once.
    hangingRefresh();
    tap("backbutton");
    EXPECT_TRUE(waitIsOver());
    hangingRefresh();
    tap("closebutton");
    // Unlike back, close does not merely end the wait: it removes the current tab while the
    // refresh is still hanging.
    EXPECT_EQ(application->tabs()->count(), 1);

    server.setFault(demo::DemoServer::Fault::None);
    // The late replies belong to waits that were given up, so they must pass without an alert.
    server.releaseHeldReplies();
    EXPECT_TRUE(waitUntil([&] { return application->statusRefresh().pendingRequests() == 0; }));
    EXPECT_TRUE(takeAlerts().isEmpty());
}

TEST_F(ViewerScreen, ATapCollapsesTheToolbarAndADoubleTapTogglesTheScale)
{
    const TabViewport& viewport = open(Sketch("large", {2048, 1536})).viewport();
    tap(emptyPlace);
    ASSERT_TRUE(waitUntil([&] { return !find("mainControlBar"); }));
    EXPECT_EQ(viewport.scale(), 0.5);
    // The test does not step its clock past the double-click time between the taps, so this one
    // completes a double tap. The scale goes from the fitted 1024 / 2048 = 0.5 to 1.
    tap(emptyPlace);
    EXPECT_EQ(viewport.scale(), 1);

    tap("mainControlBarContainer");
    EXPECT_TRUE(application->chrome()->toggleOptionsBarIsOpen());
}

TEST_F(ViewerScreen, ADoubleClickAnywhereOnASymbolOpensItsLinkAndLeavesTheScaleAlone)
{
    application->elementActions().setNavigation(true);
    QStringList opened;
    setBrowser([&](const QUrl& url) { opened << url.path(); });
    // Without a status the lower part of the symbol is covered by its no-data caption.
    constexpr QPoint lowerPart(512, 600);
    // The first object carries a status and the second has none, so the same place is clicked
    // without and with the caption over it.
    for (const char* object : {R"({"host_name": "db", "current_state": "0"})", R"({"host_name": "db"})"}) {
        SCOPED_TRACE(object);
        opened.clear();
        server.data().setObject(YxFlexLib::HOST, "7", data::parseJson(object));
        const TabViewport& viewport =
            open(Sketch("large", {2048, 1536}).add("a", "Rectangle", {0, 0, 2048, 1536}, Sketch::host("7"))).viewport();
        ASSERT_EQ(viewport.scale(), 0.5);

        QTest::mouseDClick(&window, Qt::LeftButton, {}, lowerPart);
        // Exactly one page opens, although a double click consists of two presses.
        EXPECT_EQ(opened.size(), 1);
        EXPECT_EQ(viewport.scale(), 0.5);
        // Separates the passes; otherwise the next click could be counted together with this one.
        clock.advance(runtime::Pointer::doubleClickTime + 1);
    }
    // The handler refers to the local list, so it is taken out before that list goes out of scope.
    setBrowser({});
}

TEST_F(ViewerScreen, ATapThatAChartTakesLeavesTheToolbarAlone)
{
    server.data().setObject(YxFlexLib::APPDATA, "9", data::parseJson(R"(
        {"metrics": {"1": {"metric": "web-02", "value": 5}, "2": {"metric": "web-01", "value": 5}}})"));
    open(Sketch("pie").add("pie", "base", box, Sketch::widget("org.yorvex.charts.YxPieChart", data::parseJson(R"(
        {"objectType": 5, "selectedItem": "9", "metric": "all"})"))));
    clock.advanceFrames(2);

    tap(box.center() + QPoint(-30, 0));
    // Lets the double-click time run out, so that the tap on the empty place counts as a single
    // one and collapses the toolbar.
    clock.advance(runtime::Pointer::doubleClickTime + 1);
    EXPECT_TRUE(application->chrome()->toggleOptionsBarIsOpen());
    tap(emptyPlace);
    EXPECT_FALSE(application->chrome()->toggleOptionsBarIsOpen());
}

TEST_F(ViewerScreen, MouseAndKeysGiveGesturesUnlessAWidgetTakesThePress)
{
    DashboardTab& tab = openHost("green", YxFlexLib::OK);
    QSignalSpy pans(application.get(), &viewer::gesturePan);
    QSignalSpy zooms(application.get(), &viewer::gestureZoom);
    QSignalSpy swipes(application.get(), &viewer::gestureSwipe);

    drag(box.center(), {200, 30});
    EXPECT_EQ(total(pans), QPointF(200, 30));
    // A drag is not a tap, so the toolbar must stay open.
    EXPECT_TRUE(application->chrome()->toggleOptionsBarIsOpen());

    // Cancelling the press is how a widget claims it. The second drag then adds nothing, and the
    // total stays at that of the first.
    tab.element("a")->addEventListener(runtime::MouseEvent::MOUSE_DOWN, &clock,
                                       [](runtime::MouseEvent& press) { press.preventDefault(); });
    drag(box.center(), {200, 30});
    EXPECT_EQ(total(pans), QPointF(200, 30));

    turnWheel(emptyPlace, 1);
    // The wheel zooms the viewport directly, without going through the gesture signal.
    EXPECT_TRUE(zooms.isEmpty());
    EXPECT_GT(tab.viewport().scale(), 1);

    QTest::keyClick(&window, Qt::Key_Right);
    QTest::keyClick(&window, Qt::Key_Left);
    // The arrow keys count as flicks in the opposite direction: Right gives -1, like a finger
    // moving left, and so brings the next tab.
    EXPECT_THAT(swipes, ElementsAre(QVariantList{-1, 0}, QVariantList{1, 0}));
}

TEST_F(ViewerScreen, TheWheelZoomsInNoticeableStepsAboutThePointerAndKeepsThePan)
{
    TabViewport& viewport = open(Sketch("large", {2048, 1536})).viewport();
    application->setScale(1);
    application->setScroll(-300, -200);
    const QPoint pointer(600, 400);
    // Converts the pointer's place into dashboard coordinates. At scale 1 and scroll (-300, -200)
    // it is (900, 600); after one notch, at 1.1, the scroll has to be (-390, -260) to keep that
    // point there.
    const auto underPointer = [&] { return (QPointF(pointer) - viewport.getScroll()) / viewport.scale(); };
    const QPointF held = underPointer();

    for (const int notches : {1, 2, -1}) {
        const double before = viewport.scale();
        turnWheel(pointer, notches);
        // Notches multiply: two in one event give 1.1 * 1.1 = 1.21, and one back divides by 1.1.
        EXPECT_NEAR(viewport.scale() / before, std::pow(1.1, notches), 1e-9) << notches;
        EXPECT_NEAR(underPointer().x(), held.x(), 1e-6);
        EXPECT_NEAR(underPointer().y(), held.y(), 1e-6);
    }
    // Forty notches would enlarge about 45 times, far beyond the limit, so the scale must stop
    // exactly at the maximum.
    for (int turn = 0; turn < 40; ++turn)
        turnWheel(pointer, 1);
    EXPECT_EQ(viewport.scale(), TabViewport::maximumScale);
}

TEST_F(ViewerScreen, FingersFlickAndPinch)
{
    openHost("green", YxFlexLib::OK);
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice* const screen = device.get();
    QSignalSpy pans(application.get(), &viewer::gesturePan);
    QSignalSpy zooms(application.get(), &viewer::gestureZoom);
    QSignalSpy swipes(application.get(), &viewer::gestureSwipe);

    QTest::touchEvent(&window, screen).press(0, emptyPlace);
    for (const int way : {100, 200}) {
        QTest::touchEvent(&window, screen).move(0, emptyPlace - QPoint(way, 5));
        // Qt Quick may hold touch moves back and merge them until the next frame. Rendering one
        // after each move gets every step delivered.
        window.grabWindow();
    }
    QTest::touchEvent(&window, screen).release(0, emptyPlace - QPoint(200, 5));
    EXPECT_THAT(swipes, ElementsAre(QVariantList{-1, 0}));
    // The finger travelled 200 pixels, yet a flick must leave the drawing where it was.
    EXPECT_EQ(total(pans), QPointF());

    // The two fingers lie symmetrically about the empty place: a spread of 40 puts them at x 660
    // and 740.
    const auto fingers = [&](int spread) {
        return std::pair(emptyPlace - QPoint(spread, 0), emptyPlace + QPoint(spread, 0));
    };
    QTest::touchEvent(&window, screen).press(0, fingers(40).first).press(1, fingers(40).second);
    for (int spread = 60; spread <= 160; spread += 10) {
        QTest::touchEvent(&window, screen).move(0, fingers(spread).first).move(1, fingers(spread).second);
        window.grabWindow();
    }
    QTest::touchEvent(&window, screen).release(0, fingers(160).first).release(1, fingers(160).second);
    ASSERT_GE(zooms.size(), 3);
    // The fingers only move apart, so no step may shrink the drawing. The swipe count below stays
    // at the earlier flick's, since a pinch must not be taken for one.
    for (const QVariantList& zoom : zooms)
        EXPECT_GE(zoom[0].toDouble(), 1);
    EXPECT_EQ(swipes.size(), 1);
}

TEST_F(ViewerScreen, TheSlideshowDialogStartsTheRotation)
{
    openHost("green", YxFlexLib::OK);
    openHost("red", YxFlexLib::CRITICAL);
    TabRotation& rotation = application->rotation();

    application->slideShowPopUp();
    tap("slideshowClose");
    EXPECT_FALSE(rotation.running());
    // Closing the dialog without OK leaves the rotation's settings at their defaults.
    EXPECT_EQ(rotation.slideshowdata(), data::Value::map({{"slideshowEffect", "fadeEffect"}}));

    application->slideShowPopUp();
    find("slideshowIntervalSelect")->setProperty("value", 2);
    support::keepPicture(window.grabWindow(), "slideshow-dialog");
    tap("slideshowOk");
    clock.advance(5000);
    // With two tabs, only an odd number of steps leads from the red one to the green one.
    EXPECT_TRUE(comesToShow(okColor));

    // While the rotation runs, the same call stops it instead of showing the dialog.
    application->slideShowPopUp();
    EXPECT_FALSE(find("slideshow"));
    EXPECT_FALSE(rotation.running());
}

TEST_F(ViewerScreen, EveryTransitionLeadsFromOnePictureToTheOtherInItsOwnWay)
{
    openHost("green", YxFlexLib::OK);
    openHost("red", YxFlexLib::CRITICAL);
    application->chrome()->toggleOptionsBar("close");
    // Toolbar and running transition must both be gone, as either would disturb the pixel
    // comparisons below.
    ASSERT_TRUE(comesToShow(criticalColor)
                && waitUntil([&] { return !find("mainControlBar") && !find("transition"); }));

    std::vector<QImage> middles;
    // Each pass leaves the other tab showing, so the effects run alternately from red to green and
    // back.
    for (const char* effect : {"Slide", "fadeEffect", "FadeZoom", "flip3D", "GridEffect", "gridzoom", "ListEffect",
                               "PIXELATE", "Squash", "cover-flow"}) {
        SCOPED_TRACE(effect);
        const QImage before = window.grabWindow();
        application->tabs()->setEffect(effect);
        application->swipeSlide();
        QQuickItem* transition = find("transition");
        ASSERT_TRUE(transition);
        // Sets the progress by hand, so a picture can be taken at an exact point of the
        // transition.
        const auto at = [&](double progress) {
            transition->setProperty("progress", progress);
            return window.grabWindow();
        };

        // At the start the transition must look exactly like the window before it, or the change
        // would begin with a jump.
        EXPECT_EQ(support::countDifferences(at(0), before), 0);
        const QImage middle = at(0.4);
        support::keepPicture(middle, QString("transition-") + effect);
        // Compared with the middles of all earlier effects, so two names that draw the same thing
        // are noticed.
        for (const QImage& other : middles)
            EXPECT_GT(support::countDifferences(middle, other), 1000);
        middles.push_back(middle);

        const QImage last = at(1);
        // Ends the playback at once. The last picture had to be taken before, while the transition
        // item still existed, and must match the plain tab that now shows.
        QMetaObject::invokeMethod(transition->findChild<QObject*>("playback"), "complete");
        EXPECT_FALSE(find("transition"));
        EXPECT_EQ(support::countDifferences(last, window.grabWindow()), 0);
    }
}

TEST_F(ViewerScreen, TheShelfShowsTheDashboardsAndATapOpensOne)
{
    openHost("green", YxFlexLib::OK);
    open("missing");
    // The server's word on it, which the user dismisses as usual.
    ASSERT_TRUE(find("alertOk"));
    QTest::keyClick(&window, Qt::Key_Return);
    openHost("red", YxFlexLib::CRITICAL);
    openHost("third", YxFlexLib::OK);
    application->setCurrentDashboard("red");
    const Shelf& shelf = *application->shelf();
    // The shelf fills its items when it is opened, not while it is hidden.
    EXPECT_TRUE(shelf.items().isEmpty());

    tap("shelfbutton");
    // Four tabs are open, but the one that failed to load gets no tile. Red is therefore at index
    // 1.
    ASSERT_EQ(shelf.items().size(), 3);
    EXPECT_EQ(shelf.focusIndex(), 1);
    const auto snapshot = [&](int index) { return shelf.items()[index].toMap()["bd"].value<QImage>(); };
    EXPECT_GT(countTinted(snapshot(0), okColor), 9000);
    // The position runs after the focus as an animation, so the picture is taken when it has
    // arrived.
    ASSERT_TRUE(waitUntil([&] { return find("flow")->property("position") == 1; }));
    support::keepPicture(window.grabWindow(), "shelf");
    EXPECT_GT(countTinted(window.grabWindow(), criticalColor), 9000);

    server.data().setStatus(YxFlexLib::HOST, "third", YxFlexLib::CRITICAL);
    refresh();
    // A refresh renews the tiles of tabs that are not current too, here the third.
    EXPECT_GT(countTinted(snapshot(2), criticalColor), 9000);

    QTest::keyClick(&window, Qt::Key_Left);
    // The current tab changes with the key press itself; the flow moves there afterwards.
    EXPECT_EQ(application->chrome()->dashboardname(), "green");
    ASSERT_TRUE(waitUntil([&] { return find("flow")->property("position") == 0; }));
    // Dragging left by 260 brings the next tile, from green to red, and goes no further.
    drag({700, 400}, {-260, 0});
    EXPECT_EQ(application->chrome()->dashboardname(), "red");

    ASSERT_TRUE(waitUntil([&] { return find("flow")->property("position") == 1; }));
    // Green is beside the focused tile at this point, and a single tap is still enough to open it
    // and leave the shelf.
    tap("shelfTile:green");
    EXPECT_FALSE(find("flow"));
    EXPECT_EQ(application->chrome()->dashboardname(), "green");
    EXPECT_TRUE(comesToShow(okColor));
}

TEST_F(ViewerScreen, SavingAPictureOpensTheFileDialog)
{
    exportImage(openHost("green", YxFlexLib::OK));

    // The dialog is looked up among the QObject children because find returns visual items only.
    const QObject* dialog = find("viewerScreen")->findChild<QObject*>("saveDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(dialog->property("selectedFile").toUrl().fileName(), "capture.png");
    support::keepPicture(window.grabWindow(), "save-dialog");
}

TEST_F(ViewerScreen, TheInformationDialogShowsItsTextAsItIs)
{
    Q_EMIT application->chrome()->moreInfoRequested("<b>Disk</b> is 93 % full");
    ASSERT_TRUE(find("moreInfoText"));
    // The tags and the percent sign must arrive unchanged, neither removed nor escaped.
    EXPECT_EQ(find("moreInfoText")->property("text"), "<b>Disk</b> is 93 % full");
    support::keepPicture(window.grabWindow(), "information-dialog");
    tap("moreInfoClose");
    EXPECT_FALSE(find("moreInfo"));
}

} // namespace
} // namespace yorvex
