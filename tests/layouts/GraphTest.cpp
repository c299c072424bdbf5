/*
 * Checks the graph model that the layouts work on: its lists of nodes and edges, nested groups,
 * connected sets, clones and spanning trees. Many tests change a graph and then look at both sides
 * of a relation, since an edge is listed by its graph and hooked at its two ends. Others drop an
 * owner and check what its items still answer. Small graphs come from graphOf, whose uids are the
 * positions at creation, so a uid still names an item after removals have shifted the lists.
 */
#include "layouts/Graphs.h"
#include "layouts/utils/SpanningTree.h"

#include <cmath>

namespace dravlo::diagram::layouts {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

/// A node outside, linked to a node two groups deep that has a neighbour.
struct NestedGraphs : testing::Test {
    // Node positions are centres, counted from the top left corner of the group around them. The
    // inner group at (20, 15), 20 wide and high, thus begins at (10, 5) within the outer one.
    std::shared_ptr<Graph> top = Graph::create();
    std::shared_ptr<Node> outside = Node::create(top.get(), "outside", 0, 0, 20, 20);
    std::shared_ptr<Graph> outer = Graph::create(top.get(), "outer", 200, 100, 80, 40);
    std::shared_ptr<Graph> inner = Graph::create(outer.get(), "inner", 20, 15, 20, 20);
    std::shared_ptr<Node> deep = Node::create(inner.get(), "deep", 3, 4, 2, 2);
    std::shared_ptr<Node> neighbour = Node::create(outer.get(), "neighbour", 60, 20, 10, 10);
    // The edge runs between two direct children of the top graph, outside and outer. The node it
    // really leads to, deep, is given separately as its inner end.
    std::shared_ptr<Edge> crossing =
        Edge::create(*top, "crossing", *outside, *outer, EdgeType::FREE_CURVE_EDGE, nullptr, deep.get());
};

} // namespace

TEST(GraphItem, AnAngleIsNormalisedAndGivesAQuadrant)
{
    const auto node = Node::create(nullptr, "", 0, 0, 0, 0);
    // A multiple of 90 belongs to the quadrant that begins there: 0 is top right, 90 already top
    // left. The first row spells out the tuple type and the others follow it.
    for (const auto& [given, stored, quadrant] : {std::tuple{450.0, 90.0, TO_TOP_LEFT},
                                                  {-90, 270, TO_BOTTOM_RIGHT},
                                                  {360, 0, TO_TOP_RIGHT},
                                                  {180, 180, TO_BOTTOM_LEFT},
                                                  {1e300, 0, TO_TOP_RIGHT}}) {
        node->setAngle(given);
        EXPECT_EQ(node->angle(), stored);
        EXPECT_EQ(node->orientation(), quadrant);
    }
    // Adding 360 to so small a negative angle rounds to exactly 360, which must not be stored
    // because the range ends below it.
    node->setAngle(-1e-20);
    EXPECT_LT(node->angle(), 360);
    node->setAngle(INFINITY);
    EXPECT_EQ(node->orientation(), NO_QUADRANT);
}

TEST(Geometry, AnglesAndRadii)
{
    EXPECT_DOUBLE_EQ(Geometry::polarAngleDeg({0, -1}), 270);
    EXPECT_DOUBLE_EQ(Geometry::getDiameterFromRectangle({0, 0, 30, 40}), 50);
    const Box first{0, 0, 20, 10};
    const Box second = first;
    // A quarter turn apart on a circle of radius r, the boxes lie r apart both ways. Their heights
    // of 10 with a gap of 5 are clear at 15, before their widths would be at 25. In the next call
    // the least radius of 40 wins.
    EXPECT_DOUBLE_EQ(Geometry::getBestRadiusBetweenRectangles(first, second, 0, std::numbers::pi / 2, 5, 5, 0), 15);
    EXPECT_DOUBLE_EQ(Geometry::getBestRadiusBetweenRectangles(first, second, 0, std::numbers::pi / 2, 5, 5, 40), 40);
}

