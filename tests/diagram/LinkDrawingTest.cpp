/*
 * Draws links between symbols by simulated clicks, drags and key presses, then compares the
 * recorded event names, the link's path and the state left behind. The fixture sets up a drawing
 * with the symbols a, b and inert, and the tests act on it through stage coordinates that are
 * mapped for the zoom under test. An attempt reports "running" first and then either "completed"
 * or "aborted", so the order of the event list is itself part of what is tested.
 */
#include "EditingFixture.h"

#include "diagram/actions/DragLinkAction.h"
#include "diagram/model/DiagramModel.h"
#include "diagram/model/ISpriteProxy.h"

namespace dravlo::diagram {
namespace {

/// Answers no to one question.
class RefusingProxy final : public ISpriteProxy {
public:
    explicit RefusingProxy(const QString& refused) : m_refused(refused) {}
    // Each answer compares against its own word, so a string other than these four refuses
    // nothing.
    bool allowLinkAction(IDiagramElement*) override { return m_refused != "start"; }
    bool acceptLinkSource(IDiagramElement*, IDiagramElement*) override { return m_refused != "source"; }
    bool acceptLinkTarget(IDiagramElement*, IDiagramElement*) override { return m_refused != "target"; }
    bool preAcceptLinkTarget(const QString&, const QString&, IDiagramElement*) override { return m_refused != "new"; }

private:
    // Held by reference, so a test can change the refused question after the proxy exists. The
    // string must therefore outlive every proxy made with it.
    const QString& m_refused;
};

class LinkDrawingTest : public EditingFixture {
protected:
    LinkDrawingTest()
    {
        SVGAssetLibrary::load(data::parseXml(support::readFixture("diagram/fixtures/assorted.svg")));
        place("a", {40, 40});
        place("b", {380, 280});
        place("inert", {380, 40}, "inert");
        // Recording starts after the three symbols are placed, so their creation is missing from
        // the lists that the tests compare.
        record({DiagramEvent::ELEMENT_CREATED, DiagramEvent::ELEMENT_REMOVED});
        recordActions();
    }

