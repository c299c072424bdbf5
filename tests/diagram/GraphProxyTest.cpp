/*
 * Tests the proxy that keeps a layout graph in step with a drawing. The view's sprites, links and
 * groups are mirrored as nodes, edges and nested graphs; a layout arranges the graph, and the
 * result is played back into the view as an animation on the test's clock. Most tests build a
 * drawing, run a layout until the clock has no work left, and then check the view itself: link
 * ends, captions and overlaps. Others compare the graph that followed a series of changes with one
 * freshly imported. The last group drives the parameter panel with clicks and typed text.
 */
#include "DiagramFixture.h"

#include "components/controls/CheckBox.h"
#include "components/controls/ComboBox.h"
#include "components/controls/Slider.h"
#include "components/controls/TextInput.h"
#include "diagram/anim/PathTweener.h"
#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/proxies/ConstraintPlacement.h"
#include "diagram/proxies/GenericDialog.h"
#include "diagram/proxies/GroupDiagramProxy.h"
#include "diagram/proxies/MVRProxy.h"
#include "layouts/algorithms/IProgressiveLayout.h"
#include "layouts/algorithms/TreeLayout.h"
#include "runtime/text/TextField.h"

#include <algorithm>
#include <set>

namespace dravlo::diagram {
namespace {

using layouts::LayoutType;
using support::IsNear;
using testing::ElementsAre;
using testing::IsEmpty;

class GraphProxy : public DiagramFixture {
protected:
    GraphProxy()
    {
        // Titles alone are kept, so an empty list means that no run was refused, and repeated
        // refusals show up as repeated titles.
        proxy->setAlertHandler([this](const QString& title, const QString&) { alerts << title; });
    }

    void zoom(double scale)
    {
        view->setChildrenScaleX(scale);
        view->setChildrenScaleY(scale);
        settle();
    }

    /// A captioned binary tree of discs called prefix + 0, 1, ..., huddled at a point of the lane.
    std::vector<DiagramSprite*> addTree(const QString& prefix, int count, QPointF origin, int laneIndex = 0)
    {
        std::vector<DiagramSprite*> sprites;
        for (int i = 0; i < count; ++i) {
            // Four to a row, with a small shift by i % 3 so that rows are not quite level. Sprite
            // 5 lies at (55, 70 + 8) from the origin and hangs from sprite (5 - 1) / 2 = 2.
            const QPointF place = origin + QPoint(i % 4 * 55, i / 4 * 70 + i % 3 * 4);
            sprites.push_back(addSprite(prefix + QString::number(i), lane(laneIndex)->localToGlobal(place), "disc"));
            view->createAnnotation(sprites.back(), nameOf(sprites.back()));
            if (i > 0)
                addLink(sprites[(i - 1) / 2], sprites.back());
        }
        return sprites;
    }

    /// The parameter panel beside the drawing, showing the proxy's layouts.
    std::shared_ptr<GenericDialog> openParameterPanel()
    {
        const auto panel = stage->addChild(runtime::make<GenericDialog>());
        panel->setX(760);
        proxy->setLayoutOptions(panel.get());
        return panel;
    }

    void layOut(LayoutType type)
    {
        // The clock advances in steps of a second for at most two minutes. A layout that does not
        // come to rest therefore fails the check below instead of hanging the test.
        proxy->exportGraph(type);
        for (int second = 0; second < 120 && clock.hasPendingWork(); ++second)
            clock.advance(1000);
        EXPECT_FALSE(clock.hasPendingWork());
    }

    /// One line for each node and edge, with the path of the graph that holds it.
    static QStringList describe(const DiagramProxy& owner, const layouts::Graph& graph, const QString& path = {})
    {
        // Names come from the mirrored objects, so a node bound to the wrong sprite shows up too.
        // An edge is listed under the graph that holds it, as in "outer/inner/e-f: e > f". The
        // lines are sorted because the order of nodes depends on the history of the drawing, which
        // a fresh import does not share.
        const auto name = [&](const layouts::GraphItem* item) { return nameOf(owner.mirror().objectOf(item)); };
        QStringList lines;
        for (layouts::Node* node : graph.nodes()) {
            lines << path + name(node);
            if (node->asGraph())
                lines << describe(owner, *node->asGraph(), lines.last() + '/');
        }
        for (const layouts::Edge* edge : graph.edges())
            lines << path + name(edge) + ": " + name(edge->source()) + " > " + name(edge->target());
        lines.sort();
        return lines;
    }
    QStringList described() const { return describe(*proxy, *proxy->graph()); }

    void expectAsFreshlyImported()
    {
        // The followed graph is read first, because the import of the second proxy selects the
        // drawing's groups. The selection is cleared at the end, so the next step of a test starts
        // with nothing selected.
        const QStringList followed = described();
        const MVRProxy fresh(view.get());
        EXPECT_EQ(followed, describe(fresh, *fresh.graph()));
        view->deselectAll();
    }

    void ungroup(DiagramGroup* group)
    {
        // Ungrouping takes the group out of the view, but the event sent at the end still refers
        // to it, so it is held until then.
        const auto pinned = group->pin();
        view->deselectAll();
        view->selectObject(group);
        group->setUngrouped(true);
        view->ungroupSelectedObjects();
        view->dispatchEvent(DiagramEvent(DiagramEvent::DIAGRAM_GROUP_UNGROUPED, group));
    }

