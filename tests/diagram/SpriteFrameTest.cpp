/*
 * Exercises the frame around a selected sprite: its knobs, its caption button and the bar from
 * which linked sprites are dragged. Input goes in as stage coordinates, and the results are read
 * from the sprite's stage box, the recorded events and the state of the controls. The helpers work
 * through the sprite member, so a test that points it at another sprite also redirects them. Calls
 * to settle() come between a change and the checks that depend on the refreshed frame.
 */
#include "DiagramFixture.h"

#include "diagram/actions/ActionsManager.h"
#include "diagram/controls/AnnotateButton.h"
#include "diagram/controls/GriddedButtonBar.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/ui/DiagramSpriteUI.h"

namespace dravlo::diagram {
namespace {

using support::IsNear;

/// One selected sprite of 80 by 30 at (200, 200), so its frame is 100 by 50 at (190, 190).
class SpriteFrameTest : public DiagramFixture {
protected:
    void SetUp() override
    {
        makeEditable();
        view->setLinkMode(DiagramView::NO_LINK_MODE);
        sprite = addSprite("a", {200, 200});
        resetSprite();
        click({240, 215});
        settle();
    }

    void resetSprite()
    {
        // The rectangle is meant in stage coordinates and has to be converted, because a placement
        // is relative to the sprite's parent.
        sprite->setPlacement(Utils::convert(nullptr, sprite->parent(), QRectF(200, 200, 80, 30)));
        settle();
    }

    // Needs a sprite whose frame exists already; the cast to a reference throws if the UI is of
    // another type.
    DiagramSpriteUI& frame() const { return dynamic_cast<DiagramSpriteUI&>(*sprite->ui()); }
    QPointF firstIcon() const { return frame().linkBar()->buttons().front()->localToGlobal({11, 11}); }