TEST(Graph, KeepsListsAndPositionsRightThroughRemovals)
{
    const auto graph = graphOf(4, {{0, 1}, {0, 1}, {1, 1}, {2, 3}});
    // A copy, because the removals below shift the graph's own list while the test goes on using
    // the old positions.
    const auto nodes = graph->nodes();
    EXPECT_THAT(uids(nodes[0]->successors()), ElementsAre("1", "1"));
    // Two edges from node 0 count once each, and the loop counts twice, as it both leaves and
    // enters.
    EXPECT_EQ(nodes[1]->connections().size(), 4);
    EXPECT_EQ(graph->getEdge(*nodes[1], *nodes[0]), nullptr);

    graph->removeEdge(graph->getEdge(*nodes[0], *nodes[1]));
    EXPECT_THAT(uids(nodes[1]->predecessors()), ElementsAre("0", "1"));
    // The node is already in the graph, and adding it again must not list it twice.
    graph->addNode(nodes[0]);
    // The node takes its edges along, here the second 0 to 1 and the loop, so edge 3 moves up to
    // position 0.
    graph->removeNode(nodes[1]);
    EXPECT_THAT(uids(graph->nodes()), ElementsAre("0", "2", "3"));
    EXPECT_THAT(nodes[0]->outEdges(), IsEmpty());
    EXPECT_EQ(graph->indexOf(nodes[3]), 2);
    EXPECT_EQ(graph->indexOf(graph->getEdgeByUID("3")), 0);

    // A new source moves the edge from the old node's list into the new one's.
    graph->edges()[0]->setSource(*nodes[0]);
    EXPECT_THAT(nodes[2]->outEdges(), IsEmpty());
    EXPECT_THAT(uids(nodes[0]->successors()), ElementsAre("3"));
}

TEST(Graph, ItemsOutliveTheirGraphSafely)
{
    auto graph = graphOf(3, chain(3));
    // The edge alone is held on to, and its target can still be asked after the graph has gone.
    // Parent and connected set then read as null instead of pointing to what was destroyed.
    const auto edge = shared(*graph->edges()[0]);
    const auto layout = layoutOf(LayoutType::CIRCULAR_LAYOUT, *graph);
    // Builds the sets first, so that the nodes have a connected set to forget.
    graph->connectedSets();
    graph.reset();
    EXPECT_EQ(edge->target()->parent(), nullptr);
    EXPECT_EQ(edge->target()->connectedSubGraph(), nullptr);
    EXPECT_THAT(edge->target()->connections(), IsEmpty());
    EXPECT_TRUE(layout->run());
}

TEST(Graph, AnItemKnowsItsConnectedSetWhileTheSetLives)
{
    const auto graph = graphOf(3, chain(2));
    auto set = graph->connectedSets()[0];
    Node& node = *graph->nodes()[0];
    // The new edge makes the known sets out of date, but the test still holds the old one, and the
    // node goes on naming it until it is released.
    Edge::create(*graph, "", *graph->nodes()[1], *graph->nodes()[2]);
    EXPECT_EQ(node.connectedSubGraph(), set.get());
    EXPECT_EQ(node.parent(), graph.get());
    set.reset();
    EXPECT_EQ(node.connectedSubGraph(), nullptr);
    const Graph* rebuilt = graph->connectedSets()[0].get();
    EXPECT_EQ(node.connectedSubGraph(), rebuilt);
}

TEST(Edge, EditsItsPath)
{
    const auto graph = graphOf(2, chain(2));
    Edge& edge = *graph->edges()[0];
    edge.addControlPoints({{0, 0}, {3, 3}});
    edge.addControlPoints({{1, 1}, {2, 2}}, 1);
    edge.addControlPoint({4, 4});
    // The path has 5 points by now, so position 5 lies past its end and the call changes nothing.
    edge.modifyControlPoint({9, 9}, 5);
    edge.modifyControlPoint({7, 7}, 0);
    // Points are removed by value, and (8, 8), which is not on the path, is passed over.
    edge.removeControlPoints({{2, 2}, {8, 8}});
    EXPECT_THAT(edge.path(), isPath({{7, 7}, {1, 1}, {3, 3}, {4, 4}}));
}

TEST(Graph, ConnectedSetsStartWithTheirRepresentativeAndLastUntilAChange)
{
    const auto graph = graphOf(4, {{3, 1}, {2, 1}});
    const auto sets = graph->connectedSets();
    ASSERT_EQ(sets.size(), 2);
    EXPECT_THAT(uids(sets[0]->nodes()), ElementsAre("0"));
    // Both edges end in node 1, yet the set starts with 3, its representative, and the others
    // follow in the graph's order.
    EXPECT_THAT(uids(sets[1]->nodes()), ElementsAre("3", "1", "2"));
    EXPECT_EQ(sets[1]->edges(), graph->edges());
    EXPECT_EQ(graph->nodes()[2]->connectedSubGraph(), sets[1].get());
    // Compares pointers: without a change the same set objects come back.
    EXPECT_EQ(graph->connectedSets(), sets);

    Edge::create(*graph, "", *graph->nodes()[0], *graph->nodes()[1]);
    EXPECT_EQ(graph->connectedSets().size(), 1);
}