    /// Every link ends on its sprites, every caption is below its sprite, and no two free sprites of a layer overlap.
    void expectTidy(const runtime::DisplayObject& node) const
    {
        std::vector<DiagramSprite*> seen;
        for (const auto& child : node.children()) {
            auto* sprite = dynamic_cast<DiagramSprite*>(child.get());
            if (const auto* link = dynamic_cast<DiagramLink*>(child.get())) {
                // Both sides are compared on the stage, since a link and its sprites may lie in
                // different layers with different origins. Half a unit is allowed for the search
                // of the outline.
                const auto endsOn = [&](QPointF end, const DiagramObject* object) {
                    return runtime::inflated(stageBox(object), 0.5).contains(link->localToGlobal(end));
                };
                EXPECT_TRUE(endsOn(link->points().front(), link->sourceobject())) << qPrintable(nameOf(link));
                EXPECT_TRUE(endsOn(link->points().back(), link->targetobject())) << qPrintable(nameOf(link));
            } else if (!sprite) {
                expectTidy(*child);
            } else if (!sprite->masterobject()) {
                // A sprite with a master is composed onto another one and overlaps it by design,
                // so it is left out of the checks.
                if (sprite->annotation()) {
                    const QRectF caption = stageBox(sprite->annotation());
                    const QRectF box = stageBox(sprite);
                    EXPECT_THAT(QPointF(caption.center().x(), caption.top()),
                                IsNear(QPointF(box.center().x(), box.bottom()), 0.01));
                }
                // The boxes themselves, captions apart: centres some way off each other may still put one symbol
                // on another.
                const QRectF box = stageBox(sprite);
                for (const DiagramSprite* other : seen) {
                    const QRectF common = box.intersected(stageBox(other));
                    EXPECT_FALSE(common.width() > 0.01 && common.height() > 0.01)
                        << qPrintable(nameOf(sprite)) << " on " << qPrintable(nameOf(other)) << ": " << box.x() << ","
                        << box.y() << " and " << stageBox(other).x() << "," << stageBox(other).y();
                }
                seen.push_back(sprite);
            }
        }
    }

