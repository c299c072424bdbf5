/*
 * Exercises the viewer's tabs through direct calls on the application: moving between them,
 * closing them, fitting and zooming, periodic rotation and the shelf. A test opens sketched
 * dashboards, the last one opened being current, acts on the application and then reads back
 * title, scale, scroll or the emitted events. Time passes through clock.advance, so timers and
 * animations take their steps at chosen moments. The expected numbers follow from the 2560 x 1536
 * dashboard that openWide makes and the size given to the application.
 */
#include "viewer/ViewerTest.h"

#include "data/Json.h"
#include "diagram/proxies/MVRProxy.h"
#include "diagram/view/DiagramObject.h"
#include "diagram/view/DiagramView.h"
#include "layouts/algorithms/IProgressiveLayout.h"
#include "runtime/display/Stage.h"
#include "session/YxFlexLib.h"
#include "viewer/shelf/Shelf.h"
#include "widgets/GradientCanvas.h"

namespace yorvex {
namespace {

using demo::Sketch;
using support::IsNear;
using testing::ElementsAre;

class Tabs : public ViewerTest {
protected:
    // The returned tab belongs to the application, so the reference is good only until that tab is
    // removed. The single host symbol "a" gives the tab something to ask statuses for.
    DashboardTab& openWide(const QString& uid)
    {
        return open(Sketch(uid, {2560, 1536}).add("a", "Server", {0, 0, 50, 50}, Sketch::host("1")));
    }

    // Empty when the current tab failed to load, and also after the viewer was closed.
    QString title() const { return application->chrome()->dashboardname(); }