    /// What the link bar does when one of its icons is dragged.
    void startDragLink(const QString& symbol)
    {
        // The button stays down on return, so a test that carries the drag through has to release
        // it. The link still starts at a, at (60, 60), and not at this point.
        stage->pointer().press(onStage({100, 200}));
        view->actionsmanager()->triggerAction(DragLinkAction::ID, find("a"), nullptr, {symbol});
    }
    bool showsCursor() const { return stage->cursorManager().currentCursor().has_value(); }
};

INSTANTIATE_TEST_SUITE_P(Zoom, LinkDrawingTest, zooms());

TEST_P(LinkDrawingTest, EachClickTurnsAnOrthogonalLink)
{
    tap({60, 60});
    tap({200, 90});
    hover({230, 295});
    keepPicture("link-drawing");
    EXPECT_GT(support::countPixels(picture(), 0xFFCCCCCC, 30), 100);
    tap({230, 295});
    tap({400, 305});

    EXPECT_EQ(events, QStringList({"running", "elementCreated link", "completed"}));
    // Each click settles one direction: the second gives x = 200, the third y = 295. The last, on
    // b, adds the run across to x = 400 and the final piece down to y = 305.
    EXPECT_THAT(view->getLinks(),
                testing::ElementsAre(runsThrough({{60, 60}, {200, 60}, {200, 295}, {400, 295}, {400, 305}})));
    EXPECT_EQ(view->getLinks().at(0)->targetobject(), find("b"));
    EXPECT_TRUE(isIdle());
    EXPECT_TRUE(view->getSelectedObjects().empty());
}

TEST_P(LinkDrawingTest, AFreeLinkRunsThroughTheClicks)
{
    view->setDefaultlinktype({.behaviour = DiagramLinkType::FREE_BEHAVIOUR});
    for (const QPointF point : Path{{60, 60}, {200, 250}, {400, 300}})
        tap(point);
    // The clicked points are the whole path, with no corners put in between.
    EXPECT_THAT(view->getLinks(), testing::ElementsAre(runsThrough({{60, 60}, {200, 250}, {400, 300}})));
}

TEST_P(LinkDrawingTest, ARefusedTargetOrEscapeLeavesNothingBehind)
{
    tap({60, 60});
    tap({400, 60});
    EXPECT_TRUE(isIdle());

    tap({60, 60});
    tap({200, 90});
    EXPECT_TRUE(showsCursor());
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(events, QStringList({"running", "aborted", "running", "aborted"}));
    EXPECT_TRUE(isIdle());
    EXPECT_FALSE(showsCursor());
    EXPECT_TRUE(find("a")->anchors().empty());
}

TEST_P(LinkDrawingTest, TheModelMayRefuseEitherEndOrANewSymbol)
{
    static QString refused;
    // Being static, the string can be used by the lambda without a capture and outlives the
    // proxies that refer to it.
    DiagramModel::registerProxyClass("Refusing", [](DiagramView*) { return std::make_unique<RefusingProxy>(refused); });
    view->setModel(std::make_shared<DiagramModel>(
        data::parseXml("<mappings><sprite id='box' proxyclass='Refusing'/></mappings>")));

    for (const char* question : {"source", "target", "start"}) {
        refused = question;
        tap({60, 60});
        tap({400, 300});
        // Only the first two events count, because after an early refusal the second click may set
        // off events of its own.
        EXPECT_EQ(events.mid(0, 2), QStringList({"running", "aborted"})) << question;
        events.clear();
    }
    refused = "new";
    startDragLink("pin");
    EXPECT_EQ(events, QStringList({"running", "aborted"}));
    EXPECT_TRUE(view->getLinks().empty());
}

TEST_P(LinkDrawingTest, TheLinkModeDecidesWhereALinkStarts)
{
    view->setLinkMode(DiagramView::NO_LINK_MODE);
    tap({60, 60});
    EXPECT_TRUE(find("a")->selected());

    view->setLinkMode(DiagramView::LIB_LINK_MODE);
    view->setDropenabled(false);
    tap({60, 60});
    view->setDropenabled(true);
    tap({400, 60});
    // Neither click began a link: the one on a while dropping was disabled, nor the one on inert
    // with it enabled. In the manual mode below, inert does serve as a source.
    EXPECT_TRUE(events.isEmpty());

    view->setLinkMode(DiagramView::MANUAL_LINK_MODE);
    EXPECT_TRUE(showsCursor());
    tap({400, 60});
    tap({400, 300});
    EXPECT_EQ(namesOf(Objects{view->getLinks().at(0)->sourceobject()}), QStringList{"inert"});
}

TEST_P(LinkDrawingTest, MembersOfOneGroupCannotBeLinkedAndASourceMayVanish)
{
    addGroup("group", {find("a"), find("b")});
    tap({60, 60});
    tap({400, 300});
    EXPECT_EQ(events.last(), "aborted");

    tap({60, 60});
    view->removeObject(find<DiagramGroup>("group"));
    // The group is removed while a link from a is under way, so the move and the click that follow
    // must cope with that.
    hover({200, 200});
    tap({400, 60});
    EXPECT_TRUE(isIdle());
}

TEST_P(LinkDrawingTest, ASourceThatLeavesTheDrawingEndsTheLink)
{
    tap({60, 60});
    tap({200, 90});
    view->removeObject(find("a"));
    // The removal alone ends the link, with no further pointer input.
    EXPECT_EQ(events, QStringList({"running", "elementRemoved a", "aborted"}));
    EXPECT_TRUE(isIdle());

    // Taken away without a word, it is missed at the next click, which then is an ordinary click on empty ground.
    place("c", {40, 40});
    tap({60, 60});
    view->removeObject(find("c"), true);
    tap({200, 90});
    EXPECT_TRUE(isIdle());
    // The first three events belong to the part above. There is no "elementRemoved c", as the
    // removal was silent, and no second "running", as the last click started nothing.
    EXPECT_EQ(events.mid(3), QStringList({"elementCreated c", "running", "aborted"}));
}

TEST_P(LinkDrawingTest, ADraggedOutSymbolIsAnnouncedAndLetGoAtTheRelease)
{
    startDragLink("pin");
    hover({150, 220});
    hover({200, 240});
    stage->pointer().release(onStage({200, 240}));
    // A move after the release must not shift anything: the link still ends at (200, 240).
    hover({300, 100});

    EXPECT_EQ(events, QStringList({"running", "elementCreated sprite", "elementCreated link", "completed"}));
    const DiagramLink* link = view->getLinks().at(0);
    EXPECT_THAT(link, runsThrough({{60, 60}, {200, 60}, {200, 240}}));
    EXPECT_EQ(link->targetobject()->parent(), lane()->spriteslayer());
    EXPECT_FALSE(link->targetobject()->dragging());
    EXPECT_TRUE(isIdle());
}

TEST_P(LinkDrawingTest, ADraggedOutSymbolVanishesOnEscapeOrWhenItCannotBeMade)
{
    // The model cannot hold on to what it was never told of.
    useModel().refused << "ask remove sprite"
                       << "ask remove link";
    const QString before = view->toXML().toString();
    for (const char* symbol : {"pin", "box", "unheard of"}) {
        startDragLink(symbol);
        hover({200, 240});
        pressKey(Qt::Key_Escape);
        // Escape has already ended the drag, so this late release must add neither an event nor a
        // symbol.
        stage->pointer().release(onStage({200, 240}));
        // Taking the events out empties the list for the next symbol.
        EXPECT_EQ(std::exchange(events, {}), QStringList({"running", "aborted"})) << symbol;
        EXPECT_EQ(view->toXML().toString(), before);
        EXPECT_TRUE(isIdle());
    }
}

} // namespace
} // namespace dravlo::diagram