    // Made from the view, which the base class has set up by then. It is shared so that a test can
    // end it with reset() while the view lives on.
    std::shared_ptr<MVRProxy> proxy = std::make_shared<MVRProxy>(view.get());
    QStringList alerts;
};

// ---- The mirror ----

TEST_F(GraphProxy, ImportsNestedGroupsAndLeavesComposedSpritesOut)
{
    loadFile("plant.xml");
    addLink(find("a"), find("card"));
    addLink(find("a"), find("a"));
    addLink(find("d"), find("f"));
    proxy->importGraph();
    // The link to the composed card and the link from a to itself have no edge. A link that
    // crosses a group's border is held by the innermost graph around both ends and stops at the
    // group there: c-d ends on outer, and d-f, inside outer, ends on inner.
    EXPECT_THAT(described(), ElementsAre("a", "a-b: a > b", "b", "b-c: b > c", "c", "c-d: c > outer", "outer",
                                         "outer/d", "outer/d-f: d > inner", "outer/inner", "outer/inner/e",
                                         "outer/inner/e-f: e > f", "outer/inner/f", "rack"));
    EXPECT_THAT(GraphMirror::boxOf(*proxy->mirror().nodeOf(find("f"))), IsNear(QRectF(120, 0, 40, 40)));
    // The import leaves the group selected, so its own proxy is picked. With nothing selected it
    // is the proxy of the whole drawing again.
    EXPECT_EQ(proxy->selectedProxy(), proxy->getGroupProxy(find<DiagramGroup>("outer")));

    view->deselectAll();
    click({900, 150});
    EXPECT_EQ(proxy->selectedProxy(), proxy.get());
}

TEST_F(GraphProxy, NamesEachItemByTheUtf8OfItsId)
{
    load("<diagram><panels><panel><lane><links/><sprites><sprite id='a' dataid='a' spriteid='box' box='0,0,9,9'/>"
         "<sprite id='\u00e9t\u00e9' dataid='b' spriteid='box' box='50,0,9,9'/></sprites><annotations/></lane></panel>"
         "</panels></diagram>");
    proxy->importGraph();
    EXPECT_EQ(proxy->mirror().nodeOf(find("a"))->uid(), "a");
    // The accented letter is the two bytes c3 a9 in UTF-8, so the three letters of the id make
    // five bytes.
    EXPECT_EQ(proxy->mirror().nodeOf(find("b"))->uid(), "\xc3\xa9t\xc3\xa9");
}

TEST_F(GraphProxy, AMirrorFindsTheLatestItemOfEachObjectAndForgetsWhatItUnbinds)
{
    auto* a = addSprite("a", {0, 0});
    auto* b = addSprite("b", {100, 0});
    GraphMirror mirror;
    const auto graph = layouts::Graph::create();
    // This mirror is filled by hand, apart from the proxy's. Both nodes stand for the same sprite;
    // the lookup by sprite gives the later one, while each node still leads back to the sprite.
    layouts::Node* first = mirror.addNode(*a, *graph);
    layouts::Node* second = mirror.addNode(*a, *graph);
    EXPECT_EQ(mirror.nodeOf(a), second);
    EXPECT_EQ(mirror.objectOf(first), a);

    // The first item now stands for b; a still finds its newer one, and none of them once it is unbound.
    mirror.bind(b, *first);
    EXPECT_EQ(mirror.nodeOf(b), first);
    EXPECT_EQ(mirror.nodeOf(a), second);
    mirror.unbind(first);
    EXPECT_EQ(mirror.nodeOf(b), nullptr);
    EXPECT_EQ(mirror.nodeOf(a), second);
    // Rebinding takes the second item away from a. The first was unbound before, so a has no older
    // item to fall back on and ends up without a node.
    mirror.bind(b, *second);
    EXPECT_EQ(mirror.nodeOf(a), nullptr);
    mirror.unbind(second);
    EXPECT_EQ(mirror.nodeOf(a), nullptr);
    EXPECT_EQ(mirror.nodeOf(b), nullptr);
    EXPECT_FALSE(mirror.knows(second));
}

TEST_F(GraphProxy, EqualsAFreshImportAfterEveryChange)
{
    const auto tree = addTree("n", 7, {100, 100});
    expectAsFreshlyImported();
    auto* inner = addGroup("inner", {tree[1], tree[3], tree[4]});
    expectAsFreshlyImported();
    auto* outer = addGroup("outer", {inner, tree[0]});
    // One link stays inside inner, and the next comes from outside both groups to a sprite two
    // levels deep, so its edge must end on outer.
    addLink(tree[3], tree[4]);
    addLink(tree[6], tree[4]);
    expectAsFreshlyImported();
    view->removeObject(tree[4]);
    expectAsFreshlyImported();
    ungroup(outer);
    expectAsFreshlyImported();
    EXPECT_THAT(described(), testing::Contains("n0-n1: n0 > inner"));

    auto* rack = addSprite("rack", {600, 100}, "rack");
    tree[5]->setPosition(605, 110);
    ASSERT_TRUE(view->createComposition(rack, tree[5], false));
    expectAsFreshlyImported();
    // Unlike ungroup(), this sets no flag and sends no event by hand, so the graph has to follow
    // from what the view itself reports.
    view->selectObject(inner);
    view->ungroupSelectedObjects();
    expectAsFreshlyImported();
    // Removing a group removes its members as well. With n4 removed earlier and n5 composed onto
    // the rack, n2, n3, n6 and the rack are what the final import finds.
    view->removeObject(addGroup("doomed", {tree[0], tree[1]}));
    expectAsFreshlyImported();

    load(view->toXML().toString());
    // Loading another drawing empties the graph, and nothing refills it until an import is asked
    // for.
    EXPECT_THAT(described(), IsEmpty());
    proxy->importGraph();
    EXPECT_THAT(described(), ElementsAre("n2", "n2-n6: n2 > n6", "n3", "n6", "rack"));
}

TEST_F(GraphProxy, AnImportPutOffReadsTheDrawingAsItStandsWhenAskedFor)
{
    addTree("n", 5, {100, 100});
    const QString saved = view->toXML().toString();

    // Changes while the import waits are the import's to read: a removal, an addition, a link, a move.
    load(saved);
    proxy->importGraphWhenAsked();
    view->removeObject(find("n4"));
    auto* late = addSprite("late", {500, 100});
    addLink(find("n0"), late);
    find("n2")->setPosition(300, 400);
    // Asking for the mirror is what sets the import off, so the node already has the place that
    // the sprite was moved to while the import waited.
    EXPECT_THAT(GraphMirror::boxOf(*proxy->mirror().nodeOf(find("n2"))), IsNear(QRectF(300, 400, 40, 40)));
    expectAsFreshlyImported();
    EXPECT_THAT(described(), testing::Contains("n0-late: n0 > late"));
    // Once imported, the graph follows the drawing again.
    view->removeObject(late);
    expectAsFreshlyImported();

    // A layout at every addition still runs while the import waits, on everything the drawing then holds.
    load(saved);
    proxy->importGraphWhenAsked();
    proxy->setDefaultLayout(LayoutType::HIERARCHICAL_LAYOUT);
    proxy->setLayoutOnDiagramChanged(true);
    late = addSprite("late", {10, 10});
    finishAnimations();
    // The addition alone has to trigger both the import and the layout, as nothing else has asked
    // for the graph since the load.
    EXPECT_EQ(proxy->graph()->layout(), proxy->hierarchicalLayout());
    EXPECT_THAT(described(), testing::Contains("late"));
    expectTidy(*view);
    proxy->setLayoutOnDiagramChanged(false);

    // A group made while the import waits is nested by the import, and its proxy is the one picked.
    load(saved);
    proxy->importGraphWhenAsked();
    auto* group = addGroup("pair", {find("n3"), find("n4")});
    EXPECT_THAT(described(), testing::Contains("pair/n3"));
    EXPECT_NE(proxy->getGroupProxy(group), nullptr);
    expectAsFreshlyImported();

    // A drawing that holds groups is imported at once, with its groups selected, as the import always does.
    load(view->toXML().toString());
    view->deselectAll();
    proxy->importGraphWhenAsked();
    EXPECT_THAT(namesOf(view->getSelectedObjects()), ElementsAre("pair"));
    EXPECT_THAT(described(), testing::Contains("pair/n4"));

    // What the import refuses is refused at once: a link of a kind that has no edge, between two nodes. Such a link
    // to a caption, which has no node, the import leaves out.
    load(saved);
    DiagramLinkType odd;
    odd.behaviour = DiagramLinkType::Behaviour(7);
    addLink(find("n0"), find("n1")->annotation())->setLinktype(odd);
    proxy->importGraphWhenAsked();
    EXPECT_NO_THROW(proxy->importGraph());
    addLink(find("n1"), find("n2"))->setLinktype(odd);
    const auto refused = testing::ThrowsMessage<std::runtime_error>("Link Type Error: Invalid Link Type");
    EXPECT_THAT([&] { proxy->importGraph(); }, refused);
    EXPECT_THAT([&] { proxy->importGraphWhenAsked(); }, refused);
}

TEST_F(GraphProxy, DropsWhatWasRemovedSilentlyAndStalePoints)
{
    const auto tree = addTree("n", 3, {100, 100});
    auto* link = find<DiagramLink>("n0-n1");
    link->setPoints({link->points().front(), link->points().back()});
    // The removal is silent, so the graph still holds n2 and its edge. The export has to notice
    // that by itself, and has to take over the two points just given to the link as well.
    view->removeObject(tree[2], true);
    proxy->graph()->setPreventLayout(true);
    layOut(LayoutType::CIRCULAR_LAYOUT);
    EXPECT_THAT(described(), ElementsAre("n0", "n0-n1: n0 > n1", "n1"));
    EXPECT_EQ(proxy->mirror().edgeOf(link)->path().size(), 2U);
}

// ---- Every layout on every kind of view ----

class EveryLayout : public GraphProxy, public testing::WithParamInterface<int> {
protected:
    LayoutType type() const { return static_cast<LayoutType>(GetParam()); }
    void keep(const QString& name) const { support::keepPicture(picture(), name + QString::number(GetParam())); }
};

// The end of the range is left out, so the codes are 0 to 8. Code 9 is the first that the proxy
// refuses, as a later test checks.
INSTANTIATE_TEST_SUITE_P(Codes, EveryLayout, testing::Range(0, 9));

TEST_P(EveryLayout, ArrangesAZoomedViewWithAGroupAndAComposition)
{
    zoom(0.8);
    const auto tree = addTree("n", 9, {400, 300});
    // n3 is the parent of n7, so the group holds one tree edge inside, while the edges from n1 to
    // n3 and from n3 to n8 cross its border.
    addGroup("pair", {tree[3], tree[7]});
    auto* rack = addSprite("rack", {600, 300}, "rack");
    auto* card = addSprite("card", {603, 310}, "disc");
    ASSERT_TRUE(view->createComposition(rack, card, false));
    const auto label = view->createAnnotation(addLink(tree[2], rack), "label");
    const QPointF before = tree[0]->innercenter();

    layOut(type());
    keep("view");
    EXPECT_THAT(alerts, IsEmpty());
    EXPECT_NE(tree[0]->innercenter(), before);
    expectTidy(*view);
    EXPECT_TRUE(stageBox(rack).contains(stageBox(card)));
    EXPECT_TRUE(runtime::inflated(stageBox(label->masterobject()), 1).contains(stageBox(label.get()).center()));
}

TEST_P(EveryLayout, ArrangesOnlyTheSelectedGroup)
{
    zoom(1.25);
    const auto members = addTree("m", 5, {300, 250});
    auto* outside = addSprite("outside", {30, 30});
    // Links cross the border in both directions. The layout of the group must leave their outer
    // ends where they are and still join them to members that have moved.
    addLink(outside, members[3]);
    addLink(members[0], outside);
    auto* group = addGroup("group", {members.begin(), members.end()});
    addLink(members[2], addSprite("far", {900, 30}));
    outside->setPosition(10, 400);
    const QRectF before = group->innerbox();

    view->selectObject(group);
    layOut(type());
    keep("group");
    EXPECT_THAT(alerts, IsEmpty());
    // Comparing the two truths checks both ways: the animated layout must leave the group's box
    // exactly as it was, and each of the others must change it.
    EXPECT_EQ(group->innerbox() == before, type() == LayoutType::ANIMATED_FORCEDIRECTED_LAYOUT);
    EXPECT_LT(QLineF(group->innercenter(), before.center()).length(), 150);
    EXPECT_THAT(outside->innerbox(), IsNear(QRectF(10, 400, 40, 40)));
    EXPECT_THAT(GraphMirror::boxOf(*proxy->mirror().nodeOf(group)), IsNear(group->innerbox()));
    expectTidy(*view);
}

TEST_P(EveryLayout, ArrangesEachCellAndMakesRoomForIt)
{
    // The first panel has two lanes, so lane(2) is the lane of the second panel. With the column
    // inserted below, x = 40 falls into the first column and x = 500 into the second. Each lane
    // and column pair is a cell of its own, and the links added later join different cells.
    load("<diagram><columns multicolumn='true'><column/></columns><panels multipanel='true'>"
         "<panel><lane><links/><sprites/><annotations/></lane><lane><links/><sprites/><annotations/></lane></panel>"
         "<panel><lane><links/><sprites/><annotations/></lane></panel>"
         "<panel><lane><links/><sprites/><annotations/></lane></panel></panels></diagram>");
    view->insertColumnAt(1);
    finishAnimations();
    zoom(0.4);
    const auto big = addTree("a", 8, {40, 20});
    const auto right = addTree("b", 3, {500, 20});
    const auto below = addTree("c", 6, {40, 20}, 2);
    auto* lone = addSprite("lone", lane(1)->localToGlobal({500, 50}));
    addLink(big[0], right[0]);
    addLink(big[7], below[0]);
    addLink(lone, right[1]);

    layOut(type());
    keep("cells");
    EXPECT_THAT(alerts, IsEmpty());
    expectTidy(*view);
    for (const auto& [cell, laneIndex, columnIndex] :
         {std::tuple(big, 0, 0), std::tuple(right, 0, 1), std::tuple(below, 2, 0)}) {
        const DiagramColumn* column = view->columns()->getColumnAt(columnIndex);
        // The room of a cell in its lane's coordinates: the column gives the left edge and the
        // width, the lane the height.
        const QRectF room(Utils::convert(column, lane(laneIndex), QPointF()).x(), 0, column->width(),
                          lane(laneIndex)->height());
        for (const DiagramSprite* sprite : cell) {
            EXPECT_EQ(sprite->lane(), lane(laneIndex));
            EXPECT_TRUE(runtime::inflated(room, 0.01).contains(sprite->innerbox())) << qPrintable(nameOf(sprite));
        }
    }
    // A sprite alone in its cell has nothing to be arranged against and keeps its height in the
    // lane.
    EXPECT_NEAR(lone->innertop(), 50, 1e-6);
}

TEST_P(EveryLayout, PassesOverWhatLiesNowhere)
{
    const auto tree = addTree("n", 6, {300, 300});
    const QRectF caption = tree[5]->annotation()->innerbox();
    // Three kinds of unusable geometry: a sprite at no finite place, a link without points, and a
    // link with NaN in its middle. They must not spread, so the other five sprites have to end at
    // finite places, and the lost sprite's caption stays put.
    tree[5]->moveTo({data::notANumber, data::infinity});
    find<DiagramLink>("n0-n1")->immediatlyUpdatePoints({});
    find<DiagramLink>("n0-n2")->immediatlyUpdatePoints({{0, 0}, {data::notANumber, 5}, {50, 50}});
    proxy->importGraph();
    const QPointF before = tree[0]->innercenter();

    layOut(type());
    EXPECT_NE(tree[0]->innercenter(), before);
    EXPECT_EQ(tree[5]->annotation()->innerbox(), caption);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(runtime::isFinite(tree[i]->innerbox())) << i;
}

// ---- Runs ----

TEST_F(GraphProxy, PlacesAtOnceAndCentresATreeOnRequest)
{
    const auto tree = addTree("n", 7, {400, 300});
    proxy->setWithAnimation(false);
    proxy->setMoveRootToCenter(true);
    // n6 is a leaf of the tree as it was linked. Made the root, it has to end up at the top of the
    // layout.
    proxy->setRootNode(proxy->mirror().nodeOf(tree[6]));
    proxy->exportGraph(LayoutType::HIERARCHICAL_LAYOUT);
    EXPECT_FALSE(view->isAnimationPlaying());
    EXPECT_NEAR(tree[6]->innertop(), 200, 1e-6);
    EXPECT_NEAR(proxy->graph()->contentBox().left, 200, 1e-6);
    expectTidy(*view);
    EXPECT_THAT([&] { proxy->exportGraph(LayoutType::NONE); },
                testing::ThrowsMessage<std::runtime_error>("Layout Type Error: Invalid Layout Type"));
}

TEST_F(GraphProxy, CentresALinksLabelOnTheMiddleOfItsFinalPath)
{
    auto* link = addLink(addSprite("a", {0, 100}), addSprite("b", {100, 0}));
    const auto label = view->createAnnotation(link, "label");
    // The middle goes by the number of points, not by length. With three points it is the middle
    // one, (60, 0), though half the length of 150 would be at (60, 15). With two or four points it
    // is the centre of the middle segment, such as (40, 30) between (0, 30) and (80, 30).
    const std::pair<Path, QPointF> cases[] = {
        {{{0, 0}, {100, 40}}, {50, 20}},
        {{{0, 0}, {60, 0}, {60, 90}}, {60, 0}},
        {{{0, 0}, {0, 30}, {80, 30}, {80, 70}}, {40, 30}},
    };
    for (const auto& [path, middle] : cases) {
        const auto box = PathTweener(link, path).finalAnnotationBox();
        ASSERT_TRUE(box);
        EXPECT_THAT(Utils::convert(label->parent(), link, box->center()), IsNear(middle)) << path.size();
        EXPECT_EQ(box->size(), label->innerbox().size());
    }
}

TEST_F(GraphProxy, KeepsOneLayoutOfEachTypeAndLendsItsParameters)
{
    const auto radial = proxy->radialLayout();
    EXPECT_EQ(proxy->getLayoutFromType(LayoutType::RADIAL_LAYOUT), radial);
    // The list is a copy, so a change reaches the layout through setParams(). Switching between 0
    // and 1 makes sure that the value differs from what a new layout starts with.
    layouts::ParameterList params = radial->params();
    params.front().value = params.front().value == 0 ? 1 : 0;
    radial->setParams(params);

    const auto cell = layouts::Graph::create(nullptr, "cell");
    // Given a graph, the proxy makes a new layout at each call, with the parameters of its own one
    // copied in. Several cells can thus be laid out without sharing one layout object, and the
    // proxy's own stays in place.
    const auto lent = proxy->getLayoutFromType(LayoutType::RADIAL_LAYOUT, *cell, {});
    EXPECT_NE(lent, radial);
    EXPECT_NE(proxy->getLayoutFromType(LayoutType::RADIAL_LAYOUT, *cell, {}), lent);
    EXPECT_EQ(lent->params(), params);
    EXPECT_EQ(proxy->radialLayout(), radial);

    // Only another centre makes the proxy start again with fresh layouts.
    proxy->setCenterPoint(QPointF(10, 20));
    const auto centred = proxy->radialLayout();
    EXPECT_NE(centred, radial);
    proxy->setCenterPoint(QPointF(10, 20));
    EXPECT_EQ(proxy->radialLayout(), centred);
    proxy->setCenterPoint(std::nullopt);
    EXPECT_NE(proxy->radialLayout(), centred);
}

TEST_F(GraphProxy, PlaybackNamesWhatItCannotPlay)
{
    // These items belong to a graph that the proxy has not mirrored, so there is no sprite or link
    // behind them, and each call has to say so by throwing.
    const auto stranger = layouts::Graph::create(nullptr, "stranger");
    const auto one = layouts::Node::create(stranger.get(), "one", 0, 0, 10, 10);
    const auto other = layouts::Node::create(stranger.get(), "other", 50, 0, 10, 10);
    const auto edge = layouts::Edge::create(*stranger, "edge", *one, *other);
    const auto throwing = [](const char* message) { return testing::ThrowsMessage<std::runtime_error>(message); };

    for (const auto code : {9U, 97U, 98U, 99U}) {
        EXPECT_THAT([&] { proxy->getLayoutFromType(static_cast<LayoutType>(code)); },
                    throwing("Layout Type Error: Invalid Layout Type"))
            << code;
    }
    EXPECT_THAT([&] { proxy->updateRendererFromGraph(one.get()); }, throwing("Internal error"));
    EXPECT_THAT([&] { proxy->updateRendererFromGraph(edge.get(), false); }, throwing("Internal error"));
    EXPECT_THAT([&] { proxy->mirror().updateNodePropertiesFromSprite(*one); },
                throwing("No sprite reference for node"));
    EXPECT_THAT([&] { proxy->mirror().updateEdgePointsFromLink(*edge); }, throwing("No link reference to this edge"));
    EXPECT_THAT([] { GraphMirror::getLinkTypeFromEdge(layouts::EdgeType::STRAIGHT_LINE); },
                throwing("Link Type Error: Invalid Link Type"));
    // Null is let through: it throws nothing and adds no tweener.
    proxy->updateRendererFromGraph(nullptr);
    EXPECT_THAT(proxy->tweeners(), IsEmpty());
}

TEST_F(GraphProxy, ARefusalAlertsAndMovesNothing)
{
    const auto demandADirectedTree = [](DiagramProxy& owner) {
        dynamic_cast<layouts::TreeLayout&>(*owner.getLayoutFromType(LayoutType::RADIAL_LAYOUT))
            .setRootSelectionPolicy(layouts::TreeLayout::RootSelection::DIRECTED_ROOT_SELECTION);
    };
    // r0 leads to r1 and r2, and the added link leads from r1 to r2. r2 then has two parents, so
    // the three make no directed tree, and a radial layout that demands one has to refuse them.
    const auto ring = addTree("r", 3, {100, 20});
    addLink(ring[1], ring[2]);
    demandADirectedTree(*proxy);
    const QString before = view->toXML().toString();
    layOut(LayoutType::RADIAL_LAYOUT);
    EXPECT_EQ(view->toXML().toString(), before);

    // Another cell goes on, and its link into the refused one still ends where the sprite is.
    view->setMultipanelKeepingDrawing(true);
    view->insertLaneAt(lane()->panel(), 1);
    finishAnimations();
    ring[0]->setPosition(-15, 5);
    addLink(addTree("t", 3, {100, 20}, 1)[0], ring[1]);
    layOut(LayoutType::RADIAL_LAYOUT);
    expectTidy(*view);

    ring[0]->setPosition(50, 5);
    auto* group = addGroup("group", {ring.begin(), ring.end()});
    // The proxy of a group has layouts of its own, so the demand made on the outer proxy does not
    // reach it and is repeated here.
    demandADirectedTree(*proxy->getGroupProxy(group));
    view->selectObject(group);
    layOut(LayoutType::RADIAL_LAYOUT);
    // One alert for each of the three runs: the first two stand for a refused cell, the third for
    // the refused group. The group's graph is then left with a circular layout.
    EXPECT_THAT(alerts, ElementsAre("Layout Incompatibity", "Layout Incompatibity", "Layout Error"));
    EXPECT_EQ(proxy->getGroupProxy(group)->graph()->layout()->layoutType(), LayoutType::CIRCULAR_LAYOUT);
}

TEST_F(GraphProxy, TheAnimatedLayoutFollowsADragAndLeavesTheHeldSpriteAlone)
{
    zoom(0.8);
    const auto tree = addTree("n", 4, {300, 300});
    layOut(LayoutType::ANIMATED_FORCEDIRECTED_LAYOUT);
    const QPointF neighbourBefore = tree[1]->innercenter();

    makeEditable();
    view->setDefaultLinkMode(DiagramView::NO_LINK_MODE);
    const QPointF grip = stageBox(tree[3]).center();
    stage->pointer().press(grip);
    // A short step comes first and the long one after it, so the drag is under way before the
    // sprite travels far.
    for (const QPointF step : {grip + QPointF(10, 10), QPointF(800, 560)})
        stage->pointer().move(step);
    const QPointF held = stageBox(tree[3]).center();
    // The button is still down, so the layout runs for two seconds around a sprite it may not
    // move. Its neighbour n1 has to be drawn after it by more than 50.
    clock.advance(2000);
    EXPECT_THAT(held, IsNear(QPointF(800, 560), 15));
    EXPECT_THAT(stageBox(tree[3]).center(), IsNear(held));
    EXPECT_GT(tree[1]->innerxcenter(), neighbourBefore.x() + 50);
    expectTidy(*view);

    stage->pointer().release({800, 560});
    clock.advance(60'000);
    EXPECT_FALSE(clock.hasPendingWork());
    expectTidy(*view);
}

TEST_F(GraphProxy, AnotherLayoutOrTheEndOfTheProxyStopsTheAnimatedOne)
{
    addTree("n", 9, {300, 300});
    for (const double headStart : {100, 300}) {
        proxy->exportGraph(LayoutType::ANIMATED_FORCEDIRECTED_LAYOUT);
        clock.advance(headStart);
        proxy->exportGraph(LayoutType::CIRCULAR_LAYOUT);
        // This is enough for the playback of the circular layout. Work still pending after it
        // would be a timer of the animated layout that was not stopped.
        clock.advance(1100);
        EXPECT_FALSE(clock.hasPendingWork()) << headStart;
    }

    // The parameter panel asks a group's proxy directly.
    const auto* group = addGroup("group", {find("n7"), find("n8")});
    proxy->exportGraph(LayoutType::ANIMATED_FORCEDIRECTED_LAYOUT);
    proxy->getGroupProxy(group)->exportGraph(LayoutType::CIRCULAR_LAYOUT);
    clock.advance(1100);
    EXPECT_FALSE(clock.hasPendingWork());
    view->deselectAll();

    proxy->exportGraph(LayoutType::ANIMATED_FORCEDIRECTED_LAYOUT);
    clock.advance(250);
    // The graph is held here so that it outlives the proxy and can be looked at after the reset.
    const auto graph = layouts::shared(*proxy->graph());
    // If the layout were not running at this point, the reset would have nothing to stop and the
    // checks below would prove nothing.
    ASSERT_TRUE(graph->layout()->asProgressive()->isRunning());
    proxy.reset();
    settle();
    EXPECT_FALSE(clock.hasPendingWork());
    addSprite("unheard", {10, 10});
    // Nine sprites, less the two in the group, plus the group itself. The sprite added after the
    // reset must not appear, as nothing listens for it any more.
    EXPECT_EQ(graph->numberOfNodes(), 8);
}

TEST_F(GraphProxy, LinksEndOnTheirSpritesThoughALaneMovesDuringThePlayback)
{
    view->setMultipanel(true);
    view->insertLaneAt(lane()->panel(), 1);
    finishAnimations();
    addLink(addTree("a", 2, {100, 20})[0], addTree("b", 2, {100, 20}, 1)[0]);
    proxy->exportGraph(LayoutType::CIRCULAR_LAYOUT);
    clock.advance(500);
    ASSERT_TRUE(view->isAnimationPlaying());
    // The lane grows by 150 in the middle of the playback and pushes the one below it down. The
    // link between the two lanes must then end where its target is now, not where it was when the
    // playback began.
    lane()->panel()->resizeLane(lane(), lane()->height(), lane()->height() + 150);
    finishAnimations();
    expectTidy(*view);
}

TEST_F(GraphProxy, LaysOutASelectionByItself)
{
    const auto tree = addTree("n", 7, {100, 100});
    const QRectF untouched = tree[0]->innerbox();
    // One sprite gives nothing to arrange, so there is no graph.
    EXPECT_EQ(proxy->layoutSelection(LayoutType::CIRCULAR_LAYOUT, {tree[1]}), nullptr);
    const auto graph =
        proxy->layoutSelection(LayoutType::SUGIYAMA_LAYOUT, {tree[1], tree[3], tree[4]}, {.corner = {500, 400}});
    // The edges from n1 to n3 and n4. The link from n0 leaves the selection and is not part of its
    // graph.
    EXPECT_EQ(graph->numberOfEdges(), 2);
    finishAnimations();
    EXPECT_EQ(tree[0]->innerbox(), untouched);
    EXPECT_NEAR(tree[1]->innertop(), 400, 1e-6);
    expectTidy(*view);
}

TEST_F(GraphProxy, SelectionsLaidOutIntoOneListSeeEachOthersResults)
{
    for (const bool collectsEdges : {false, true}) {
        view->removeAll();
        const auto left = addTree("l", 3, {100, 100});
        const auto right = addTree("r", 3, {400, 100});
        addLink(left[2], right[1]);

        Tweeners tweeners;
        std::vector<layouts::Edge*> edges;
        // Both runs add their tweeners to one list and nothing plays yet, so the second has to
        // read the first one's results from that list instead of the view. The link between the
        // selections is either handled by the runs themselves or handed back for the caller to
        // animate.
        SelectionLayoutOptions options{.tweeners = &tweeners, .crossingEdges = collectsEdges ? &edges : nullptr};
        for (const auto& [sprites, corner] : {std::pair(left, QPointF(0, 400)), std::pair(right, QPointF(600, 300))}) {
            options.corner = corner;
            proxy->layoutSelection(LayoutType::CIRCULAR_LAYOUT, sprites, options);
        }
        EXPECT_FALSE(view->isAnimationPlaying());
        // The link from l2 to r1 crosses the border of both selections but must be listed once, or
        // it would be animated twice.
        EXPECT_EQ(edges.size(), collectsEdges ? 1U : 0U);
        proxy->animateGroupLinks(edges, &tweeners);
        view->animate(tweeners, 50, 100, {});
        finishAnimations();
        expectTidy(*view);
    }
}

TEST_F(GraphProxy, LaysOutAtEveryAdditionOnRequest)
{
    const auto tree = addTree("n", 3, {300, 300});
    proxy->setDefaultLayout(LayoutType::HIERARCHICAL_LAYOUT);
    proxy->setLayoutOnDiagramChanged(true);
    auto* late = addSprite("late", {10, 10});
    addLink(tree[2], late);
    finishAnimations();
    EXPECT_EQ(proxy->graph()->layout(), proxy->hierarchicalLayout());
    EXPECT_GT(late->innerleft(), 100);
    expectTidy(*view);

    // Takes n2 out of the graph together with its edges to n0 and late, so late stays without a
    // link.
    proxy->affilateItem(tree[2]);
    EXPECT_THAT(described(), ElementsAre("late", "n0", "n0-n1: n0 > n1", "n1"));
}

TEST_F(GraphProxy, ARulerCarriesTheDependantsThatItsConstraintPlaces)
{
    view->setMultipanel(true);
    view->insertLaneAt(lane()->panel(), 1);
    finishAnimations();
    auto* ruler = addSprite("ruler", {200, 20}, "rack");
    addLink(ruler, addSprite("peer", {400, 20}));
    std::vector<DiagramSprite*> dependants;
    for (int i = 0; i < 5; ++i) {
        dependants.push_back(addSprite("d" + QString::number(i), {100.0 + 60 * i, 120}, "disc"));
        addLink(ruler, dependants.back());
        view->createAffiliation(ruler, dependants.back());
    }
    // Discs are kept centred under a rack, 10 below it. The second rule has no constraint, but its
    // ruler is still listed, in the order of the rules.
    proxy->setLayoutConstraints(data::parseXml("<rules><rule id='disc' ruler='rack' constraint='bottomcenter' "
                                               "vspacing='10'/><rule id='disc' ruler='box'/></rules>"));
    EXPECT_THAT(proxy->constraintManager()->getRulers("disc"), ElementsAre("rack", "box"));

    const ConstraintPlacement placement(*proxy->graph(), proxy->mirror());
    EXPECT_THAT(placement.getNodeRulers(*proxy->mirror().nodeOf(dependants[0]), {"box", "rack"}).nodes,
                ElementsAre(proxy->mirror().nodeOf(ruler)));

    layOut(LayoutType::HIERARCHICAL_LAYOUT);
    // The first disc lies on the ruler's centre line and the others go left and right in turn.
    // Discs are 40 wide, so steps of 40 put them edge to edge. Their own links and order do not
    // count, as the constraint places them and not the layout.
    const double offsets[] = {0, -40, 40, -80, 80};
    for (std::size_t i = 0; i < dependants.size(); ++i)
        EXPECT_THAT(dependants[i]->innercenter() - ruler->innercenter(), IsNear(QPointF(offsets[i], 60)));
    expectTidy(*view);
}

TEST(Constraints, PlaceADependantAgainstItsRuler)
{
    const auto ruler = layouts::Node::create(nullptr, "ruler", 100, 100, 60, 40);
    // Nodes are given by their centres. Below the ruler, y is 100 + 20 + 10 + 10 = 140: half the
    // ruler, the vertical spacing, half the dependant. To its left, x is 100 - 30 - 5 - 10 = 55.
    // The offset of 3 shifts a centred dependant along x and one in a corner along y, hence 103
    // and 143. A position with an unknown name leaves the dependant where it was, at (7, 7).
    const std::pair<const char*, QPointF> cases[] = {
        {"topcenter", {103, 60}},  {"bottomcenter", {103, 140}}, {"topleft", {55, 63}}, {"topright", {145, 63}},
        {"bottomleft", {55, 143}}, {"bottomright", {145, 143}},  {"middle", {7, 7}},
    };
    for (const auto& [position, center] : cases) {
        const auto dependant = layouts::Node::create(nullptr, "dependant", 7, 7, 20, 20);
        ConstraintManager::applyConstraint(*dependant, *ruler, {"d", "r", position, 5, 10}, 3);
        EXPECT_THAT(toPoint(dependant->center()), IsNear(center)) << position;
    }

    // An even number of dependants lies symmetrically about the ruler's centre line, edge to edge.
    std::vector<std::shared_ptr<layouts::Node>> owned;
    std::vector<layouts::Node*> dependants;
    for (int i = 0; i < 4; ++i) {
        owned.push_back(layouts::Node::create(nullptr, "dependant", 0, 0, 20, 20));
        dependants.push_back(owned.back().get());
    }
    // The centres end at 10, -10, 30 and -30 from the ruler's, so neighbours are 20 apart, which
    // is the width of a dependant.
    ConstraintManager::applyConstaints(dependants, *ruler, {"d", "r", "bottomcenter", 0, 0}, 10);
    std::vector<double> xs(dependants.size());
    std::transform(dependants.begin(), dependants.end(), xs.begin(),
                   [](const layouts::Node* dependant) { return dependant->center().x - 100; });
    EXPECT_THAT(xs, ElementsAre(10, -10, 30, -30));
}

// ---- The parameter panel ----

TEST_F(GraphProxy, ThePanelEditsTheLayoutAndRunsItAgain)
{
    const auto tree = addTree("n", 5, {200, 200});
    const auto panel = openParameterPanel();
    layOut(LayoutType::HIERARCHICAL_LAYOUT);
    support::keepPicture(picture(), "parameters");
    EXPECT_EQ(panel->title(), "Parameters");

    const auto params = [&] { return proxy->graph()->layout()->params(); };
    std::size_t index = 0;
    // at() throws when the layout has no number among its parameters, so the search cannot run
    // past the end of the list.
    while (params().at(index).kind != layouts::Parameter::Kind::Number)
        ++index;
    auto* input = dynamic_cast<components::TextInput*>(panel->controlAt(index));
    // Taking the focus away is what commits the text, as when a user leaves the field.
    const auto enter = [&](const QString& text) {
        stage->setFocus(&input->field());
        input->setText(text);
        stage->setFocus(nullptr);
    };

    // A value under the minimum is refused with a message, and no layout is run for it.
    enter("-1e6");
    EXPECT_EQ(input->errorString(), "Minimum Value = " + data::toFixed(params()[index].minimum, 2));
    EXPECT_FALSE(view->isAnimationPlaying());
    enter("77");
    EXPECT_EQ(params()[index].value, 77);
    EXPECT_EQ(proxy->storedParameters()[LayoutType::HIERARCHICAL_LAYOUT], params());
    EXPECT_TRUE(view->isAnimationPlaying());
    // The run must not rebuild the controls, or the user would lose the field while typing. The
    // lines below go on using this pointer too.
    ASSERT_EQ(panel->controlAt(index), input) << "kept through its own run";

    finishAnimations();
    const auto* slider = dynamic_cast<components::Slider*>(input->parent()->getChildAt(0));
    EXPECT_EQ(slider->value(), 77);
    click(slider->localToGlobal(slider->pointOf(slider->maximum())));
    finishAnimations();
    EXPECT_EQ(params()[index].value, slider->maximum());

    // The new group becomes the selection, so the panel turns to the layout of the group's own
    // proxy.
    addGroup("group", {tree[0], tree[1]});
    EXPECT_EQ(panel->title(), "Parameters\t(Group Layout)");
    EXPECT_NE(panel->diagramProxy(), proxy.get());
}

TEST_F(GraphProxy, ThePanelWaitsWhenToldTo)
{
    addTree("n", 5, {200, 200});
    const auto panel = openParameterPanel();
    layOut(LayoutType::HIERARCHICAL_LAYOUT);
    panel->setAutomaticLayoutChange(false);

    const auto params = [&] { return proxy->graph()->layout()->params(); };
    std::size_t index = 0;
    while (params().at(index).kind != layouts::Parameter::Kind::Number)
        ++index;
    // One above the minimum is within the range, so the entry itself is valid and what holds it
    // back is the switched-off automatic change.
    const double wanted = params()[index].minimum + 1;
    auto* input = dynamic_cast<components::TextInput*>(panel->controlAt(index));
    stage->setFocus(&input->field());
    input->setText(data::toString(wanted));
    stage->setFocus(nullptr);
    EXPECT_FALSE(view->isAnimationPlaying());
    EXPECT_NE(params()[index].value, wanted);
    EXPECT_FALSE(proxy->storedParameters().contains(LayoutType::HIERARCHICAL_LAYOUT));

    // Applies what the panel has held back, and with that stores the parameters and starts the
    // layout.
    panel->exportParams();
    EXPECT_TRUE(view->isAnimationPlaying());
    EXPECT_EQ(params()[index].value, wanted);
    EXPECT_EQ(proxy->storedParameters()[LayoutType::HIERARCHICAL_LAYOUT], params());
}

TEST_F(GraphProxy, ThePanelsChoicesAndFlagsReachTheLayout)
{
    addTree("n", 5, {200, 200});
    const auto panel = openParameterPanel();
    layOut(LayoutType::MINDMAP_LAYOUT);

    const layouts::ParameterList before = proxy->mindMapLayout()->params();
    std::set<layouts::Parameter::Kind> tried;
    for (std::size_t index = 0; index < before.size(); ++index) {
        // Numbers have their own tests. insert() reports false for a kind already seen, so one
        // parameter of each other kind is tried.
        if (before[index].kind == layouts::Parameter::Kind::Number || !tried.insert(before[index].kind).second)
            continue;
        const double wanted = before[index].value == 0 ? 1 : 0;
        click(panel->controlAt(index)->localToGlobal({8, 8}));
        // The first click has opened the list of a combo box. Its rows are as high as the box and
        // start right below it, so row 0 is hit at 1.5 heights and row 1 at 2.5.
        if (const auto* combo = dynamic_cast<components::ComboBox*>(panel->controlAt(index)))
            click(combo->localToGlobal({8, combo->height() * (1.5 + wanted)}));
        EXPECT_TRUE(view->isAnimationPlaying()) << before[index].label;
        finishAnimations();
        EXPECT_EQ(proxy->mindMapLayout()->params()[index].value, wanted) << before[index].label;
    }
    // Makes sure that the loop did find both a choice and a flag, since it would pass without
    // trying any.
    EXPECT_EQ(tried.size(), 2U);
}

} // namespace
} // namespace dravlo::diagram