TEST(Graph, BoundsFollowNodesAndBends)
{
    const auto graph = graphOf(1, {{0, 0}}, {20, 10});
    graph->moveGraphItemsBy(-100, -50);
    // The first and last points are ends and do not count even with bends included. Only the
    // middle one does, moving the right side from -90 to -80.
    graph->edges()[0]->setPath({{900, 900}, {-80, -50}, {900, 900}});
    EXPECT_EQ(graph->updateGraphBounds(), (Box{-110, -55, -90, -45}));
    EXPECT_EQ(graph->center(), (Point{-100, -50}));
    EXPECT_EQ(graph->updateGraphBounds(true)->right, -80);
    EXPECT_EQ(Graph::create()->updateGraphBounds(), std::nullopt);
}

TEST(Graph, AnExtractSharesTheEdgesAmongItsNodes)
{
    const auto graph = graphOf(3, chain(3));
    graph->connectedSets();
    // The extract lists nodes in the order given, so node 0 stands second. The edge from 1 to 2
    // stays out because only one of its ends was picked.
    const auto extract = graph->extractSubGraph({graph->nodes()[1], graph->nodes()[0]}, "");
    EXPECT_THAT(extract->edges(), ElementsAre(graph->edges()[0]));
    EXPECT_EQ(extract->indexOf(graph->nodes()[0]), 1);
    // Nodes of another graph yield no extract.
    EXPECT_EQ(graph->extractSubGraph(graphOf(1, {})->nodes(), "", false), nullptr);
}

TEST_F(NestedGraphs, EdgesBelongToTheCommonContainer)
{
    // The common container comes with its own two children on the way to the nodes: deep is
    // represented by inner, while neighbour stands for itself.
    const auto [container, first, second] = Graph::getCommonContainer(*deep, *neighbour);
    EXPECT_EQ(std::tuple(container, first, second), std::tuple(outer.get(), inner.get(), neighbour.get()));
    EXPECT_EQ(Graph::getCommonContainer(*outside, *deep).second, outer.get());
    // As deep is no direct child of the top graph, it cannot be an end by itself. The refusal must
    // leave no half-hooked edge behind, hence the count of 1 that follows.
    EXPECT_THAT([&] { Edge::create(*top, "", *outside, *deep); },
                refusesWith("Could not create edge due to a parameters incompatibility"));
    EXPECT_EQ(outside->outEdges().size(), 1);

    EXPECT_THAT(outer->groupSourceMap(), ElementsAre(Pair(crossing.get(), deep.get())));
    EXPECT_THAT(outer->groupTargetMap(), IsEmpty());
    EXPECT_EQ(top->getNodeByUID("deep"), deep.get());
    EXPECT_EQ(top->searchForElementParent(*deep, true), inner.get());
    EXPECT_EQ(top->searchForElementParent(*deep, false), nullptr);
}

TEST_F(NestedGraphs, ANodeHooksAnEdgeOnceAndUnhooksItWithItsInnerEnds)
{
    // Only this end lets go: the other node keeps the edge. With the inner end forgotten too, the
    // edge now ends in the middle of the group.
    outer->removeInEdge(*crossing);
    EXPECT_THAT(outer->inEdges(), IsEmpty());
    EXPECT_THAT(outside->outEdges(), ElementsAre(crossing.get()));
    EXPECT_EQ(top->getEdgeExtremities(*crossing).end, outer->center());

    outer->addInEdge(*crossing, deep.get());
    outer->addInEdge(*crossing, deep.get());
    EXPECT_THAT(outer->inEdges(), ElementsAre(crossing.get()));
    EXPECT_THAT(outer->groupSourceMap(), ElementsAre(Pair(crossing.get(), deep.get())));

    // A node that is no end of the edge takes nothing, but forgetting the inner ends needs no listing.
    neighbour->addOutEdge(*crossing);
    EXPECT_THAT(neighbour->outEdges(), IsEmpty());
    // The neighbour never listed the edge, but the call still clears the inner end kept by the
    // group around it. The group's own list of incoming edges stays as it was.
    neighbour->removeInEdge(*crossing);
    EXPECT_THAT(outer->groupSourceMap(), IsEmpty());
    EXPECT_THAT(outer->inEdges(), ElementsAre(crossing.get()));

    top->removeEdge(crossing.get());
    EXPECT_THAT(outer->inEdges(), IsEmpty());
    EXPECT_THAT(outside->outEdges(), IsEmpty());
}