    // Clearing first means that the result holds just the events this one action caused, in their
    // order. Events that come later, from a timer, are not in it.
    QStringList run(const QString& action)
    {
        events.clear();
        application->handleToolbarEvent(action);
        return events;
    }
};

TEST_F(Tabs, SwipingGoesRoundAndPastAFailedTab)
{
    // With no tab open a swipe must do nothing.
    application->swipeSlide();
    openWide("first");
    open("missing");
    openWide("third");

    QStringList titles;
    // Starting at "third", the first "right" wraps to "first", and the failed tab in the middle
    // keeps its place with an empty title. "left" walks the same ring backwards, and "up" steps
    // forward as "right" does, from "third" to "first".
    for (const char* direction : {"right", "right", "right", "left", "left", "left", "up"}) {
        application->swipeSlide(direction);
        titles << title();
    }
    EXPECT_THAT(titles, ElementsAre("first", "", "third", "", "first", "third", "first"));

    // Without a direction the swipe goes forward, from "first" to the failed tab. Removing that
    // one makes "third" current and leaves "first" open.
    application->swipeSlide();
    application->removeDashboard();
    EXPECT_EQ(title(), "third");
    EXPECT_TRUE(application->setCurrentDashboard("first"));
}

TEST_F(Tabs, AClosedTabIsFreedAndNoLongerAskedAbout)
{
    const QString kept = openWide("kept").name();
    DashboardTab& closed = openWide("closed");
    // Weak references tell whether the objects were freed without keeping them alive. The
    // reference closed itself must not be used after the removal.
    const runtime::Weak<runtime::DisplayObject> view = &closed.view();
    const runtime::Weak<runtime::DisplayObject> symbol = closed.element("a");
    // As the window does for a while after the close.
    const std::shared_ptr<runtime::Stage> shownStage = closed.stage();

    application->removeDashboard();
    EXPECT_FALSE(view);
    EXPECT_FALSE(symbol);
    // The stage is still held here, so it has to be emptied by the close and not merely by its own
    // destruction.
    EXPECT_EQ(shownStage->numChildren(), 0);
    refresh();
    const data::Value request = data::parseJson(server.requests("getstatus").back().fields["jsonData"].toString());
    // Object ids are the tab's name and the element's id joined by "!", and the closed tab's
    // "closed" symbol must be missing from the list.
    EXPECT_EQ(request["oids"], data::Value::list({QString(kept + "!a")}));

    application->removeDashboard();
    // The second call finds no tab left and must be harmless.
    application->removeDashboard();
    clock.advance(100);
    EXPECT_EQ(application->num(), 0);
    EXPECT_FALSE(application->chrome()->showViewer());
}

TEST_F(Tabs, ClosingATabEndsTheLayoutThatWasAnimatingIt)
{
    Sketch sketch("moving", {2560, 1536});
    // The symbols are 50 wide but only 5 apart, so they overlap heavily and the layout has real
    // work to do.
    for (int index = 0; index < 16; ++index)
        sketch.add(QString::number(index), "Server", {100.0 + 5 * index, 100.0 + index % 3, 50, 50});
    // Links form a binary tree: symbol 5, for example, hangs from (5 - 1) / 2 = 2.
    for (int index = 1; index < 16; ++index)
        sketch.link("l" + QString::number(index), QString::number((index - 1) / 2), QString::number(index));
    DashboardTab& tab = open(sketch);
    clock.advance(3000);
    // Opening must have come to rest, or the check for pending work at the end could not be put
    // down to the layout.
    ASSERT_FALSE(clock.hasPendingWork());

    // The links turn straight first; the layout takes its steps from then on.
    tab.proxy().exportGraph(dravlo::diagram::layouts::LayoutType::ANIMATED_FORCEDIRECTED_LAYOUT);
    clock.advance(205);
    // Sharing the graph keeps it and its layout readable after the tab has gone.
    const auto graph = dravlo::diagram::layouts::shared(*tab.proxy().graph());
    ASSERT_TRUE(graph->layout()->asProgressive()->isRunning());
    application->removeDashboard();
    clock.advance(20);
    EXPECT_FALSE(graph->layout()->asProgressive()->isRunning());
    clock.advance(2000);
    EXPECT_FALSE(clock.hasPendingWork());
}

TEST_F(Tabs, FitZoomAndPan)
{
    application->setSize({2048, 1536});
    const TabViewport& viewport = openWide("wide").viewport();
    // The smaller ratio wins: 2048 / 2560 = 0.8 against 1536 / 1536 = 1. The drawing is then
    // 1228.8 high, which leaves (1536 - 1228.8) / 2 = 153.6 above it.
    EXPECT_DOUBLE_EQ(viewport.scale(), 0.8);
    EXPECT_THAT(application->getScroll(), IsNear(QPointF(0, 153.6)));

    application->setSize({1280, 1536});
    EXPECT_DOUBLE_EQ(viewport.scale(), 0.5);

    EXPECT_THAT(run("ToggleScale"), ElementsAre("dashboardToggleScale"));
    EXPECT_EQ(viewport.scale(), 1);
    EXPECT_EQ(application->getScroll(), QPointF(0, 0));

    application->setScroll(-5000, 30);
    application->setSize({2048, 1536});
    // Once the user has chosen a scale and a scroll, a new size no longer refits the drawing.
    EXPECT_EQ(application->getScroll(), QPointF(-5000, 30));
    application->setScale(0.5);
    // Setting a scale centres again: (2048 - 1280) / 2 and (1536 - 768) / 2 are both 384.
    EXPECT_EQ(application->getScroll(), QPointF(384, 384));

    application->setScale(9, true);
    // Relative changes are held within 0.1 and 4, however large the step.
    EXPECT_EQ(viewport.scale(), 4);
    application->setScale(-9, true);
    EXPECT_EQ(viewport.scale(), 0.1);

    // Each dashboard opens fitted, whatever was done to the one before.
    EXPECT_DOUBLE_EQ(openWide("second").viewport().scale(), 0.8);
    EXPECT_DOUBLE_EQ(openWide("third").viewport().scale(), 0.8);
}

TEST_F(Tabs, AModuleIsFittedIntoItsBox)
{
    application->setModuleSize({640, 640});
    EXPECT_EQ(openWide("padded").viewport().scale(), 0.25);
    // 640 / 2560 = 0.25 makes the drawing 384 high, so (640 - 384) / 2 = 128 remains above it.
    // With the second argument true, as below, it stays at the top.
    EXPECT_EQ(application->getScroll(), QPointF(0, 128));

    application->setModuleSize({640, 640}, true);
    openWide("bare");
    EXPECT_EQ(application->getScroll(), QPointF(0, 0));
}

TEST_F(Tabs, TheEditorsZoomsAndCentring)
{
    DashboardTab& tab = openWide("wide");
    TabViewport& viewport = tab.viewport();
    viewport.handleZoom(1);
    viewport.handleZoom(2);
    EXPECT_DOUBLE_EQ(viewport.scale(), 1.2);

    const QPointF finger(300, 200);
    const QPointF held = tab.canvas().globalToLocal(finger);
    for (const double factor : {2.0, 3.0, 0.1})
        viewport.handleGestureZoom(finger, factor, factor);
    // The result is 1.2 * 2.0 = 2.4, so the factors 3.0 and 0.1 together leave no trace in the
    // scale. The point under the finger must stay put through all three.
    EXPECT_DOUBLE_EQ(viewport.scale(), 2.4);
    EXPECT_THAT(tab.canvas().localToGlobal(held), IsNear(finger));

    tab.setDiagramSize(1020, 600);
    viewport.handleZoom(1);
    viewport.handleWorkareaResize();
    EXPECT_EQ(viewport.getScroll(), QPointF(10, 84));
}

TEST_F(Tabs, PeriodicRefreshRotatesTheTabsUntilTheViewerCloses)
{
    openWide("first");
    openWide("second");
    const ViewerChrome& chrome = *application->chrome();
    EXPECT_THAT(run("Shelf"), ElementsAre("dashboardShelf"));

    // Starting the rotation first leaves the shelf, which is why dashboardScreen comes before the
    // toggle's own event. While it runs, "Screen" gives no event at all.
    EXPECT_THAT(run("ToggleUpdate"), ElementsAre("dashboardScreen", "dashboardToggleUpdate"));
    EXPECT_FALSE(chrome.shelfVisible());
    EXPECT_THAT(run("Screen"), ElementsAre());
    clock.advance(10'000);
    EXPECT_EQ(title(), "first");

    EXPECT_THAT(run("Close"), ElementsAre("dashboardClose"));
    EXPECT_FALSE(chrome.dashboardrefresh());
    EXPECT_THAT(run("Screen"), ElementsAre("dashboardScreen"));
    // A name the toolbar does not know is still passed on with the "dashboard" prefix.
    EXPECT_THAT(run("Anything"), ElementsAre("dashboardAnything"));
    clock.advance(60'000);
    // Closing the viewer stops rotation and requests but keeps both tabs; just the title is
    // emptied.
    EXPECT_EQ(title(), "");
    EXPECT_EQ(application->statusRefresh().pendingRequests(), 0);
    EXPECT_EQ(application->num(), 2);
}

TEST_F(Tabs, AShelfTileCountsOnlyWhileTheShelfShows)
{
    const QString first = openWide("first").name();
    openWide("second");
    application->flow_clickHandler(first, true);
    EXPECT_EQ(title(), "second");

    run("Shelf");
    // The second argument decides whether the shelf closes: false only makes the tab current, true
    // also leaves the shelf.
    application->flow_clickHandler(first, false);
    EXPECT_EQ(title(), "first");
    EXPECT_TRUE(application->chrome()->shelfVisible());
    application->flow_clickHandler(first, true);
    EXPECT_FALSE(application->chrome()->shelfVisible());
}

TEST_F(Tabs, AShelfTileShowsTheWholeDashboardAtAnyZoom)
{
    openWide("zoomed");
    run("Shelf");
    Shelf& shelf = *application->shelf();
    // Reads the tile anew on each call, since genCoverFlowData may have replaced the items in
    // between.
    const auto tile = [&] { return shelf.items().at(0).toMap()["bd"].value<QImage>(); };
    const QImage fitted = tile();
    ASSERT_FALSE(fitted.isNull());

    // Zoomed in, the drawing is far larger than any picture, but its tile stays the same.
    application->setScale(4);
    shelf.genCoverFlowData();
    EXPECT_EQ(support::countDifferences(tile(), fitted), 0);
}

} // namespace
} // namespace yorvex
