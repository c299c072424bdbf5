/*
 * Checks how a diagram's lanes, panels and columns behave when they are collapsed, expanded,
 * added, closed, dragged and scrolled, and that sprites and links stay with them. The fixture
 * loads a plant document; a test then acts through the pointer or the view's own methods, lets the
 * animations end, and compares names, sizes, events or pixels. Where positions matter, link ends
 * and sprite centres are compared on the stage, so it makes no difference which layer a link lies
 * in. Parts are usually looked up again after a change, because inserting, closing and reordering
 * shift the indices and loading replaces the content.
 */
#include "DiagramFixture.h"

#include "components/DragManager.h"
#include "diagram/controls/CaptionButton.h"
#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/DiagramColumnCaption.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/layers/DiagramLaneCaption.h"
#include "diagram/layers/DiagramPanelCaption.h"
#include "diagram/ui/Utils.h"
#include "runtime/input/MouseEvent.h"
#include "svg/SVGSVGElement.h"

namespace dravlo::diagram {
namespace {

using support::IsColor;
using support::IsNear;
using testing::ElementsAre;
using testing::IsEmpty;
using Button = DiagramCaption::Button;

// The tests count on this content: panel "north" with the lanes "access" and "backbone", panel
// "south" below it, and the columns "edge", "core" and "spare" from left to right.
class Structure : public DiagramFixture {
protected:
    Structure() { loadFile("plant.xml"); }

    DiagramPanel* panel(const QString& name) const { return find<DiagramPanel>(name); }
    DiagramColumn* column(const QString& name) const { return find<DiagramColumn>(name); }

    // Clicks 8 units inside the button's corner and waits for the animations, so that callers can
    // check sizes at once. If the button is not shown, the assertion leaves only this helper: the
    // calling test goes on without the click.
    template <class Owner>
    void press(const Owner* owner, Button which)
    {
        const CaptionButton* button = owner->caption()->button(which);
        ASSERT_TRUE(button->isShown());
        click(button->localToGlobal({8, 8}));
        finishAnimations();
    }

    // The signs come in the fixed order of this list, not in the order of the buttons on the
    // caption, so a collapsed lane that can also be added to and closed reads "+x>".
    template <class Owner>
    static QString buttonsOf(const Owner* owner)
    {
        QString shown;
        for (const auto& [which, sign] : {std::pair(Button::Add, '+'), std::pair(Button::Close, 'x'),
                                          std::pair(Button::Collapse, '-'), std::pair(Button::Expand, '>')}) {
            if (owner->caption()->button(which)->visible())
                shown += sign;
        }
        return shown;
    }

