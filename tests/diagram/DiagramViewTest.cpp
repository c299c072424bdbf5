/*
 * Drives a diagram view through creating, removing, querying, selecting, zooming and aligning, and
 * checks both the result and what was reported on the way. A test fills the view with `addSprite`
 * and `addLink` or with plant.xml, acts on it, then compares positions, names and the two logs:
 * `events`, filled after `record`, and the calls of the model from `useModel`. Both logs keep
 * growing, so tests start them late or empty them between steps. Object lists come topmost first,
 * so the newest sprite of a layer is at the front.
 */
#include "DiagramFixture.h"

#include "components/DragEvent.h"
#include "diagram/actions/ActionsManager.h"
#include "diagram/layers/DiagramColumn.h"
#include "diagram/model/DiagramModel.h"

namespace dravlo::diagram {
namespace {

using support::IsNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

using View = DiagramFixture;

// ---- Creating and removing ----

TEST_F(View, CreatesASpriteSilentlyUnlessAskedOtherwise)
{
    ModelLog& model = useModel();
    record({DiagramEvent::DIAGRAM_MODIFIED, DiagramEvent::ELEMENT_CREATED});
    // The point is the sprite's centre: a 40 x 40 box around (100, 100) starts at (80, 80).
    // Without a point the sprite lands in the middle of the view.
    EXPECT_THAT(stageBox(view->createSprite("box", QPointF(100, 100)).get()), IsNear(QRectF(80, 80, 40, 40)));
    EXPECT_THAT(stageBox(view->createSprite("box").get()).center(), IsNear(QPointF(512, 384)));
    // The last argument switches silence off, yet a symbol that the library lacks gives null and
    // still reports nothing, as the next line checks.
    EXPECT_EQ(view->createSprite("unheard of", QPointF(), true, false), nullptr);
    EXPECT_THAT(events, IsEmpty());

    // The model is told before the event goes out: the event already carries "new-disc", the id
    // that the proxy returned for the unnamed sprite.
    view->createSprite("disc", QPointF(), true, false);
    EXPECT_THAT(model.calls, ElementsAre("created disc"));
    EXPECT_THAT(events, ElementsAre("diagramModified diagram", "elementCreated new-disc"));

    view->setMultipanel(true);
    EXPECT_EQ(view->createSprite("box", QPointF(5, 100)), nullptr) << "over the panel's caption";
}

TEST_F(View, GivesANewSpriteTheModelsDefaultSize)
{
    const auto mappings = data::parseXml("<mappings><sprite id='box' width='80' height='20'/></mappings>");
    view->setModel(std::make_shared<DiagramModel>(mappings));
    // The model's 80 x 20 replaces the symbol's 40 x 40 and is centred on the point: 100 - 40 = 60
    // and 100 - 10 = 90.
    EXPECT_THAT(view->createSprite("box", QPointF(100, 100))->innerbox(), IsNear(QRectF(60, 90, 80, 20)));
    EXPECT_EQ(errorCodeOf([&] { view->setModel(std::make_shared<DiagramModel>(mappings)); }), 10);
}

TEST_F(View, PutsALinkIntoTheSmallestContainerOfItsEnds)
{
    loadFile("plant.xml");
    // The ends decide the layer: a and rack share a lane, a and c share just the panel, and a and
    // e share no more than the container of the panels.
    EXPECT_EQ(addLink(find("a"), find("rack"))->parent(), lane(0)->linkslayer());
    EXPECT_EQ(addLink(find("a"), find("c"))->parent(), lane(0)->panel()->linkslayer());
    EXPECT_EQ(addLink(find("a"), find("e"))->parent(), view->panels()->linkslayer());
    EXPECT_THAT(namesOf(find<DiagramColumn>("edge")->diagramOutLinks()), testing::Contains("a-c"));

    // `share` keeps b alive after it has left the view, so that a link to a detached object can be
    // tried.
    const auto removed = runtime::share(find("b"));
    view->removeObject(removed.get());
    // Counted after b is gone, because removing b also takes the link a-b and its anchor on a. The
    // two failed calls below, one with a detached end and one with a single point, must not add an
    // anchor.
    const std::size_t anchors = find("a")->anchors().size();
    EXPECT_EQ(view->createLink(find("a"), removed.get(), {{0, 0}, {9, 9}}), nullptr);
    EXPECT_EQ(view->createLink(find("a"), find("c"), {{0, 0}}), nullptr);
    EXPECT_EQ(find("a")->anchors().size(), anchors);
}

TEST_F(View, AnAnnotationWithoutALaneLeavesNothingBehind)
{
    const auto sprite = runtime::share(addSprite("a", {50, 50}));
    view->removeObject(sprite.get());
    // Taken out of the view, the sprite has no lane to put a caption in. The throw must come
    // without a half-made annotation or a stray anchor staying on the sprite.
    EXPECT_THAT([&] { view->createAnnotation(sprite.get(), "lost"); },
                testing::ThrowsMessage<std::runtime_error>("Annotation doesn't have scope"));
    EXPECT_EQ(sprite->annotation(), nullptr);
    EXPECT_THAT(sprite->anchors(), IsEmpty());
}

TEST_F(View, RemovesASpriteWithAllThatHangsOnItUnlessTheModelRefuses)
{
    auto* a = addSprite("a", {50, 50});
    addLink(a, addSprite("b", {200, 50}));
    view->createAnnotation(a, "A");
    ModelLog& model = useModel();
    record({DiagramEvent::ELEMENT_REMOVED});

    // Refusing the sprite alone is enough to keep everything: its link stays and no event goes
    // out.
    model.refused = QStringList{"ask remove a"};
    EXPECT_FALSE(view->removeObject(a));
    EXPECT_EQ(view->getLinks().size(), 1U);
    EXPECT_THAT(events, IsEmpty());

    // Empties `calls` and `refused` together, so the second attempt is allowed and its log starts
    // afresh.
    model = {};
    EXPECT_TRUE(view->removeObject(a));
    // What hangs on the sprite goes first: link, then caption, then the sprite itself. The model
    // is asked about the sprite before the link, and hears nothing of the caption, which has no
    // proxy.
    EXPECT_THAT(events, ElementsAre("elementRemoved a-b", "elementRemoved annotation", "elementRemoved a"));
    EXPECT_THAT(model.calls, ElementsAre("ask remove a", "ask remove a-b", "removed a-b", "removed a"));
    EXPECT_THAT(find("b")->anchors(), IsEmpty());
}

TEST_F(View, RemovesLinksBetweenTwoObjectsInOneOrBothDirections)
{
    auto* a = addSprite("a", {50, 50});
    auto* b = addSprite("b", {200, 50});
    addLink(a, b);
    addLink(b, a);
    addLink(a, addSprite("c", {50, 200}));
    // With false just the links from a to b count, so b-a survives. The default takes both
    // directions and removes it in the second call. The result is the number of links removed.
    EXPECT_EQ(view->removeLinksBetweenObjects(a, b, false), 1);
    EXPECT_THAT(namesOf(view->getLinks()), ElementsAre("a-c", "b-a"));
    EXPECT_EQ(view->removeLinksBetweenObjects(a, b), 1);
    EXPECT_THAT(namesOf(view->getLinks()), ElementsAre("a-c"));
}

TEST_F(View, SplicesASpriteIntoALinkOrChangesNothing)
{
    auto* link = addLink(addSprite("a", {50, 50}), addSprite("b", {350, 50}));
    ModelLog& model = useModel();
    EXPECT_EQ(view->createSpriteUponLink("unheard of", link, {200, 70}), nullptr);
    model.refused = QStringList{"ask remove a-b"};
    // When the model will not give up the old link, the new disc must not stay either: the link
    // and the two sprites are all that is left.
    EXPECT_EQ(view->createSpriteUponLink("disc", link, {200, 70}), nullptr);
    EXPECT_THAT(namesOf(view->getLinks()), ElementsAre("a-b"));
    EXPECT_EQ(view->getSprites().size(), 2U);

    model = {};
    const auto middle = view->createSpriteUponLink("disc", link, {200, 70}, false);
    // The old link goes before the disc and its two links are made. The new links are logged as
    // "link" because the proxy names anything but a sprite by its tag.
    EXPECT_THAT(model.calls,
                ElementsAre("ask remove a-b", "removed a-b", "created disc", "created link", "created link"));
    EXPECT_EQ(middle->inputlinks().at(0)->sourceobject(), find("a"));
    EXPECT_EQ(middle->outputlinks().at(0)->targetobject(), find("b"));
}

TEST_F(View, ReportsOnlyTheCompositionsThatHappen)
{
    auto* rack = addSprite("rack", {100, 100}, "rack");
    auto* plain = addSprite("plain", {300, 100});
    // The card covers 105 to 145 by 110 to 150, so its centre (125, 130) is that of the rack's
    // first accept zone, which spans 110 to 140 by 115 to 145 on the stage.
    auto* card = addSprite("card", {105, 110}, "disc");
    ModelLog& model = useModel();
    EXPECT_TRUE(view->createComposition(rack, card, false));
    // Both sides are asked before either is changed, so a refusal by one cannot leave half a
    // composition.
    EXPECT_THAT(model.calls, ElementsAre("ask compositionmaster card", "ask compositionelement rack",
                                         "changed compositionmaster card", "changed compositionelement rack"));

    record({DiagramEvent::ELEMENT_PROPERTY_CHANGED});
    // A plain box has no accept zone. The failed attempt must leave the card with its old master
    // and send no event.
    EXPECT_FALSE(view->createComposition(plain, card, false));
    EXPECT_EQ(card->masterobject(), rack);
    EXPECT_THAT(events, IsEmpty());

    model = {};
    view->removeObject(card);
    // Taking the card away changes the rack as well, but the model is only asked about the card's
    // removal.
    EXPECT_THAT(model.calls, ElementsAre("ask remove card", "changed compositionelementremove rack", "removed card"));
}

TEST_F(View, TakesSymbolsDroppedFromAPalette)
{
    using components::DragEvent;
    // The event is a named object because the view answers by setting `accepted` on it, which is
    // read after the dispatch.
    const auto send = [&](std::string_view type, const data::Value& items, QPointF point) {
        DragEvent event(type, data::Value::map({{"items", items}}), point);
        view->dispatchEvent(event);
        return event.accepted;
    };
    const auto discs = data::Value::list({data::Value::map({{"data", "disc"}})});
    auto* rack = addSprite("rack", {100, 100}, "rack");
    EXPECT_FALSE(send(DragEvent::DRAG_ENTER, data::Value::list(), {}));
    EXPECT_TRUE(send(DragEvent::DRAG_ENTER, discs, {}));

    send(DragEvent::DRAG_DROP, discs, {400, 300});
    // A drop point is the new sprite's top-left corner, unlike the centred default of
    // `createSprite`.
    EXPECT_THAT(view->getSprites().front()->innerbox(), IsNear(QRectF(400, 300, 40, 40)));
    // The disc falls over the rack's first accept zone and is composed with the rack at once.
    send(DragEvent::DRAG_DROP, discs, {105, 110});
    EXPECT_EQ(view->getSprites().front()->masterobject(), rack);

    view->setDropenabled(false);
    send(DragEvent::DRAG_DROP, discs, {400, 300});
    // The rack and two discs; the drop made while dropping was off adds nothing.
    EXPECT_EQ(view->getSprites().size(), 3U);
}

TEST_F(View, ClearingTheDrawingTakesEachObjectFromTheTopOfItsLayer)
{
    // Taking an object from further down moves all above it: clearing a large drawing that way took quadratic time.
    loadFile("plant.xml");
    std::vector<DiagramObject*> everything = view->getObjectsByClass(ObjectClass::Sprite);
    append(everything, view->getObjectsByClass(ObjectClass::Link));
    append(everything, view->getObjectsByClass(ObjectClass::Annotation));
    QStringList fromBelow;
    int removed = 0;
    for (DiagramObject* object : everything) {
        // REMOVED arrives while the object still sits in its layer, so its parent and index can be
        // read here.
        object->addEventListener(runtime::Event::REMOVED, stage.get(), [object, &fromBelow, &removed] {
            ++removed;
            const runtime::DisplayObject& layer = *object->parent();
            const auto& above = layer.children();
            // Looks at the children after the object's own index: for index 2 of 5 those are 3 and
            // 4. Children that are not diagram objects do not count as lying above.
            if (std::any_of(above.begin() + layer.getChildIndex(object) + 1, above.end(),
                            [](const auto& child) { return dynamic_cast<DiagramObject*>(child.get()); }))
                fromBelow.append(nameOf(object));
        });
    }
    view->removeAll();
    EXPECT_FALSE(view->hasObjects());
    EXPECT_EQ(removed, everything.size());
    EXPECT_THAT(fromBelow, IsEmpty());
}

TEST_F(View, ClearingTheDrawingTellsTheModelOfEachObjectOnceAndLeavesNothingBehind)
{
    // A whole drawing goes at once: the model is not asked, and neither a caption's nor a composed sprite's removal
    // changes its object, which goes too. Even an object whose removal the model would refuse goes.
    loadFile("plant.xml");
    makeEditable();
    find("a")->setSelected(true);
    settle();
    ModelLog& model = useModel();
    // Neither refusal may take effect, since clearing the drawing does not ask.
    model.refused = QStringList{"ask remove a", "ask remove card"};
    record({DiagramEvent::ELEMENT_REMOVED, DiagramEvent::ELEMENT_PROPERTY_CHANGED});

    Objects outside = view->getObjectsByClass(ObjectClass::Sprite);
    append(outside, view->getObjectsByClass(ObjectClass::Link));
    QStringList heard;
    std::vector<runtime::Weak<runtime::DisplayObject>> nodes;
    // Walks a node and all beneath it, noting a weak pointer for each node and an expected event
    // for each diagram object, group members included. The lambda is passed to itself because it
    // cannot call itself by name.
    const auto keep = [&](const auto& keepNode, runtime::DisplayObject& node) -> void {
        nodes.emplace_back(&node);
        if (const auto* object = dynamic_cast<DiagramObject*>(&node))
            heard << "elementRemoved " + nameOf(object);
        for (const auto& child : node.children())
            keepNode(keepNode, *child);
    };
    for (DiagramObject* object : outside)
        keep(keep, *object);
    // Taken before the captions are walked: they raise events but reach no proxy. Members of a
    // group are not in this list either, as class queries stay out of groups.
    QStringList told = namesOf(outside);
    told.removeAll("outer"); // A group has no proxy.
    for (DiagramObject* caption : view->getObjectsByClass(ObjectClass::Annotation))
        keep(keep, *caption);

    view->removeAll();
    EXPECT_FALSE(view->hasObjects());
    EXPECT_EQ(view->countObjectsByClass(ObjectClass::Annotation), 0);
    // Which object goes first is not tested here, only that each expected event comes once and no
    // other does.
    EXPECT_THAT(events, testing::UnorderedElementsAreArray(heard));
    for (const QString& name : told) {
        EXPECT_EQ(model.calls.count("removed " + name), 1) << name.toStdString();
        EXPECT_FALSE(model.calls.contains("ask remove " + name)) << name.toStdString();
    }
    EXPECT_THAT(model.calls.filter("changed "), IsEmpty());

    // The nodes are checked after the view has settled, and then no weak pointer may still find
    // its node alive.
    settle();
    EXPECT_TRUE(std::all_of(nodes.begin(), nodes.end(), [](const auto& node) { return !node; }));
    // The key must be gone from the lookup too, and loading the same ids again must find the new
    // objects.
    EXPECT_EQ(view->getElementByDataObjectId("a"), nullptr);
    loadFile("plant.xml");
    EXPECT_EQ(nameOf(view->getElementByDataObjectId("a")), "a");
}

TEST_F(View, SurvivesListenersThatRemoveObjectsOrTheViewItself)
{
    loadFile("plant.xml");
    // Calls back into the view in the middle of a removal: while a is being taken out, the
    // listener clears the rest.
    view->addEventListener(DiagramEvent::ELEMENT_REMOVED, stage.get(), [this] { view->removeAll(); });
    view->removeObject(find("a"));
    EXPECT_FALSE(view->hasObjects());

    view->removeEventListeners(stage.get());
    loadFile("plant.xml");
    // The listener below resets `view` during the call, so the call goes through a weak pointer,
    // which can also tell afterwards that the view is gone.
    const runtime::Weak<DiagramView> watched = view;
    view->addEventListener(DiagramEvent::ELEMENT_REMOVED, stage.get(), [this] {
        stage->removeAllChildren();
        view.reset();
    });
    watched->removeAll();
    EXPECT_EQ(watched.get(), nullptr);
    // Settling must also work with the view destroyed and no child on the stage.
    settle();
}

// ---- Queries ----

TEST_F(View, ClassQueriesPickLayersAndStayOutOfGroups)
{
    loadFile("plant.xml");
    // The group "outer" counts as one sprite, and its member e is not listed.
    EXPECT_THAT(namesOf(view->getObjectsByClass(ObjectClass::Sprite)),
                ElementsAre("card", "rack", "b", "a", "c", "outer"));
    EXPECT_THAT(namesOf(view->getLinks()), ElementsAre("a-b", "b-c", "c-d"));
    EXPECT_EQ(view->countObjectsByClass(ObjectClass::Annotation), 2);
    EXPECT_THAT(namesOf(view->getGridObjects(lane(0), nullptr, ObjectClass::Sprite)), ElementsAre("rack", "b", "a"));
    EXPECT_THAT(namesOf(view->getGridObjects(lane(0), find<DiagramColumn>("edge"), ObjectClass::Sprite)),
                ElementsAre("a", "b"));

    const auto links = view->getLinksFromSelection({find("a"), find("b")});
    // An inner link has both ends among the given objects, a crossing one just one end. Neither
    // end of c-d is given, so it is in neither list.
    EXPECT_THAT(namesOf(links.inner), ElementsAre("a-b"));
    EXPECT_THAT(namesOf(links.crossing), ElementsAre("b-c"));

    for (const char* key : {"north", "backbone", "c", "b-c", "c-d", "outer"})
        EXPECT_EQ(nameOf(view->getElementByDataObjectId(key)), key);
    // A member of a group cannot be looked up by key from the view, though the fixture's own
    // `find` does reach it.
    EXPECT_EQ(view->getElementByDataObjectId("e"), nullptr);
    EXPECT_EQ(view->getElementById("e"), nullptr);
    EXPECT_EQ(view->getElementById("uplink"), find<DiagramLink>("a-b")->annotation());
}

TEST_F(View, TheIndexOfKeysFollowsEveryChange)
{
    auto* lower = addSprite("twin", {50, 50});
    auto* upper = addSprite("twin", {150, 50});
    auto* other = addSprite("other", {250, 50});
    // Two objects may share a key. The topmost answers, so moving the lower one up changes the
    // result.
    EXPECT_EQ(view->getElementByDataObjectId("twin"), upper);
    view->moveToTop(lower);
    EXPECT_EQ(view->getElementByDataObjectId("twin"), lower);

    lower->setDataobjectid("renamed");
    EXPECT_EQ(view->getElementByDataObjectId("renamed"), lower);
    // Renaming one twin must uncover the other, which holds the key until it is removed as well.
    EXPECT_EQ(view->getElementByDataObjectId("twin"), upper);
    view->removeObject(upper);
    EXPECT_EQ(view->getElementByDataObjectId("twin"), nullptr);

    auto* group = addGroup("group", {lower, other});
    // Grouping takes the member out of the lookup, and ungrouping puts it back.
    EXPECT_EQ(view->getElementByDataObjectId("other"), nullptr);
    group->ungroup();
    EXPECT_EQ(view->getElementByDataObjectId("other"), other);
}

TEST_F(View, AKeyInSeveralLayersFindsTheObjectOfTheTopmostLayer)
{
    auto* symbol = addSprite("shared", {50, 50});
    auto* link = addLink(symbol, addSprite("b", {200, 50}));
    link->setDataobjectid("shared");
    DiagramLane* lane0 = lane(0);
    // Swapping the layers proves something only if the link really lies in this lane's own layer.
    ASSERT_EQ(link->parent(), lane0->linkslayer());
    EXPECT_EQ(view->getElementByDataObjectId("shared"), symbol);

    // The layers stand in another order than they were added in.
    lane0->setChildIndex(lane0->linkslayer(), lane0->getChildIndex(lane0->spriteslayer()));
    // The links layer now stands above the sprites layer, so the same key gives the link until the
    // link is renamed.
    EXPECT_EQ(view->getElementByDataObjectId("shared"), link);
    link->setDataobjectid("own");
    EXPECT_EQ(view->getElementByDataObjectId("shared"), symbol);
    EXPECT_EQ(view->getElementByDataObjectId("own"), link);
}

TEST_F(View, FindsWhatLiesUnderAPointByItsShape)
{
    loadFile("plant.xml");
    const QRectF disc = stageBox(find("e"));
    EXPECT_EQ(nameOf(view->getDiagramObjectUnderPoint(disc.center())), "outer");
    // The default stops at the group; true goes on to the member beneath the point.
    EXPECT_EQ(nameOf(view->getDiagramObjectUnderPoint(disc.center(), true)), "e");
    // Inside the bounding box but outside the circle: in a 40 x 40 disc this point is about 25.5
    // from the centre, with a radius of 20.
    EXPECT_EQ(view->getDiagramObjectUnderPoint(disc.topLeft() + QPointF(2, 2)), nullptr);
    EXPECT_EQ(nameOf(view->getDiagramObjectUnderPoint({613, 420})), "c-d");
    EXPECT_EQ(nameOf(view->getDiagramLaneUnderPoint({100, 300})), "backbone");

    // What a collapsed panel hides is not under the points that the next panel has moved up to.
    const QPointF whereRackWas = stageBox(find("rack")).bottomRight() - QPointF(3, 3);
    lane(0)->panel()->collapse();
    finishAnimations();
    EXPECT_EQ(view->getDiagramObjectUnderPoint(whereRackWas), nullptr);
    EXPECT_EQ(nameOf(view->getDiagramLaneUnderPoint({100, 240})), "servers");
}

// ---- Selection ----

TEST_F(View, ReportsASelectionOnlyWhenItChanges)
{
    auto* a = addSprite("a", {50, 50});
    addLink(a, addSprite("b", {200, 50}));
    view->createAnnotation(a, "A");
    record({DiagramEvent::SELECTION_CHANGED});
    // Empties `events` first, so the result is the number of reports that this one change caused.
    const auto reports = [&](const std::function<void()>& change) {
        events.clear();
        change();
        return events.size();
    };

    EXPECT_EQ(reports([&] { view->deselectAll(); }), 0);
    EXPECT_EQ(reports([&] { view->selectObject(a); }), 1);
    EXPECT_EQ(reports([&] { view->selectObject(a); }), 0);
    // The rectangle spans 45 to 95 both ways and takes in a at 50 to 90, but not b. As a is
    // selected already, nothing is reported.
    EXPECT_EQ(reports([&] { view->selectObjectsInRect({45, 45, 50, 50}); }), 0);
    EXPECT_TRUE(view->multipleselection());
    EXPECT_EQ(reports([&] { view->selectAll(); }), 1);
    EXPECT_THAT(namesOf(view->getSelectedObjects()), ElementsAre("b", "a", "a-b"));
    // The caption of a is counted too, though the list above leaves it out: three names, four
    // objects.
    EXPECT_EQ(view->countSelectedObjects(), 4);
    EXPECT_EQ(reports([&] { view->deselectAll(); }), 1);
    EXPECT_FALSE(view->multipleselection());
}

TEST_F(View, OnlyALastingGroupTakesInTheLinksBetweenItsMembers)
{
    auto* a = addSprite("a", {50, 50});
    auto* b = addSprite("b", {200, 90});
    addLink(a, b);
    addLink(b, addSprite("c", {400, 50}));
    view->selectObject(a);
    // One object is not enough for a group.
    EXPECT_EQ(view->groupSelectedObjects(true), nullptr);
    view->selectObject(b);

    // Without true the group is a passing one: it sits in the UI layer and holds the two sprites,
    // not their link. It is undone before the lasting group is made.
    const auto carrier = view->groupSelectedObjects();
    EXPECT_EQ(carrier->parent(), view->uilayer());
    EXPECT_EQ(carrier->members().size(), 2U);
    carrier->ungroup();

    const auto group = view->groupSelectedObjects(true);
    EXPECT_EQ(group->parent(), lane()->spriteslayer());
    // The link a-b has moved into the group, out of reach of `getLinks`; b-c leads outside and
    // stays.
    EXPECT_THAT(namesOf(view->getLinks()), ElementsAre("b-c"));
    // Inside the group the inner box of b need not be in lane coordinates, so it is compared on
    // the stage.
    EXPECT_THAT(stageBox(b), IsNear(QRectF(200, 90, 40, 40)));

    // Nothing is selected by hand here: the new group is itself the selection after grouping.
    view->ungroupSelectedObjects();
    EXPECT_THAT(namesOf(view->getLinks()), UnorderedElementsAre("a-b", "b-c"));
    EXPECT_THAT(b->innerbox(), IsNear(QRectF(200, 90, 40, 40)));
}

// ---- Modes, zoom and alignment ----

TEST_F(View, AnnouncesItsModes)
{
    record({DiagramEvent::DIAGRAM_HAND_MODE_SET, DiagramEvent::DIAGRAM_LINK_MODE_SET,
            DiagramEvent::DIAGRAM_DEFAULT_MODE_SET});
    view->setHandMode(true);
    // Setting the same mode again is silent, so four calls give three events.
    view->setHandMode(true);
    view->returnToDefaultMode();
    view->setDefaultLinkMode(DiagramView::MANUAL_LINK_MODE);
    EXPECT_THAT(events, ElementsAre("diagramHandMode", "diagramDefaultMode", "diagramDefaultMode"));

    // While the view is in its default mode, it follows a change of the default. Once another mode
    // is set by `setLinkMode`, changing the default leaves the current mode alone.
    view->setDefaultLinkMode(DiagramView::NO_LINK_MODE);
    EXPECT_EQ(view->linkMode(), DiagramView::NO_LINK_MODE);
    view->setLinkMode(DiagramView::MANUAL_LINK_MODE);
    view->setDefaultLinkMode(DiagramView::LIB_LINK_MODE);
    EXPECT_EQ(view->linkMode(), DiagramView::MANUAL_LINK_MODE);
    EXPECT_EQ(events.last(), "diagramLinkMode");
}

TEST_F(View, KeepsSettingsForTheTimeWhenItsChildrenExist)
{
    struct Custom : Action {
        Custom() : Action("custom") {}
    };
    const auto fresh = runtime::make<DiagramView>();
    // The view is not on the stage yet. The setting is kept, reads as false for now, and takes
    // effect when the view is added.
    fresh->setKeyboardenabled(true);
    EXPECT_FALSE(fresh->keyboardenabled());
    stage->addChild(fresh);
    EXPECT_TRUE(fresh->keyboardenabled());

    // A type that is no Action is turned down at run time with false.
    EXPECT_FALSE(fresh->registerAction<QString>());
    EXPECT_TRUE(fresh->registerAction<Custom>());
    EXPECT_NE(fresh->actionsmanager()->getAction("custom"), nullptr);
    EXPECT_TRUE(fresh->unregisterAction<Custom>());
    EXPECT_EQ(fresh->actionsmanager()->getAction("custom"), nullptr);
}

TEST_F(View, ZoomsAndScrollsWithinBounds)
{
    view->setSize(2560, 1536);
    view->centeredZoom(10, false);
    finishAnimations();
    // The zoom stops at 1.125. The width becomes 2880, which is 320 more than the view, and
    // centring scrolls by half of that, 160.
    EXPECT_EQ(view->childrenScaleX(), 1.125);
    EXPECT_EQ(view->horizontalScrollPosition(), 160);
    // A move of -200 from 160 would leave the range, so that axis stays put instead of stopping at
    // the edge. The other goes from 96 to 126.9 and is cut to 126.
    view->scrollMove(-200, 30.9);
    EXPECT_EQ(view->horizontalScrollPosition(), 160);
    EXPECT_EQ(view->verticalScrollPosition(), 126);
    // The -1 leaves the vertical position as it is.
    view->scrollTo(10, -1);
    finishAnimations();
    EXPECT_EQ(view->horizontalScrollPosition(), 10);
    EXPECT_EQ(view->verticalScrollPosition(), 126);

    view->centeredZoom(0.1, true);
    finishAnimations();
    // The request for 0.1 is held at a lower bound of about 0.889, and a zoom of 0 throws.
    EXPECT_EQ(view->childrenScaleY(), 2560.0 / 2879);
    EXPECT_EQ(errorCodeOf([&] { view->centeredZoom(0, true); }), 0);
}

TEST(Alignment, LinesBoxesUpInsideTheBoxAroundThem)
{
    // Given out of order; from the top they are 20, 40 and 60 high.
    const std::vector<QRectF> boxes{{0, 300, 10, 60}, {30, 0, 10, 20}, {70, 100, 30, 40}};
    // The box around all three runs from 0 to 360. Centring puts the 60 high one at 180 - 30 =
    // 150. Distribution spaces edges or centres evenly: tops between 0 and 300 put the middle one
    // at 150. Without a spacing, the free 360 - 120 = 240 makes two gaps of 120, so the middle top
    // is 20 + 120 = 140. A spacing of 5 widens each gap to 125, giving 145 and 310.
    const struct {
        AlignmentMode mode;
        double spacing;
        std::vector<double> tops;
    } cases[] = {
        {VERTICAL_ALIGNEMENT_TOP, 0, {0, 0, 0}},
        {VERTICAL_ALIGNEMENT_CENTERED, 0, {150, 170, 160}},
        {VERTICAL_ALIGNEMENT_BOTTOM, 0, {300, 340, 320}},
        {VERTICAL_DISTRIBUTION_TOP, 0, {300, 0, 150}},
        {VERTICAL_DISTRIBUTION_CENTERED, 0, {300, 0, 150}},
        {VERTICAL_DISTRIBUTION_BOTTOM, 0, {300, 0, 150}},
        {VERTICAL_EVEN_SPACING, data::notANumber, {300, 0, 140}},
        {VERTICAL_EVEN_SPACING, 5, {310, 0, 145}},
    };
    for (const auto& [mode, spacing, tops] : cases) {
        const auto aligned = alignBoxes(boxes, mode, spacing);
        ASSERT_EQ(aligned.size(), boxes.size());
        // Results are matched by their index into the input, so their own order does not matter,
        // and sizes must not change.
        for (const auto& [index, box] : aligned)
            EXPECT_THAT(box, IsNear(QRectF({boxes[index].left(), tops[index]}, boxes[index].size()))) << mode;
    }
    // Horizontally the middle box is 10 wide. Left edges from 0 to 70 put it at 35, centres from 5
    // to 85 at 45 - 5 = 40, and right edges from 10 to 100 at 55 - 10 = 45.
    EXPECT_EQ(alignBoxes(boxes, HORIZONTAL_DISTRIBUTION_LEFT, 0)[1].box.left(), 35);
    EXPECT_EQ(alignBoxes(boxes, HORIZONTAL_DISTRIBUTION_CENTERED, 0)[1].box.left(), 40);
    EXPECT_EQ(alignBoxes(boxes, HORIZONTAL_DISTRIBUTION_RIGHT, 0)[1].box.left(), 45);
    EXPECT_THAT(alignBoxes(boxes, CIRCULAR_DISTRIBUTION, 0), IsEmpty());
}

TEST_F(View, AlignsTheSelectedSpritesWithTheirLinksFollowing)
{
    auto* b = addSprite("b", {300, 200});
    auto* link = addLink(addSprite("a", {50, 50}), b);
    view->selectAll();
    view->alignSelection(DiagramView::VERTICAL_ALIGNEMENT_TOP, 0, true);
    // Stops partway through the animation: b must be between its old top of 200 and the new one of
    // 50, with the end of the link already at its current centre.
    clock.advance(200);
    EXPECT_THAT(b->innertop(), testing::AllOf(testing::Gt(50), testing::Lt(200)));
    EXPECT_THAT(link->localToGlobal(link->points().back()), IsNear(stageBox(b).center()));
    finishAnimations();
    EXPECT_THAT(b->innerbox(), IsNear(QRectF(300, 50, 40, 40)));
}

} // namespace
} // namespace dravlo::diagram