TEST_F(NestedGraphs, PositionsAddUpThroughGroupsAlsoOnAConnectedSet)
{
    // The inner group begins at (10, 5), and deep adds (3, 4). One level up, the outer group
    // begins at (200 - 40, 100 - 20) = (160, 80), which gives (173, 89).
    EXPECT_EQ(outer->getNodePosition(*deep), (Point{13, 9}));
    EXPECT_EQ(top->getNodePosition(*deep), (Point{173, 89}));
    EXPECT_EQ(top->connectedSets()[0]->getEdgeExtremities(*crossing).end, (Point{173, 89}));
    EXPECT_EQ(inner->getNodePosition(*outside), std::nullopt);
    // The children cover 10 to 65 across and 5 to 25 down. A nested group reports this from its
    // own corner, so only the size of 55 by 20 remains.
    EXPECT_EQ(outer->updateGraphBounds(), (Box{0, 0, 55, 20}));
}

TEST_F(NestedGraphs, ACommitBringsBackTheTopLevelOnly)
{
    const auto copy = top->clone(false);
    EXPECT_EQ(copy->getNodeByUID("outside")->inEdges(), copy->edges());
    EXPECT_EQ(copy->edges()[0]->innerTarget(), copy->getNodeByUID("deep"));
    EXPECT_EQ(copy->cloneMap().at(copy->originalGraph()->getNodeByUID("deep")), copy->getNodeByUID("deep"));
    // Path first, then the move, which also shifts the bends: (1, 1) becomes (6, 6).
    copy->edges()[0]->setPath({{1, 1}, {2, 2}});
    copy->moveGraphItemsBy(5, 5);
    copy->getNodeByUID("deep")->setX(99);

    EXPECT_THAT([&] { outer->commit(*copy); }, refusesWith("Invalid clone graph"));
    top->commit(*copy);
    EXPECT_THAT(centers(*top), isPath({{5, 5}, {205, 105}}));
    EXPECT_THAT(crossing->path(), isPath({{6, 6}, {7, 7}}));
    // The copy had 99 here, but a commit carries over the places of direct children and leaves
    // what lies inside a group alone.
    EXPECT_EQ(deep->x(), 3);
}

TEST(SpanningTree, TakesEachNodeOnceAlongOutgoingEdges)
{
    // The doubled edge gives one child, and the edge from 3 back to the root gives none. No
    // outgoing path leads from 0 to 4, so node 4 becomes a root of its own on layer 0.
    const auto graph = graphOf(5, {{0, 1}, {0, 1}, {0, 2}, {1, 3}, {3, 0}, {4, 0}});
    const auto& nodes = graph->nodes();
    graph->setSpanningTree(std::make_unique<SpanningTree>(*graph, *nodes[0]));
    const SpanningTree& tree = *graph->spanningTree();
    EXPECT_THAT(tree.getChildren(nodes[0]), ElementsAre(nodes[1], nodes[2]));
    EXPECT_EQ(tree.getNodeParent(nodes[3]), nodes[1]);
    EXPECT_EQ(tree.getLeftSibling(nodes[2]), nodes[1]);
    EXPECT_EQ(tree.getRightSibling(nodes[2]), nullptr);
    EXPECT_TRUE(tree.areSiblingNodes(nodes[0], nodes[4]));
    EXPECT_EQ(tree.getSpanningTreeDepth(), 2);
    EXPECT_THAT(uids(tree.getNodesPerLayer(0)), ElementsAre("0", "4"));
    EXPECT_THAT([&] { tree.getLeftSibling(nodes[0]); }, refusesWith("no childmap for sprite n:null"));

    // The box spans the leaves 2 at 0 and 3 at 100, with 10 on either side. Node 1 has children,
    // and its place at 500 does not widen it.
    nodes[1]->setX(500);
    nodes[3]->setX(100);
    EXPECT_EQ(graph->computeSubtreeBox(*nodes[0]), (Box{-10, -10, 110, 10}));
}

} // namespace dravlo::diagram::layouts