    // Takes the first and last point of each link to the stage and compares them with the centres
    // of the source and target boxes. It checks nothing in a view without links.
    void expectLinksOnTheirSprites() const
    {
        for (const DiagramLink* link : view->getLinks()) {
            EXPECT_THAT(link->localToGlobal(link->points().front()), IsNear(stageBox(link->sourceobject()).center()));
            EXPECT_THAT(link->localToGlobal(link->points().back()), IsNear(stageBox(link->targetobject()).center()));
        }
    }
};

TEST_F(Structure, CaptionsOfferWhatIsAllowed)
{
    EXPECT_EQ(buttonsOf(lane(0)), "+x-");
    EXPECT_EQ(buttonsOf(lane(2)), "+");
    EXPECT_EQ(buttonsOf(panel("north")), "+x-");
    EXPECT_EQ(buttonsOf(panel("south")), "+x");
    EXPECT_EQ(buttonsOf(column("spare")), "+x");
    view->setDropenabled(false);
    settle();
    // Without dropping, nothing may be added or closed, but collapsing changes no content and is
    // still offered.
    EXPECT_EQ(buttonsOf(lane(0)), "-");
    view->setHideControlButtons(true);
    settle();
    EXPECT_EQ(buttonsOf(column("edge")), "");

    record({DiagramEvent::DIAGRAM_PANEL_CAPTION_DOUBLE_CLICKED, DiagramEvent::DIAGRAM_COLUMN_CAPTION_DOUBLE_CLICKED});
    doubleClick({15, 300});
    doubleClick({700, 15});
    EXPECT_THAT(events,
                ElementsAre("diagramPanelCaptionDoubleClicked north", "diagramColumnCaptionDoubleClicked core"));
}

TEST_F(Structure, LinksFollowLanesThatMoveAlongOneAxis)
{
    const QImage before = picture();
    press(lane(0), Button::Collapse);
    support::keepPicture(picture(), "lane-collapsed");
    EXPECT_EQ(buttonsOf(lane(0)), "+x>");
    // The panel loses 176 of its 405, so the lane of 200 keeps 24 for its caption.
    EXPECT_EQ(panel("north")->height(), 229);
    EXPECT_THAT(stageBox(find("c")).topLeft(), IsNear(QPointF(591, 139)));
    expectLinksOnTheirSprites();

    press(lane(0), Button::Expand);
    // The earlier picture was taken before the pointer went to any button, so it has to leave
    // again for the two pictures to match in every pixel.
    stage->pointer().leave();
    settle();
    expectLinksOnTheirSprites();
    EXPECT_EQ(support::countDifferences(picture(), before), 0);
}

TEST_F(Structure, APanelExpandsToWhatItWas)
{
    press(panel("north"), Button::Collapse);
    support::keepPicture(picture(), "panel-collapsed");
    EXPECT_EQ(panel("south")->y(), 29);
    // Storing and loading in the collapsed state means that the height of 405 has to travel in the
    // document; it cannot come from the panel object that was collapsed.
    load(view->toXML().toString());
    press(panel("north"), Button::Expand);
    EXPECT_EQ(panel("north")->height(), 405);
    EXPECT_EQ(view->docheight(), 738);
    expectLinksOnTheirSprites();
}

TEST_F(Structure, ClosingRemovesTheContentUnlessTheModelRefuses)
{
    ModelLog& model = useModel();
    model.refused = QStringList{"ask remove south"};
    // A panel whose removal is refused is collapsed instead, and its content stays.
    press(panel("south"), Button::Close);
    EXPECT_TRUE(panel("south")->collapsed());
    EXPECT_NE(view->getElementByDataObjectId("outer"), nullptr);

    record({DiagramEvent::ELEMENT_REMOVED});
    press(lane(1), Button::Close);
    // Links go before the sprite they hang on, and the lane goes last. "b-c" is removed although
    // "b" lies in the other lane, because a link needs both its ends.
    EXPECT_THAT(events,
                ElementsAre("elementRemoved b-c", "elementRemoved c-d", "elementRemoved c", "elementRemoved backbone"));
    EXPECT_EQ(panel("north")->removeLane(0), nullptr) << "the only one";
    // The first panel can go while another is left; the last one is kept, and the call then
    // returns null.
    EXPECT_NE(view->removePanel(0), nullptr);
    EXPECT_EQ(view->removePanel(0), nullptr);
}

TEST_F(Structure, AddButtonsInsertOrOnlyAsk)
{
    record({DiagramEvent::ELEMENT_CREATED, DiagramEvent::LANE_CREATIONREQUEST, DiagramEvent::PANEL_CREATIONREQUEST,
            DiagramEvent::COLUMN_CREATIONREQUEST});
    press(lane(0), Button::Add);
    // The new lane comes directly after the one whose button was pressed, so from here on lane(1)
    // is the new lane and no longer "backbone".
    EXPECT_THAT(namesOf(panel("north")->getLanes()), ElementsAre("access", "lane", "backbone"));
    EXPECT_EQ(lane(1)->height(), 200);
    press(panel("north"), Button::Add);
    EXPECT_GT(view->docheight(), 1000);
    press(column("edge"), Button::Add);
    EXPECT_GT(view->docwidth(), 1400);
    expectLinksOnTheirSprites();

    view->setAsynclanecreation(true);
    view->setAsyncpanelcreation(true);
    view->setAsynccolumncreation(true);
    // With the asynchronous modes on, a button only sends a request that names the part it belongs
    // to. The list below has no further "elementCreated", which shows that nothing was inserted.
    press(lane(0), Button::Add);
    press(panel("north"), Button::Add);
    press(column("edge"), Button::Add);
    EXPECT_THAT(events,
                ElementsAre("elementCreated lane", "elementCreated panel", "elementCreated column",
                            "laneCreationRequest access", "panelCreationRequest north", "columnCreationRequest edge"));

    view->setMultipanelKeepingDrawing(false);
    // Outside multi-panel mode neither a panel nor a lane can be inserted, and both calls return
    // null.
    EXPECT_EQ(view->insertPanelAt(0), nullptr);
    EXPECT_EQ(view->insertLaneAt(panel("north"), 0), nullptr);
}

TEST_F(Structure, LanesCanStillBeReorderedAfterTheirPanelWas)
{
    drag({15, 300}, {15, 720});
    finishAnimations();
    EXPECT_THAT(namesOf(view->panels()->getPanels()), ElementsAre("south", "north"));
    EXPECT_EQ(nameOf(find("a")->lane()), "access");
    expectLinksOnTheirSprites();

    // Found by name, because the panels have changed places and with them the indices of the
    // lanes. The drag of 230 upwards is longer than the 200 of the lane above, so the title ends
    // beyond that lane's middle.
    const QPointF title = find<DiagramLane>("backbone")->localToGlobal({12, 40});
    drag(title, title - QPointF(0, 230));
    finishAnimations();
    support::keepPicture(picture(), "reordered");
    EXPECT_THAT(namesOf(panel("north")->getLanes()), ElementsAre("backbone", "access"));
    EXPECT_EQ(nameOf(find("c")->lane()), "backbone");
    EXPECT_EQ(find("card")->masterobject(), find("rack"));
    expectLinksOnTheirSprites();
}

/// Where the stored link between two sprites of one lane starts and ends, in the lane's units, beside the centres of
/// the sprites' stored boxes.
QString storedEnds(const data::XmlElement& root, const QString& linkId)
{
    // Collects the elements of the whole tree by id with an explicit stack. The first element met
    // with an id is kept, and the lookups further down throw if an id is missing.
    std::map<QString, data::XmlElement> byId;
    std::vector<data::XmlElement> pending{root};
    while (!pending.empty()) {
        const data::XmlElement element = pending.back();
        pending.pop_back();
        byId.emplace(element.attribute("id"), element);
        append(pending, element.children());
    }
    const auto centreOf = [&](const QString& spriteId) {
        const QStringList box = byId.at(spriteId).attribute("box").split(',');
        // A box is stored as left, top, width and height: "100,100,40,40" has its centre at
        // 120,120.
        return QPointF(box[0].toDouble() + box[2].toDouble() / 2, box[1].toDouble() + box[3].toDouble() / 2);
    };
    const auto text = [](QPointF point) { return QString("%1,%2").arg(point.x()).arg(point.y()); };
    const data::XmlElement& link = byId.at(linkId);
    const QPointF origin(link.attribute("x").toDouble(), link.attribute("y").toDouble());
    const QStringList points = link.attribute("points").split(' ');
    const auto point = [&](const QString& pair) {
        // Points are stored relative to the link's own x and y, so the origin is added before they
        // can be compared with a box.
        return text(origin + QPointF(pair.section(',', 0, 0).toDouble(), pair.section(',', 1, 1).toDouble()));
    };
    // The sprites are fixed to "a" and "b", so the text makes sense only for a link between these
    // two.
    return point(points.front()) + " to " + point(points.back()) + " for " + text(centreOf("a")) + " to "
           + text(centreOf("b"));
}

TEST_F(Structure, ACollapsedBandTakesItsLinksDownAndBack)
{
    makeEditable();
    // A drag down over the other bands and back up, in small steps as a hand makes them, to just above the band's own
    // top, where it goes back to its place.
    const auto downAndBack = [this](QPointF grip) {
        stage->pointer().move(grip);
        stage->pointer().press(grip);
        // Offsets from the grip, not from the step before. Frames pass after each move so that
        // whatever the drag sets in motion can run before the pointer goes on.
        for (const double dy : {40, 160, 330, 480, 330, 160, 40, -4}) {
            stage->pointer().move(grip + QPointF(0, dy));
            clock.advanceFrames();
        }
        stage->pointer().release(grip - QPointF(0, 4));
        finishAnimations();
        settle();
    };
    // Stored coordinates do not depend on the zoom, so the same text is expected in each round.
    // The steps of the drag are in stage units and therefore cover twice as much of the diagram at
    // 0.5 as at 1.
    for (const double zoom : {1.0, 0.5, 2.0}) {
        SCOPED_TRACE(zoom);
        loadFile("plant.xml");
        view->setChildrenScaleX(zoom);
        view->setChildrenScaleY(zoom);
        settle();
        const QString stored = storedEnds(view->toXML(), "a-b");
        // Makes sure that the link starts out on its sprites; otherwise the later comparisons with
        // this text would only show that a wrong position was kept.
        ASSERT_EQ(stored, "120,70 to 320,70 for 120,70 to 320,70");

        press(lane(0), Button::Collapse);
        downAndBack(lane(0)->caption()->localToGlobal({200, 12}));
        EXPECT_THAT(namesOf(panel("north")->getLanes()), ElementsAre("access", "backbone"));
        // The link must be back in its own lane's layer, and its stored ends are compared while
        // the lane is still collapsed, so a shift cannot be hidden by expanding.
        EXPECT_EQ(find<DiagramLink>("a-b")->layer(), lane(0)->linkslayer());
        EXPECT_EQ(storedEnds(view->toXML(), "a-b"), stored);
        press(lane(0), Button::Expand);
        expectLinksOnTheirSprites();
        EXPECT_THAT(view->getSelectedObjects(), IsEmpty()) << "nothing was dropped onto the rack";

        press(panel("north"), Button::Collapse);
        downAndBack(panel("north")->caption()->localToGlobal({15, 12}));
        EXPECT_THAT(namesOf(view->panels()->getPanels()), ElementsAre("north", "south"));
        EXPECT_EQ(find<DiagramLink>("a-b")->layer(), lane(0)->linkslayer());
        EXPECT_EQ(storedEnds(view->toXML(), "a-b"), stored);
        // Back among the stack's two bands, the one at the top takes its full height again.
        EXPECT_EQ(panel("north")->height(), 405);
        support::keepPicture(picture(), "bands-dragged-back-" + QString::number(zoom));
        expectLinksOnTheirSprites();
    }
}

TEST_F(Structure, DividersShareOutTheRoomInMultiPanelModeOnly)
{
    drag({300, 232}, {300, 182});
    settle();
    // The divider went up by 50, which takes the lane from 200 to 150.
    EXPECT_EQ(lane(0)->height(), 150);
    expectLinksOnTheirSprites();

    view->setMultipanelKeepingDrawing(false);
    settle();
    // The same drag in reverse would give the lane its 200 again if the divider still answered.
    drag({300, 182}, {300, 232});
    EXPECT_EQ(lane(0)->height(), 150);
}

TEST_F(Structure, CaptionsStayInSightWhileTheViewScrolls)
{
    view->setScrollPolicy(components::ScrollPolicy::Auto);
    view->setSize(600, 400);
    settle();
    for (int step = 0; step < 3; ++step) {
        view->scrollMove(200, 300);
        settle();
    }
    const QImage shown = picture();
    support::keepPicture(shown, "scrolled");
    EXPECT_EQ(view->verticalScrollPosition(), 368);
    EXPECT_EQ(view->columns()->localToGlobal({}).y(), 0);
    const DiagramPanelCaption* caption = panel("south")->caption();
    EXPECT_EQ(caption->localToGlobal({}).x(), 0);

    // The link between the panels runs under the caption, as the sprites do.
    const QRect strip = Utils::localToGlobalRectangle(caption, {0, 0, caption->width(), caption->height()}).toRect();
    EXPECT_EQ(support::countPixels(shown.copy(strip), 0xFF8787DE, 10), 0);
    view->setHorizontalScrollPosition(0);
    settle();
    // The links are clipped only while the view is scrolled sideways; back at 0 there is no clip
    // left on either layer.
    EXPECT_EQ(view->panels()->linkslayer()->clipRect(), std::nullopt);
    EXPECT_EQ(panel("north")->linkslayer()->clipRect(), std::nullopt);
}

TEST_F(Structure, ALanesBackgroundMayBeTranslucent)
{
    view->setStyle("laneBackgroundColor", 0x000000);
    view->setStyle("laneBackgroundAlpha", 0.5);
    settle();
    // Half-transparent black over white: 255 * 0.5 is 127.5, which rounds to 0x80 in each channel.
    EXPECT_THAT(picture().pixel(200, 200), IsColor(0xFF808080));
}

TEST_F(Structure, ACollapsedColumnHidesItsSpritesAndGivesThemAllBack)
{
    press(column("core"), Button::Collapse);
    support::keepPicture(picture(), "column-collapsed");
    EXPECT_EQ(column("core")->width(), 80);
    EXPECT_FALSE(find("rack")->visible());
    // The rack is scaled to the 80 of the collapsed column and keeps its proportions: 100 by 60
    // becomes 80 by 48.
    EXPECT_THAT(find("rack")->innerbox(), IsNear(QRectF(452, 40, 80, 48)));
    // A sprite added within the collapsed column is hidden at once, and has to appear with the
    // others when the column expands.
    auto* late = addSprite("late", {500, 150});
    EXPECT_FALSE(late->visible());

    press(column("core"), Button::Expand);
    EXPECT_EQ(column("core")->width(), 450);
    EXPECT_TRUE(find("rack")->visible());
    EXPECT_TRUE(late->visible());
    EXPECT_THAT(find("rack")->innerbox(), IsNear(QRectF(600, 40, 100, 60)));
    EXPECT_THAT(find("card")->innerbox(), IsNear(QRectF(610, 55, 30, 30)));
    expectLinksOnTheirSprites();
}

TEST_F(Structure, SymbolsFromBeforeTheColumnsWereShownBelongToThem)
{
    load("<diagram><columns multicolumn='false'/><panels multipanel='false'><panel><lane><links/><sprites>"
         "<sprite dataid='read' box='100,100,40,40' spriteid='box'/></sprites><annotations/></lane></panel>"
         "</panels></diagram>");
    makeEditable();
    auto* made = addSprite("made", {300, 100});
    addLink(find("read"), made);
    settle();
    // Before the columns are shown, only the sprite added by hand is listed in the column; the one
    // read from the document joins it when multi-column mode is switched on.
    EXPECT_THAT(namesOf(view->columns()->getColumnAt(0)->diagramSpriteChildren()), ElementsAre("made"));

    view->setMulticolumn(true);
    settle();
    DiagramColumn* first = view->columns()->getColumnAt(0);
    EXPECT_THAT(namesOf(first->diagramSpriteChildren()), testing::UnorderedElementsAre("read", "made"));
    press(first, Button::Add);
    // At 700 this sprite falls into the inserted column, so collapsing the first one moves it to
    // the left but leaves it visible.
    auto* later = addSprite("later", {700, 100});
    press(first, Button::Collapse);
    support::keepPicture(picture(), "older-symbols-collapsed");
    EXPECT_FALSE(find("read")->visible());
    EXPECT_FALSE(made->visible());
    EXPECT_TRUE(later->visible());
    EXPECT_LT(stageBox(later).left(), 400) << "it follows its column";

    press(first, Button::Expand);
    EXPECT_TRUE(find("read")->visible());
    EXPECT_TRUE(made->visible());
    EXPECT_THAT(stageBox(made).topLeft(), IsNear(QPointF(300, 130)));
    expectLinksOnTheirSprites();
}

TEST_F(Structure, TheLanesButtonsStayAtHandOverACollapsedFirstColumn)
{
    makeEditable();
    press(lane(0), Button::Collapse);
    press(column("edge"), Button::Collapse);
    const QImage shown = picture();
    support::keepPicture(shown, "first-column-collapsed");
    const auto centreOf = [](const DiagramLane* owner, Button which) {
        const CaptionButton* button = owner->caption()->button(which);
        return button->localToGlobal(QPointF(button->width(), button->height()) / 2).toPoint();
    };
    // The colour of the collapsed column's surface, taken away from the captions. A button whose
    // centre showed it would be painted over.
    const QRgb cover = shown.pixel(100, 400);
    for (const auto& [owner, which] : {std::pair(lane(0), Button::Expand), std::pair(lane(0), Button::Add),
                                       std::pair(lane(1), Button::Collapse), std::pair(lane(1), Button::Close)})
        EXPECT_NE(shown.pixel(centreOf(owner, which)), cover)
            << nameOf(owner).toStdString() << " button " << static_cast<int>(which);

    press(lane(1), Button::Collapse);
    EXPECT_TRUE(lane(1)->collapsed());
    press(lane(0), Button::Expand);
    EXPECT_FALSE(lane(0)->collapsed());
    press(lane(0), Button::Add);
    ASSERT_EQ(panel("north")->numLanes(), 3);
    // Removes the lane just inserted at index 1, so the original two must be left. The assertion
    // before it keeps "backbone" from being closed by mistake.
    press(lane(1), Button::Close);
    EXPECT_THAT(namesOf(panel("north")->getLanes()), ElementsAre("access", "backbone"));
    support::keepPicture(picture(), "first-column-collapsed-after");
}

TEST_F(Structure, TheLanesButtonsStayAtHandOverACollapsedColumnScrolledUnderThem)
{
    makeEditable();
    press(column("core"), Button::Collapse);
    view->setScrollPolicy(components::ScrollPolicy::Auto);
    view->setSize(600, 400);
    settle();
    view->setHorizontalScrollPosition(460);
    settle();
    const QImage shown = picture();
    support::keepPicture(shown, "column-collapsed-scrolled");
    const QRgb cover = shown.pixel(80, 300);
    // Shows that the sample really hit the collapsed column, without which the comparisons below
    // would prove nothing. The alpha bits are added because a pixel carries them and the colour
    // does not.
    ASSERT_EQ(cover, view->columns()->printcolor() | 0xFF000000U);
    for (const Button which : {Button::Add, Button::Collapse, Button::Close}) {
        const CaptionButton* button = lane(0)->caption()->button(which);
        EXPECT_NE(shown.pixel(button->localToGlobal({2, 8}).toPoint()), cover) << static_cast<int>(which);
    }
    press(lane(0), Button::Add);
    EXPECT_EQ(panel("north")->numLanes(), 3);
}

TEST_F(Structure, TheLanesButtonsStayAtHandUnderADividerScrolledOverThem)
{
    makeEditable();
    view->setScrollPolicy(components::ScrollPolicy::Auto);
    view->setSize(500, 700);
    settle();
    const auto middleOf = [](const auto* part) {
        return part->localToGlobal(QPointF(part->width(), part->height()) / 2);
    };
    // The divider after "core" is scrolled over the buttons of the lanes' captions, which stay at the left edge.
    for (const bool collapsed : {false, true}) {
        SCOPED_TRACE(collapsed ? "after a collapsed column" : "after an open column");
        // Back to 0 first: the distance between divider and button, measured below, equals the
        // scroll position needed only when it is taken from there.
        view->setHorizontalScrollPosition(0);
        settle();
        if (collapsed)
            press(column("core"), Button::Collapse);
        const components::UIComponent* divider = view->columns()->getDividerAt(1);
        // The button stays where it is while the divider moves with the content, so scrolling by
        // their distance puts one over the other.
        view->setHorizontalScrollPosition(middleOf(divider).x()
                                          - middleOf(lane(0)->caption()->button(Button::Add)).x());
        settle();
        const QPointF grip(middleOf(divider).x(), 150);
        ASSERT_NEAR(grip.x(), middleOf(lane(0)->caption()->button(Button::Add)).x(), 1);

        // Each click lands where the divider also lies, so a wrong order of the two would start a
        // resize instead of pressing the button.
        press(lane(0), Button::Add);
        ASSERT_EQ(panel("north")->numLanes(), 3);
        press(lane(1), Button::Close);
        press(lane(0), Button::Collapse);
        EXPECT_TRUE(lane(0)->collapsed());
        press(lane(0), Button::Expand);
        EXPECT_FALSE(lane(0)->collapsed());
        EXPECT_THAT(namesOf(panel("north")->getLanes()), ElementsAre("access", "backbone"));

        // Away from the buttons, the divider still takes the pointer.
        const double before = column("core")->width();
        drag(grip, grip + QPointF(30, 0));
        settle();
        EXPECT_EQ(column("core")->width(), before + 30);
        // The next round has to begin with an open column of the usual width, and at once, hence
        // without animation.
        view->columns()->resizeColumn(column("core"), {.to = 450, .animate = false});
    }
}

TEST_F(Structure, AColumnThatWasStoredCollapsedCanExpand)
{
    load("<diagram><columns multicolumn='true'><column dataid='thin' "
         "width='80'/><column/></columns><panels/></diagram>");
    press(column("thin"), Button::Expand);
    // The document gives only the collapsed width of 80 and no earlier one, so the column opens to
    // 450.
    EXPECT_EQ(column("thin")->width(), 450);
}

TEST_F(Structure, ClosingAColumnAsksOnceForEachSprite)
{
    ModelLog& model = useModel();
    model.refused = QStringList{"ask remove a"};
    press(column("edge"), Button::Close);
    // The sprite is asked about once, although closing a column involves both the column and its
    // content. The refusal keeps "a" in the diagram but does not stop the column from going.
    EXPECT_EQ(model.calls.count("ask remove a"), 1);
    EXPECT_NE(view->getElementByDataObjectId("a"), nullptr);
    EXPECT_EQ(view->getElementByDataObjectId("b"), nullptr);
    EXPECT_THAT(namesOf(view->columns()->getColumns()), ElementsAre("core", "spare"));
}

TEST_F(Structure, AColumnFitsItsContentAndPushesTheInsertedOnesAlong)
{
    view->setMultipanel(false);
    view->setMulticolumn(false);
    view->setMulticolumn(true);
    const auto second = view->insertColumnAt(1);
    finishAnimations();
    auto* pushed = addSprite("pushed", {600, 100});
    EXPECT_EQ(pushed->column(), second.get());

    addSprite("wide", {440, 100}, "rack");
    finishAnimations();
    // The sprite reaches from 440 to 540, and 10 more are kept free at the column's edge, which
    // makes 550.
    EXPECT_EQ(view->columns()->getColumnAt(0)->width(), 550);
    // The first column grew by 100, from 450, so what lies in the second one moves from 600 to
    // 700.
    EXPECT_NEAR(pushed->innerleft(), 700, 1e-6);

    auto* edgy = addSprite("edgy", {2, 200});
    finishAnimations();
    // The same 10 are kept free on the left, where the sprite itself is moved instead of the
    // column's edge.
    EXPECT_NEAR(edgy->innerleft(), 10, 1e-6);
    EXPECT_THAT(second->diagramLinkChildren(), IsEmpty());
}

TEST_F(Structure, OneColumnIsHighlightedAndAColumnSelectsItsSprites)
{
    const QRgb plain = picture().pixel(400, 15);
    view->columns()->highlightColumn(column("edge"));
    // Passing null does not take the highlight away; only highlighting another column does, as the
    // second half shows.
    view->columns()->highlightColumn(nullptr);
    settle();
    EXPECT_NE(picture().pixel(400, 15), plain);
    view->columns()->highlightColumn(column("core"));
    settle();
    EXPECT_EQ(picture().pixel(400, 15), plain);

    // There are three columns, so index 3 is out of range and must select nothing.
    view->selectColumnObjectsByIndex(3);
    view->selectColumnObjectsByIndex(0);
    EXPECT_THAT(namesOf(view->getSelectedObjects()), testing::UnorderedElementsAre("a", "b"));
}

TEST_F(Structure, APanelsCaptionExportsItsBarAndTitle)
{
    const auto root = runtime::make<svg::SVGSVGElement>();
    panel("north")->caption()->setFontcolor(0x123456);
    panel("north")->caption()->appendToSVGDocument(root.get());
    const auto parts = root->writeSVG().children();
    // Stops the test before the two parts are read by index.
    ASSERT_EQ(parts.size(), 2U);
    EXPECT_EQ(parts[0].attribute("width") + 'x' + parts[0].attribute("height"), "31x405");
    EXPECT_THAT(parts[1].toString().toStdString(),
                testing::AllOf(testing::HasSubstr("North site"), testing::HasSubstr("#123456")));
}

TEST_F(Structure, TheTopmostHolderOfAKeyAnswersAlsoInNestedLayers)
{
    const auto sprite = [](const char* id) {
        return QString("<sprite id='%1' dataid='key' box='0,0,40,40' spriteid='box'/>").arg(id);
    };
    load("<diagram><panels><panel><lane><links/><sprites>" + sprite("first") + sprite("second") + "<layer>"
         + sprite("nested") + "</layer>" + sprite("top")
         + "</sprites><annotations/></lane></panel></panels></diagram>");
    // Later siblings lie on top, and the nested layer counts at its own place among them, so the
    // answers come in the reverse of the document's order. Removing each holder uncovers the next.
    for (const char* id : {"top", "nested", "second", "first"}) {
        auto* found = dynamic_cast<DiagramObject*>(view->getElementByDataObjectId("key"));
        // A failed lookup compares as an empty id and ends the test here, before a null object
        // could be passed on for removal.
        ASSERT_EQ(found ? found->did() : QString(), id);
        view->removeObject(found);
    }
    EXPECT_EQ(view->getElementByDataObjectId("key"), nullptr);
}

TEST_F(Structure, ASymbolDraggedFromAPaletteLandsInTheLaneAndColumnBeneath)
{
    const auto palette = stage->addChild(runtime::make<runtime::Sprite>());
    palette->graphics().beginFill(0);
    // The square is drawn at an offset within the palette, which itself stays at the origin, so
    // the press at 920,620 hits it.
    palette->graphics().drawRect(900, 600, 40, 40);
    components::DragManager drags;
    palette->addEventListener(runtime::MouseEvent::MOUSE_DOWN, palette.get(), [&] {
        drags.doDrag(*palette,
                     data::Value::map({{"items", data::Value::list({data::Value::map({{"data", "disc"}})})}}));
    });

    stage->pointer().press({920, 620});
    // The point lies in the second lane and the first column, and the copy action shows that the
    // diagram accepts the drag before the button is released.
    stage->pointer().move({200, 300});
    EXPECT_EQ(drags.feedback(), Qt::CopyAction);
    stage->pointer().release({200, 300});
    EXPECT_FALSE(drags.isDragging());
    EXPECT_EQ(view->getGridObjects(lane(1), column("edge"), ObjectClass::Sprite).size(), 1U);

    view->setDropenabled(false);
    drag({920, 620}, {300, 300});
    // Still the one sprite from the first drag: with dropping switched off, the second adds
    // nothing to this lane and column.
    EXPECT_EQ(view->getGridObjects(lane(1), column("edge"), ObjectClass::Sprite).size(), 1U);
}

} // namespace
} // namespace dravlo::diagram
