/*
 * Plays presses, drags and keys against a view and checks the selection, the events, the model's
 * calls and the geometry that result. Every test runs once for each zoom, so points are mostly
 * given in the diagram's coordinates and turned into stage positions by onStage(). The events a
 * test is interested in must be named with record() or recordActions() before the gesture, after
 * which they gather in the shared list that the assertions read. Gestures that are checked halfway
 * are spelled out as press, hover and release.
 */
#include "EditingFixture.h"

#include "diagram/DiagramDragEvent.h"
#include "diagram/actions/ComplexAction.h"
#include "diagram/library/SVGAsset.h"
#include "diagram/ui/DiagramObjectUI.h"
#include "runtime/input/KeyboardEvent.h"
#include "svg/text/SVGTextElement.h"

namespace dravlo::diagram {
namespace {

using support::IsNear;

class ToolsTest : public EditingFixture {
protected:
    ToolsTest()
    {
        // The test symbols would start a link on every press.
        view->setDefaultLinkMode(DiagramView::NO_LINK_MODE);
        // The default and the present mode are separate settings, so both have to be turned off.
        view->setLinkMode(DiagramView::NO_LINK_MODE);
    }

    // The symbols are 40 by 40, so their centres are at (60, 60), (220, 160) and (400, 300), the
    // points the tests press. The link a-b joins the first two, and (100, 300) is empty ground.
    void placeThree()
    {
        addLink(place("a", {40, 40}), place("b", {200, 140}));
        place("c", {380, 280});
    }
    QString selection() const
    {
        QStringList names = namesOf(view->getSelectedObjects());
        // Sorted, so that expectations do not depend on the order in which things were selected.
        names.sort();
        return names.join(' ');
    }
};

INSTANTIATE_TEST_SUITE_P(Zoom, ToolsTest, zooms());

TEST_P(ToolsTest, PressesAndTheRectangleSelect)
{
    placeThree();
    tap({60, 60});
    tap({400, 300}, Qt::ShiftModifier);
    EXPECT_EQ(selection(), "a c");
    // Control toggles: a was selected and leaves the selection, while c stays.
    tap({60, 60}, Qt::ControlModifier);
    EXPECT_EQ(selection(), "c");
    // With both modifiers, b joins the selection together with its link and the sprite at the
    // link's other end.
    tap({220, 160}, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(selection(), "a a-b b c");
    tap({100, 300});
    EXPECT_EQ(selection(), "");

    find("b")->setSelectable(false);
    // Drawn backwards, from the lower right to the upper left. The rectangle covers b and c, but b
    // is not selectable, and the link runs on to a outside it, so c alone is selected.
    stage->pointer().press(onStage({450, 350}));
    hover({150, 100});
    keepPicture("selection-rectangle");
    stage->pointer().release(onStage({150, 100}));
    EXPECT_EQ(selection(), "c");
    EXPECT_TRUE(isIdle());
}

TEST_P(ToolsTest, ADragCarriesTheSelectionWithCaptionsAndLinks)
{
    placeThree();
    view->createAnnotation(find("a"), "A");
    tap({400, 300});
    tap({60, 60}, Qt::ShiftModifier);
    record({DiagramDragEvent::DRAG_STARTED, DiagramDragEvent::DRAGGING, DiagramDragEvent::DRAG_FINISHED_WITH_GROUP,
            DiagramDragEvent::DRAG_FINISHED_WITHOUT_GROUP});
    pull({60, 60}, {100, 80});

    // Keeps the first of each event, so the number of moves during the drag does not matter but
    // the order does.
    events.removeDuplicates();
    EXPECT_EQ(events, QStringList({"dragEventStarted", "dragEventDragging", "dragEventFinishedWithGroup",
                                   "dragEventFinishedWithoutGroup"}));
    EXPECT_THAT(find("a")->position(), IsNear(QPointF(80, 60)));
    EXPECT_THAT(find("a")->annotation()->position(), IsNear(QPointF(50, 100)));
    EXPECT_THAT(find("c")->position(), IsNear(QPointF(420, 300)));
    // The sprite a moved by (40, 20) and b stayed, so the link now leaves the new centre (100,
    // 80), turns above b and ends at its old centre.
    EXPECT_THAT(find<DiagramLink>("a-b"), runsThrough({{100, 80}, {220, 80}, {220, 160}}));
    EXPECT_TRUE(isIdle());
}

TEST_P(ToolsTest, ADragAcrossLanesReportsLaneAndScopeOnceAtTheDrop)
{
    loadFile("plant.xml");
    const QPointF from = stageBox(find("a")).center();
    // A point in the second lane's own coordinates, converted because the drag takes stage
    // positions.
    const QPointF to = lane(1)->localToGlobal({120, 60});
    record({DiagramEvent::ELEMENT_MOVED, DiagramEvent::SPRITE_LANECHANGED, DiagramEvent::LINK_SCOPECHANGED});
    drag(from, to);

    // The caption travels with its sprite and reports events too. They are dropped to leave those
    // of the link and the sprite.
    events.removeIf([](const QString& event) { return event.endsWith("annotation"); });
    // The order counts: scope and lane are reported before the move, and each just once for the
    // whole drag.
    EXPECT_EQ(events, QStringList({"linkScopeChanged a-b", "spriteLaneChanged a", "elementMoved a"}));
    EXPECT_THAT(stageBox(find("a")).center(), IsNear(to));
    EXPECT_EQ(find("a")->annotation()->parent(), lane(1)->annotationslayer());
    EXPECT_TRUE(find<DiagramLink>("a-b")->panelscope());
}

TEST_P(ToolsTest, ASpriteDroppedOnAHostEntersItsZoneAndReturnsThere)
{
    ModelLog& model = useModel();
    DiagramSprite* rack = place("rack", {200, 100}, "rack");
    DiagramSprite* card = place("card", {40, 40});

    // The model turns the composition down, so the card stays free but is still moved, and the
    // next press finds it at (280, 130).
    model.refused << "ask compositionelement rack";
    pull({60, 60}, {280, 130});
    EXPECT_EQ(card->masterobject(), nullptr);

    model.refused.clear();
    stage->pointer().press(onStage({280, 130}));
    hover({250, 60});
    hover({230, 95});
    // While the button is down, the zone that would take the card is highlighted.
    EXPECT_THAT(picture().pixel(onStage({225, 135}).toPoint()), support::IsColor(0xFF8AF646, 6));
    // The pointer is at y 95, above the rack's top edge at 100, and the drop still counts.
    stage->pointer().release(onStage({230, 95}));
    EXPECT_EQ(card->masterobject(), rack);
    EXPECT_EQ(selection(), "rack");
    EXPECT_EQ(model.calls.last(), "changed compositionelement rack");

    pull({225, 130}, {400, 300});
    // The zone starts at (10, 15) within the rack at (200, 100), hence (210, 115). Dragging the
    // card out into the open puts it back there at the zone's 30 by 30.
    EXPECT_THAT(card->innerbox(), IsNear(QRectF(210, 115, 30, 30)));
}

TEST_P(ToolsTest, ADragCanBeHeldInsideTheMaster)
{
    DiagramSprite* rack = place("rack", {200, 100}, "rack");
    DiagramSprite* card = place("card", {40, 40});
    view->createComposition(rack, card);
    card->setMoveInsideMaster(true);
    stage->pointer().press(onStage({225, 130}));
    hover({450, 350});
    // The pointer is far outside, but the card stops with its lower right corner at that of the
    // rack.
    EXPECT_THAT(stageBox(card).bottomRight(), IsNear(onStage({300, 160})));
}

TEST_P(ToolsTest, TheTransformToolShowsKnobsUnderThePointer)
{
    placeThree();
    view->setTransformMode(true);
    hover({60, 60});
    EXPECT_TRUE(find("a")->transformUI()->visible());
    hover({400, 300});
    EXPECT_FALSE(find("a")->transformUI()->visible());
    view->returnToDefaultMode();
    EXPECT_FALSE(find("c")->transformUI()->visible());
}

TEST_P(ToolsTest, KeysGroupUngroupAndDelete)
{
    placeThree();
    record({DiagramEvent::DIAGRAM_GROUP_CREATED, DiagramEvent::DIAGRAM_GROUP_UNGROUPED, DiagramEvent::SELECTION_REMOVED,
            DiagramEvent::SELECTION_COPIED});
    tap({100, 300});
    pressKey(Qt::Key_A, Qt::ControlModifier);
    pressKey(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(selection(), "group");
    pull({60, 60}, {80, 70});
    pressKey(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    // The group was moved by (20, 10) and its members keep that shift after ungrouping, so both
    // ends of the link have moved by it.
    EXPECT_THAT(find<DiagramLink>("a-b"), runsThrough({{80, 70}, {240, 70}, {240, 170}}));

    // An automatic repeat of the key must not delete. If it did, the removal would be logged ahead
    // of the copy.
    runtime::KeyboardEvent repeated(runtime::KeyboardEvent::KEY_UP, Qt::Key_Delete);
    repeated.autoRepeat = true;
    stage->sendKey(repeated);
    pressKey(Qt::Key_C, Qt::ControlModifier);
    // A refusal for one object holds back that object alone: c remains, the rest is removed, and
    // one event covers the whole selection.
    useModel().refused << "ask remove c";
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(events, QStringList({"diagramGroupCreated group", "diagramGroupUngrouped group", "elementCopied",
                                   "selectionRemoved"}));
    EXPECT_EQ(namesOf(view->getSprites()), QStringList{"c"});
}

TEST_P(ToolsTest, KeysSelectTheLinksIntoAGroupAndInsertAPanel)
{
    placeThree();
    addGroup("group", {find("b"), find("c")});
    tap({400, 300});
    record({DiagramEvent::SELECTION_DUPLICATED, DiagramEvent::ELEMENT_CREATED});
    // The link a-b ends at b inside the group, so it is the one selected. With Shift the key only
    // selects, and without it the key duplicates.
    pressKey(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(selection(), "a-b");

    EXPECT_THAT(events, testing::IsEmpty());
    pressKey(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(events, QStringList{"elementDuplicated"});

    pressKey(Qt::Key_P, Qt::ControlModifier);
    // Nothing was added: the key has no effect until several panels are allowed.
    EXPECT_EQ(events, QStringList{"elementDuplicated"});
    view->setMultipanel(true);
    pressKey(Qt::Key_P, Qt::ControlModifier);
    EXPECT_THAT(events, testing::Contains("elementCreated panel"));
}

TEST_P(ToolsTest, TheTextsOfTheBundledSymbolsCanBeEdited)
{
    SVGAssetLibrary::loadBundled();
    for (const char* symbol : {"Panel", "Note"}) {
        DiagramSprite* sprite = place(symbol, {100, 100}, symbol);
        // Taken before the edit and read after it, so the typed text must land in this same
        // element and not in a replacement.
        const auto* text = sprite->sprite()->getElementByClass<svg::SVGTextElement>();
        settle();
        doubleClick(text->getRect(stage.get()).center());
        type("Typed");
        tap({400, 300});
        EXPECT_EQ(text->text(), "Typed") << symbol;
        // Clears the place for the next symbol, which is put at the same point.
        view->removeObject(sprite);
    }
}

TEST_P(ToolsTest, TextIsEditedInPlaceAndComesBackWhenRefusedOrEscaped)
{
    ModelLog& model = useModel();
    const auto caption = view->createAnnotation(place("a", {100, 100}), "Old");
    recordActions();
    record({DiagramEvent::ELEMENT_PROPERTY_CHANGED});
    const auto retype = [&](const QString& text) {
        // Time moves on first, so that the presses of the round before do not run into this double
        // click.
        clock.advance(1000);
        doubleClick(onStage({120, 148}));
        pressKey(Qt::Key_Delete);
        type(text);
    };

    retype("New");
    keepPicture("text-editing");
    tap({300, 300});
    // Reads the log and empties it in one go, so the check further down sees just the escaped and
    // the refused round.
    EXPECT_EQ(std::exchange(events, {}), QStringList({"running", "elementPropertyChanged a", "completed"}));

    retype("Escaped");
    pressKey(Qt::Key_Escape);
    model.refused << "ask text a";
    retype("Refused");
    tap({300, 300});
    EXPECT_EQ(events, QStringList({"running", "aborted", "running", "aborted"}));
    EXPECT_EQ(caption->text(), "New");
    EXPECT_TRUE(isIdle());

    // Started without the press on a text, there is nothing to edit.
    view->actionsmanager()->triggerAction("textedit", find("a"), nullptr);
    EXPECT_EQ(events.last(), "aborted");
}

TEST_P(ToolsTest, TheRollOverUILingersThenGoes)
{
    placeThree();
    view->setShowUIOnRollOver(true);
    hover({60, 60});
    hover({100, 300});
    // The interface outlives the pointer's leaving for a while: still there after 700 ms and gone
    // after 801. Entering another sprite ends it at once, without the wait.
    clock.advance(700);
    EXPECT_TRUE(find("a")->selectedByMouseOver());
    hover({400, 300});
    EXPECT_FALSE(find("a")->selectedByMouseOver());
    hover({100, 300});
    clock.advance(801);
    EXPECT_FALSE(find("c")->selectedByMouseOver());
}

TEST_P(ToolsTest, TheHandPansUntilEscape)
{
    view->setScrollPolicy(components::ScrollPolicy::Auto);
    placeThree();
    tap({100, 300});
    view->setHandMode(true);
    drag({340, 420}, {300, 400});
    // The content follows the hand, so pulling 40 to the left and 20 up raises the scroll
    // positions by as much.
    EXPECT_EQ(QPointF(view->horizontalScrollPosition(), view->verticalScrollPosition()), QPointF(40, 20));

    pressKey(Qt::Key_Escape);
    tap({400, 300});
    EXPECT_EQ(selection(), "c");
}

TEST_P(ToolsTest, OneComplexActionRunsAtATimeAndTheToolRestsMeanwhile)
{
    placeThree();
    ActionsManager& manager = *view->actionsmanager();
    // This action does not finish by itself, so the test decides how long the manager is busy.
    const auto waiting = std::make_shared<ComplexAction>("wait");
    manager.addAction(waiting);
    manager.addAction(std::make_shared<ComplexAction>("other"));
    recordActions();
    EXPECT_FALSE(manager.execute("wait"));
    manager.triggerAction("copy", find("a"), nullptr);
    manager.triggerAction("wait", nullptr, nullptr);
    manager.abort();
    // None of the calls so far starts a complex action: execute() returns false, copy is not one,
    // wait has no object to act on, and abort() finds nothing running.
    EXPECT_TRUE(events.isEmpty());

    manager.triggerAction("wait", find("a"), nullptr);
    manager.triggerAction("other", find("a"), nullptr);
    tap({400, 300});
    // The request for the other action is dropped and not queued, since the log at the end shows a
    // single run. The tap is ignored too.
    EXPECT_EQ(manager.activeaction(), waiting.get());
    EXPECT_EQ(selection(), "");

    waiting->terminate(true);
    tap({400, 300});
    EXPECT_EQ(selection(), "c");
    EXPECT_EQ(events, QStringList({"running", "completed"}));
    EXPECT_EQ(errorCodeOf([] { Action nameless(""); }), DiagramError::ACTION_NULLID);
}

TEST_P(ToolsTest, AReadOnlyViewIgnoresItAllAndBuildsNoUI)
{
    placeThree();
    // Linking is switched on here, so that the drag from a would have something to do if the view
    // were not read-only.
    view->setLinkMode(DiagramView::LIB_LINK_MODE);
    view->setSelectionenabled(false);
    view->setKeyboardenabled(false);
    view->setDragenabled(false);
    view->setDropenabled(false);
    const QString before = view->toXML().toString();

    // One drag starts on a sprite and one on empty ground, which would otherwise move or link the
    // first and open a selection rectangle with the second.
    pull({60, 60}, {400, 300});
    pull({20, 20}, {450, 350});
    pressKey(Qt::Key_A, Qt::ControlModifier);
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(view->toXML().toString(), before);
    // The interface of a sprite is built on demand, and nothing here has asked for it.
    EXPECT_EQ(find("a")->ui(), nullptr);
}

TEST_P(ToolsTest, ADragSurvivesLosingItsToolOrItsView)
{
    placeThree();
    stage->pointer().press(onStage({60, 60}));
    hover({100, 100});
    view->setSelectionenabled(false);
    // Losing the tool in mid-drag puts the sprite back into its lane's layer at once, before the
    // button is released.
    EXPECT_EQ(find("a")->parent(), lane()->spriteslayer());
    stage->pointer().release(onStage({100, 100}));

    view->setSelectionenabled(true);
    stage->pointer().press(onStage({100, 100}));
    hover({120, 120});
    const runtime::Weak<DiagramSprite> dragged = find("a");
    // The exchange empties the fixture's pointer first, so the view is let go when this statement
    // ends, with the button still down.
    std::exchange(view, nullptr)->removeFromParent();
    stage->pointer().release({0, 0});
    settle();
    // The weak pointer is null, so the interrupted drag did not keep the sprite alive.
    EXPECT_EQ(dragged.get(), nullptr);
}

} // namespace
} // namespace dravlo::diagram