    DiagramSprite* sprite = nullptr;
};

TEST_F(SpriteFrameTest, EachKnobMovesItsEdgesAndShiftKeepsTheProportions)
{
    // Rectangles are those of the frame, which starts as 100 by 50 at (190, 190). The dragged edge
    // lands on the pointer and the opposite one stays: for the first knob the left edge goes to
    // 170 and the right stays at 290, giving a width of 120. With Shift the ratio stays 2:1; in
    // these cases the height decides for the top left and the two middle knobs, the width for the
    // others. The last row drags past the opposite corner and stops at a frame of 21 by 21, a
    // sprite of 1 by 1.
    const struct {
        QPointF knob;
        QPointF to;
        QRectF frame;
        QRectF frameWithShift;
    } cases[] = {
        {{194, 194}, {170, 160}, {170, 160, 120, 80}, {130, 160, 160, 80}},
        {{286, 194}, {320, 160}, {190, 160, 130, 80}, {190, 175, 130, 65}},
        {{240, 194}, {320, 160}, {190, 160, 100, 80}, {190, 160, 160, 80}},
        {{194, 236}, {170, 300}, {170, 190, 120, 110}, {170, 190, 120, 60}},
        {{286, 236}, {320, 300}, {190, 190, 130, 110}, {190, 190, 130, 65}},
        {{240, 236}, {320, 300}, {190, 190, 100, 110}, {190, 190, 220, 110}},
        {{194, 215}, {170, 300}, {170, 190, 120, 50}, {170, 190, 120, 60}},
        {{286, 215}, {320, 300}, {190, 190, 130, 50}, {190, 190, 130, 65}},
        {{194, 194}, {400, 400}, {269, 219, 21, 21}, {248, 219, 42, 21}},
    };
    for (const auto& [knob, to, plain, withShift] : cases) {
        for (const bool shift : {false, true}) {
            // Each drag must start from the same box, since the knob positions in the table hold
            // for that one only.
            resetSprite();
            drag(knob, to, shift ? Qt::ShiftModifier : Qt::NoModifier);
            // The frame lies 10 outside the sprite on each side, so the first row expects the
            // sprite at (180, 170) with 100 by 60.
            EXPECT_THAT(stageBox(sprite), IsNear(runtime::inflated(shift ? withShift : plain, -10)))
                << knob.x() << ',' << knob.y() << (shift ? " with Shift" : "");
        }
    }
}

TEST_F(SpriteFrameTest, OnlyTheFrameChangesUntilTheReleaseAtAnyZoom)
{
    view->setChildrenScaleX(2);
    view->setChildrenScaleY(2);
    settle();
    const QRectF before = stageBox(sprite);
    record({DiagramEvent::ELEMENT_RESIZE_STARTED, DiagramEvent::ELEMENT_RESIZE_PROGRESS,
            DiagramEvent::ELEMENT_RESIZE_FINISHED, DiagramEvent::ELEMENT_MOVED});

    // Unzoomed, the knob lies 6 beyond the sprite's corner, 10 for the frame less 4, which makes
    // 12 at a zoom of 2.
    stage->pointer().press(before.bottomRight() + QPointF(12, 12));
    stage->pointer().move(before.bottomRight() + QPointF(60, 40));
    // Refreshing the UI in the middle of the drag must not apply the new size early.
    sprite->updateUI();
    settle();
    EXPECT_THAT(stageBox(sprite), IsNear(before));

    stage->pointer().release(before.bottomRight() + QPointF(60, 40));
    // The frame's margin of 10 is 20 on the stage here, so a pointer 60 and 40 beyond the corner
    // makes the sprite grow by 40 and 20.
    EXPECT_THAT(stageBox(sprite), IsNear(before.adjusted(0, 0, 40, 20)));
    // The top left corner stays where it is, so no move event is expected.
    EXPECT_EQ(events, QStringList({"elementResizeStarted a", "elementResizeProgress a", "elementResizeFinished a"}));
    EXPECT_EQ(errorCodeOf([&] { frame().execute(8); }), DiagramError::INTERNAL);
}

TEST_F(SpriteFrameTest, AGroupIsResizedWithItsMembersAndHasNoControls)
{
    DiagramSprite* other = addSprite("b", {360, 260});
    DiagramGroup* group = addGroup("g", {sprite, other});
    click({240, 215});
    settle();
    // The group spans (200, 200) to (400, 300), and its corner goes to (600, 400), which doubles
    // it. The second member's offset of (160, 60) becomes (320, 120), and its size doubles too.
    drag({406, 306}, {610, 410});

    EXPECT_THAT(stageBox(other), IsNear(QRectF(520, 320, 80, 80)));
    EXPECT_EQ(group->ui()->numChildren(), 0);
}

TEST_F(SpriteFrameTest, KnobsOfAFixedSpriteNeitherResizeNorDragIt)
{
    sprite->setResizeenabled(false);
    resetSprite();
    support::keepPicture(picture(), "frame-fixed");
    // The press hits a knob, not the sprite, so it must not turn into an ordinary move either.
    drag({286, 236}, {400, 400});
    EXPECT_THAT(stageBox(sprite), IsNear(QRectF(200, 200, 80, 30)));
}

TEST_F(SpriteFrameTest, AViewWithoutDropsShowsNeitherButtonNorBar)
{
    view->setDropenabled(false);
    sprite = addSprite("b", {400, 400});
    sprite->setSelected(true);
    settle();
    EXPECT_EQ(frame().annotateButton(), nullptr);
    EXPECT_EQ(frame().linkBar(), nullptr);
}

TEST_F(SpriteFrameTest, TheButtonGivesTheSpriteACaptionAndGoes)
{
    ASSERT_TRUE(frame().annotateButton()->visible());
    click(frame().annotateButton()->localToGlobal({8, 4}));
    // Selects the sprite again, so that its frame is there to be checked whatever the click did to
    // the selection.
    sprite->setSelected(true);
    settle();
    ASSERT_NE(sprite->annotation(), nullptr);
    EXPECT_FALSE(frame().annotateButton()->visible());
}

TEST_F(SpriteFrameTest, TheBarSitsAboveTheFrameUnlessThatIsOutsideTheLane)
{
    const GriddedButtonBar& bar = *frame().linkBar();
    // The bar's lower right corner meets the top of the frame at 190 and the sprite's right edge
    // at 280.
    EXPECT_THAT(bar.localToGlobal({bar.measuredWidth(), bar.measuredHeight()}), IsNear(QPointF(280, 190)));
    EXPECT_EQ(frame().hitTest(firstIcon()), DiagramHitType::LINKBAR);
    const auto button = bar.buttons().front();

    // The frame now starts at 10, which leaves no room above it, so the bar goes below.
    sprite->setPosition(200, 20);
    sprite->updateUI();
    settle();
    EXPECT_EQ(bar.y(), frame().height() + 2);
    // Moving the bar must keep its buttons; a rebuild would put another object here.
    EXPECT_EQ(bar.buttons().front(), button);

    view->setMultipleselection(true);
    sprite->updateUI();
    settle();
    EXPECT_FALSE(bar.visible());
}

TEST_F(SpriteFrameTest, DraggingAnIconOutOfTheBarMakesALinkedSpriteAndClickingItNothing)
{
    click(firstIcon());
    EXPECT_EQ(view->actionsmanager()->activeaction(), nullptr);

    const QPointF start = firstIcon();
    stage->pointer().press(start);
    // The first short step begins the drag inside the bar, and the next two carry it out over the
    // lane.
    for (const QPointF point : {start + QPointF(2, 0), QPointF(400, 300), QPointF(500, 400)})
        stage->pointer().move(point);
    stage->pointer().release({500, 400});
    finishAnimations();

    EXPECT_EQ(view->actionsmanager()->activeaction(), nullptr);
    ASSERT_EQ(sprite->outputlinks().size(), 1U);
    EXPECT_EQ(view->getSprites().size(), 2U);
    EXPECT_TRUE(frame().linkBar()->buttons().front()->collapsed());
}

TEST_F(SpriteFrameTest, ABarShownForThePointerStaysAwayAfterItsDrag)
{
    view->deselectAll();
    view->setShowUIOnRollOver(true);
    // The pointer is taken away first, so that the next move enters the sprite and counts as
    // rolling over it.
    stage->pointer().move({600, 600});
    stage->pointer().move({240, 215});
    settle();

    const QPointF start = firstIcon();
    stage->pointer().press(start);
    stage->pointer().move(start + QPointF(2, 0));
    stage->pointer().move({500, 400});
    finishAnimations();
    // Unlike in the test before, the animations finish while the button is still down. The frame
    // was up only for the pointer, so the release must not show the bar again.
    stage->pointer().release({500, 400});
    settle();
    EXPECT_FALSE(sprite->outputlinks().empty());
    EXPECT_FALSE(frame().linkBar()->visible());
}

TEST_F(SpriteFrameTest, NewStylesRestyleTheKnobsAndAskAgainWhatTheSymbolAllows)
{
    SVGAssetLibrary::current().setLibrarystylesheet(
        ".select-ui-knob { fill: #ff8800; fill-opacity: 1; } .node { action-accept: annotation; }");
    settle();
    EXPECT_THAT(picture().pixel(194, 194), support::IsColor(0xFFFF8800));
    EXPECT_TRUE(frame().annotateButton()->visible());
    // The new style accepts captions only, so the button stays and the bar has to go although the
    // sprite was selected before the change.
    EXPECT_EQ(frame().linkBar(), nullptr);
}

TEST_F(SpriteFrameTest, KeysStillReachTheViewAfterTheBarThatHadTheFocusIsGone)
{
    addSprite("b", {400, 400});
    click(firstIcon());
    // Deletes the selected sprite and with it the bar that was just clicked. If the focus were
    // lost along with it, Ctrl+A would select nothing.
    pressKey(Qt::Key_Delete);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(namesOf(view->getSelectedObjects()), QStringList{"b"});
}

TEST_F(SpriteFrameTest, TheBarOffersEveryGroupOfTheBundledLibrary)
{
    const SVGAssetLibrary& library = SVGAssetLibrary::loadBundled();
    view->deselectAll();
    sprite = addSprite("server", {400, 400}, library.getDefaultSpriteID("NetworkBasic"));
    sprite->setSelected(true);
    settle();
    EXPECT_EQ(std::ssize(frame().linkBar()->buttons()), library.groupnames().size());
    support::keepPicture(picture(), "frame");

    stage->pointer().move(firstIcon());
    // The group has to be fully unfolded before the pointer moves on to one of its icons.
    finishAnimations();
    stage->pointer().move(firstIcon() + QPointF(22, 22));
    EXPECT_EQ(frame().linkBar()->buttons().front()->selectedindex(), 2);
    support::keepPicture(picture(), "frame-unfolded");
}

} // namespace
} // namespace dravlo::diagram
