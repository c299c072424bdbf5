/*
 * Tests the layered layout both stage by stage and as a whole. The stage tests build an SGraph
 * from a Graph and run the steps in their fixed order: cycles are removed, ranks assigned, long
 * edges split by dummy nodes where a test needs it, layers ordered, then coordinates or paths
 * worked out. The whole-layout tests set parameters, run the layout and measure the drawn Graph
 * for overlaps, crossings, shared runs and repeated points. Random cases use fixed seeds, so a
 * failing round can be repeated.
 */
#include "layouts/algorithms/sugiyama/SugiyamaLayout.h"
#include "layouts/Graphs.h"
#include "layouts/algorithms/sugiyama/AlignedPlacement.h"
#include "layouts/algorithms/sugiyama/CycleRemover.h"
#include "layouts/algorithms/sugiyama/Drawer.h"
#include "layouts/algorithms/sugiyama/Layerer.h"
#include "layouts/algorithms/sugiyama/Orderer.h"
#include "layouts/algorithms/sugiyama/Positioner.h"

#include <algorithm>
#include <cmath>

namespace dravlo::diagram::layouts {

using testing::ElementsAre;

namespace {

constexpr LayoutType LAYERED = LayoutType::SUGIYAMA_LAYOUT;

// Changes the graph as well as returning its ranks: cycles go first, since a cycle has no ranking
// in which every edge points to a higher rank. Some tests call it just for that effect and drop
// the result.
std::vector<Rank> ranksOf(SGraph& graph)
{
    removeCycles(graph);
    Layerer(graph).assignLayers();
    std::vector<Rank> ranks;
    for (const SNode& node : graph.nodes)
        ranks.push_back(node.rank);
    return ranks;
}

std::vector<Rank> ranksOf(int count, const Links& links)
{
    SGraph graph(*graphOf(count, links));
    return ranksOf(graph);
}

/// Infinite when an edge is too short.
double costOf(const SGraph& graph, const std::vector<Rank>& ranks)
{
    double cost = 0;
    for (const SEdge& edge : graph.edges) {
        const Rank length = ranks[edge.target] - ranks[edge.source];
        if (length < edge.minLength)
            return INFINITY;
        cost += static_cast<double>(edge.weight * length);
    }
    return cost;
}

// Tries every assignment of the ranks 0 to highestRank by counting like an odometer, one digit per
// node. With highestRank 8, the ranks 8 0 0 are followed by 0 1 0. The search ends when the last
// digit wraps, so five nodes take 9^5 = 59,049 tries.
double leastCostOf(const SGraph& graph, Rank highestRank)
{
    double least = INFINITY;
    for (std::vector<Rank> ranks(graph.nodes.size());;) {
        least = std::min(least, costOf(graph, ranks));
        std::size_t digit = 0;
        while (digit < ranks.size() && ++ranks[digit] > highestRank)
            ranks[digit++] = 0;
        if (digit == ranks.size())
            return least;
    }
}

// Counts edges, not points: a path adds one at most, however many neighbouring pairs are equal. A
// path that comes back to an earlier point after leaving it is not counted.
int countRepeatedPoints(const Graph& graph)
{
    int count = 0;
    for (const Edge* edge : graph.edges())
        count += std::adjacent_find(edge->path().begin(), edge->path().end()) != edge->path().end();
    return count;
}

} // namespace

TEST(Layerer, BreaksCyclesAndPullsSourcesDown)
{
    EXPECT_THAT(ranksOf(3, {{0, 1}, {1, 2}, {2, 0}}), ElementsAre(0, 1, 2));
    // Node 4 has no incoming edge and could stay at rank 0, but its edge to node 3 is shortest
    // when it sits at rank 2.
    EXPECT_THAT(ranksOf(5, {{0, 1}, {1, 2}, {2, 3}, {4, 3}}), ElementsAre(0, 1, 2, 3, 2));
    EXPECT_THAT([] { ranksOf(3, {{0, 1}}); }, refusesWith("Error"));

    // Here the exchange that pays has the tree's root, a leaf, at one end.
    SGraph graph(*graphOf(7, {{5, 1}, {5, 0}, {4, 3}, {0, 3}, {5, 2}, {2, 6}, {5, 6}, {0, 3}, {1, 4}}));
    // Rank 2 for node 0 makes 5-0 one longer than rank 1 would, but each of the two 0-3 links one
    // shorter, which brings the cost from 12 to 11.
    EXPECT_EQ(costOf(graph, ranksOf(graph)), 11);
}

TEST(Layerer, SmallRankingsEqualBruteForce)
{
    std::mt19937 random(1);
    for (int round = 0; round < 60; ++round) {
        SGraph graph(*graphOf(5, randomConnected(5, 3, random)));
        for (SEdge& edge : graph.edges) {
            edge.weight = random() % 4;
            edge.minLength = 1 + random() % 2;
        }
        const auto ranks = ranksOf(graph);
        // Both costs use the edge directions left by ranksOf. Rank 8 is high enough for the
        // search: some cheapest ranking is held together by four edges at their least length,
        // which is at most 2 each.
        EXPECT_EQ(costOf(graph, ranks), leastCostOf(graph, 8)) << round;
    }
}

TEST(Orderer, MediansLeanTowardsTheDenserHalf)
{
    EXPECT_EQ(Orderer::median({}), -1);
    EXPECT_EQ(Orderer::median(std::array{0, 2, 5}), 2);
    EXPECT_EQ(Orderer::median(std::array{0, 3}), 1.5);
    // Each middle value is weighted by the spread of the opposite half: (1 * 4 + 3 * 1) / (1 + 4)
    // = 1.4, nearer to the close pair 0 and 1.
    EXPECT_DOUBLE_EQ(Orderer::median(std::array{0, 1, 3, 7}), 1.4);
    // Neither half has any spread, so the same weighting divides 0 by 0. NaN compares false with
    // every number, which matters to code that sorts by medians.
    EXPECT_TRUE(std::isnan(Orderer::median(std::array{1, 1, 5, 5})));
}

TEST(SugiyamaLayout, UntanglesWhatTheFirstOrderCrosses)
{
    // With the second layer in the order 2 3 4, the link 1-2 crosses 0-3 and 0-4. Moving node 2 to
    // the end removes both crossings, and the trace must show that order.
    const auto graph = graphOf(5, {{0, 2}, {0, 3}, {0, 4}, {1, 2}});
    std::string traced;
    layoutOf(LAYERED, *graph, {}, {.trace = [&](const std::string& text) { traced += text; }})->run();
    EXPECT_EQ(countCrossings(*graph), 0);
    EXPECT_THAT(traced, testing::HasSubstr("Layer 1: 3 4 2"));
}

TEST(SugiyamaLayout, CoordinatesAreWholeAndStartNearTheOrigin)
{
    const auto graph = graphOf({{40, 40}, {41, 40.6}, {40, 40.2}}, {{0, 1}, {0, 2}});
    SugiyamaLayout layout(*graph, {.disableCenterAfterLayout = true});
    layout.run();
    EXPECT_THAT(centers(*graph), isPath({{1, 70}, {1, 160}, {91, 160}}));

    layout.setOrientation(Orientation::ORIENTATION_BOTTOM_UP);
    layout.setNoNegativeCoordinates(true);
    layout.run();
    // The same layout object runs again with new settings. The shift may leave fractions: node 1
    // now has its left side at 70.5 - 20.5 = 50 and its top at 30.3 - 20.3 = 10.
    EXPECT_THAT(centers(*graph), isPath({{70.5, 120.3}, {70.5, 30.3}, {160.5, 30.3}}));
    EXPECT_EQ(graph->nodes()[0]->angle(), 90);
}

TEST(Positioner, TheRefinementCentresFamiliesAndPushesNeighboursAside)
{
    // Expected x places are relative to node 0, and neighbours need 40 + 50 = 90 between centres.
    // In the second case node 4 would stand under its parent at 45, but node 3 is centred at 0 and
    // pushes it to 90.
    const std::vector<std::pair<Links, std::vector<double>>> cases{
        {{{0, 1}, {0, 2}, {0, 3}, {3, 4}}, {0, -90, 0, 90, 90}},
        {{{0, 1}, {0, 2}, {1, 3}, {2, 3}, {2, 4}}, {0, -45, 45, 0, 90}},
    };
    for (const auto& [links, expected] : cases) {
        const auto graph = graphOf(5, links, {40, 40});
        SGraph layered(*graph);
        // Ranks must exist before the layers can be ordered. No long edges need replacing, as each
        // link here spans a single layer.
        ranksOf(layered);
        Orderer(layered).reduceCrossings();
        Positioner positioner(layered, LevelAxes(Orientation::ORIENTATION_TOP_DOWN));
        positioner.assignCoordinates(50, 50);
        positioner.refineCoordinates();
        for (int node = 0; node < layered.nodeCount(); ++node)
            EXPECT_EQ(layered.nodes[node].center.x - layered.nodes[0].center.x, expected[node]) << node;
    }
}

TEST(SugiyamaLayout, EveryParentOfALargeTreeStandsOverItsChildren)
{
    Links links;
    // Numbers a complete binary tree like a heap: node p has the children 2p + 1 and 2p + 2, so
    // nodes 0 to 62 are the parents.
    for (int child = 1; child < 127; ++child)
        links.emplace_back((child - 1) / 2, child);
    const auto graph = graphOf(127, links);
    layoutOf(LAYERED, *graph)->run();
    for (int parent = 0; parent < 63; ++parent) {
        EXPECT_GE(graph->nodes()[parent]->x(), graph->nodes()[2 * parent + 1]->x());
        EXPECT_LE(graph->nodes()[parent]->x(), graph->nodes()[2 * parent + 2]->x());
    }
}

TEST(SugiyamaLayout, RandomGraphsAreDrawnInLayersWithoutOverlap)
{
    std::mt19937 random(1);
    for (int round = 0; round < 60; ++round) {
        const bool isTree = round % 3 == 0;
        const auto graph = scatteredGraph(30, randomConnected(30, isTree ? 0 : 20, random), random);
        const LevelAxes axes(Orientation(round % 4));
        layoutOf(LAYERED, *graph, {{"Orientation", round % 4}})->run();

        EXPECT_EQ(countOverlaps(*graph), 0) << round;
        EXPECT_TRUE(!isTree || countCrossings(*graph) == 0) << round;
        for (const Edge* edge : graph->edges()) {
            const double advance = axes.direction() * axes.along(edge->target()->center() - edge->source()->center());
            // A tree has no cycle to break, so its edges must all advance with the orientation. In
            // the other graphs an edge may run backwards, and just its length across the layers is
            // checked.
            EXPECT_GT(isTree ? advance : std::abs(advance), 50);
            EXPECT_LT((edge->path().front() - edge->source()->center()).length(), 1.5);
            EXPECT_LT((edge->path().back() - edge->target()->center()).length(), 1.5);
        }
    }
}

/// A hub linked to every node of a chain, whose links fan out through all the chain's layers.
Links fan(int chainLength)
{
    Links links = chain(chainLength + 1);
    // Starts at 2 because the chain already links 0 to 1. The link to node n passes n - 1 layers,
    // so the dummy nodes grow with the square of the chain's length.
    for (int node = 2; node <= chainLength; ++node)
        links.emplace_back(0, node);
    return links;
}

TEST(AlignedPlacement, KeepsTheGapsAndRunsLongEdgesStraight)
{
    std::mt19937 random(2);
    for (int round = 0; round < 20; ++round) {
        SGraph graph(*graphOf(40, round == 0 ? fan(39) : randomConnected(40, 30, random)));
        removeCycles(graph);
        Layerer(graph).assignLayers();
        graph.replaceLongEdges();
        Orderer(graph).reduceCrossings();
        std::vector<std::vector<Rank>> gaps;
        // One gap lies between each two neighbours. An empty layer is handled apart because its
        // unsigned size minus one would wrap round.
        for (const std::vector<int>& layer : graph.order)
            gaps.emplace_back(layer.empty() ? 0 : layer.size() - 1, 50);

        const std::vector<Rank> x = alignedPlacement(graph, gaps);
        int innerSegments = 0;
        int straightOnes = 0;
        for (const std::vector<int>& layer : graph.order) {
            for (std::size_t i = 1; i < layer.size(); ++i)
                ASSERT_GE(x[layer[i]] - x[layer[i - 1]], 50) << round;
        }
        for (const SNode& node : graph.nodes) {
            for (const int edge : node.outEdges) {
                const SEdge& segment = graph.edges[edge];
                // Counts just the segments between two dummies; the end segments of a long edge
                // touch a real node and may slant.
                if (node.isDummy() && graph.nodes[segment.target].isDummy()) {
                    ++innerSegments;
                    straightOnes += x[segment.source] == x[segment.target];
                }
            }
        }
        EXPECT_GE(straightOnes, innerSegments * 9 / 10) << round;
    }
}

// The exchanges of the coordinate assignment ran into the hundreds of thousands here, each moving a good part of the
// graph's 11,000 dummy nodes: minutes on the thread that shows the view.
TEST(SugiyamaLayout, AHubOverALongChainIsPlacedWithoutOverlap)
{
    const auto graph = graphOf(151, fan(150), {40, 40});
    layoutOf(LAYERED, *graph)->run();
    EXPECT_EQ(countOverlaps(*graph), 0);
    for (const Edge* edge : graph->edges())
        EXPECT_GE(edge->target()->y() - edge->source()->y(), 90);
}

TEST(SugiyamaLayout, DistancesAndSizesBeyondTheirRangesKeepLayersInOrderAndNodesApart)
{
    struct Case {
        double levelDistance;
        double nodeDistance;
        Point wideSize;
    };
    // 3e9 is beyond a signed 32-bit integer and 5e9 beyond an unsigned one. The checks ask for
    // order and separation, not for the distances themselves.
    for (const Case& test :
         {Case{1e10, 50, {40, 40}}, Case{-5e9, 3e9, {40, 40}}, Case{50, 50, {3e9, 40}}, Case{50, 50, {5e9, 5e9}}}) {
        const auto graph = graphOf({{40, 40}, {40, 40}, test.wideSize, {40, 40}}, {{0, 1}, {0, 2}, {0, 3}});
        layoutOf(LAYERED, *graph,
                 {{"Distance between levels", test.levelDistance}, {"Distance between nodes", test.nodeDistance}})
            ->run();
        EXPECT_EQ(countOverlaps(*graph), 0) << test.levelDistance << ' ' << test.wideSize.x;
        for (const Edge* edge : graph->edges())
            EXPECT_GT(edge->target()->y(), edge->source()->y()) << test.levelDistance;
    }
}

TEST(SugiyamaLayout, ALongOrthogonalEdgeKeepsToItsFlank)
{
    // Node 2 has the middle layer to itself, and both 1-0 and 1-3 have to pass it.
    const auto graph = graphOf(4, {{2, 0}, {1, 2}, {1, 0}, {1, 3}, {2, 3}});
    for (int orientation = 0; orientation < 4; ++orientation) {
        layoutOf(LAYERED, *graph, {{"Link drawing type", 3}, {"Orientation", orientation}})->run();
        EXPECT_EQ(countNodesRunThrough(*graph), 0) << orientation;
    }
}

// Short edges of one gap each turn on a track of their own, and long ones turn inside the gaps between layers, also
// when they pass their dummies at the borders of the layers, when nodes are far taller than the gaps, and across the
// layers.
TEST(SugiyamaLayout, OrthogonalEdgesTurnInTheGapsAndShareNoRun)
{
    std::mt19937 random(3);
    for (int round = 0; round < 48; ++round) {
        std::vector<Point> sizes;
        for (int node = 0; node < 24; ++node)
            sizes.push_back(node % 5 == 0 ? Point{60, 200} : Point{40, 30});
        const auto graph = graphOf(sizes, randomConnected(24, 12, random));
        // The divisors make the settings change at different speeds, so each mix of orientation,
        // edge type, starting point and drawing type comes up at least once in the 48 rounds.
        layoutOf(LAYERED, *graph,
                 {{"Orientation", round % 4},
                  {"Edge type", round / 4 % 2},
                  {"Draw edges from", round / 8 % 2},
                  {"Link drawing type", round < 24 ? 3 : 4},
                  {"Distance between nodes", round % 3 == 0 ? 120 : 50}})
            ->run();
        EXPECT_EQ(countNodesRunThrough(*graph), 0) << round;
        EXPECT_EQ(countSharedRuns(*graph, AtCommonNodes::AlsoLeavingIt), 0) << round;
        EXPECT_EQ(countRepeatedPoints(*graph), 0) << round;
    }
}

TEST(SugiyamaLayout, NoPathRepeatsAPoint)
{
    std::mt19937 random(4);
    for (int drawing = 0; drawing <= 4; ++drawing) {
        const auto graph = graphOf(20, randomConnected(20, 10, random));
        layoutOf(LAYERED, *graph, {{"Link drawing type", drawing}})->run();
        EXPECT_EQ(countRepeatedPoints(*graph), 0) << drawing;
    }
}

TEST(SugiyamaLayout, TheEdgeTypeChoiceSaysWhatItDoes)
{
    const auto graph = graphOf(2, chain(2));
    const auto layout = layoutOf(LAYERED, *graph, {{"Edge type", 1}});
    layout->run();
    // The parameter is found by its index, so adding one ahead of it breaks this line.
    EXPECT_EQ(layout->params()[3].choices[1], "Curve Edges");
    EXPECT_EQ(graph->edges()[0]->type(), EdgeType::FREE_CURVE_EDGE);
}

TEST(Drawer, ShapesShortReversedAndLongEdges)
{
    struct Case {
        Drawer::Style style;
        Path shortEdge;
        Path reversedEdge;
        Path longEdge;
    };
    const std::vector<Case> cases{
        {{0, 0, 50, 50},
         {{100, 70}, {200, 160}},
         {{100, 250}, {200, 160}},
         {{100, 70}, {30, 115}, {-40, 160}, {30, 205}, {100, 250}}},
        {{1, 1, 50, 50, EdgeType::FREE_POLYLINE_EDGE},
         {{100, 90}, {100, 115}, {200, 140}},
         {{100, 230}, {100, 205}, {200, 180}},
         {{100, 90}, {-40, 140}, {-40, 180}, {100, 230}}},
        {{1, 0, 50, 50, EdgeType::ORTHOGONAL_POLYLINE_EDGE},
         {{100, 90}, {100, 115}, {200, 115}, {200, 140}},
         {{100, 230}, {100, 205}, {200, 205}, {200, 180}},
         {{100, 90}, {100, 115}, {-40, 115}, {-40, 205}, {100, 205}, {100, 230}}},
        {{1, 1, 50, 50, EdgeType::STRAIGHT_LINE, true},
         {{112, 90}, {200, 140}},
         {{112, 230}, {200, 180}},
         {{88, 90}, {-40, 140}, {-40, 180}, {88, 230}}},
    };
    const auto graph = graphOf(3, {{0, 1}, {2, 1}, {0, 2}}, {40, 40});
    SGraph layered(*graph);
    // Turning 2-1 round gives the ranks 0, 1, 2 and makes 0-2 the long edge. Left as it was, node
    // 2 would come before node 1 and 0-1 would be the long one.
    layered.reverse(1);
    ranksOf(layered);
    layered.replaceLongEdges();
    // Places are set by hand so that paths depend on the Drawer alone. The fourth is the dummy of
    // edge 0-2, and at() throws if that dummy was not made.
    const Path places{{100, 70}, {200, 160}, {100, 250}, {-40, 160}};
    for (std::size_t node = 0; node < places.size(); ++node)
        layered.nodes.at(node).center = places[node];

    for (const Case& row : cases) {
        // Each row draws over the last one's result, so old paths must be replaced, not extended.
        // Boxes are 40 high: an edge leaving node 0 at its border starts at 70 + 20 = 90 and turns
        // at 115, halfway to node 1's top at 140.
        Drawer(layered, LevelAxes(Orientation::ORIENTATION_TOP_DOWN), row.style).generateEdges();
        EXPECT_THAT(graph->edges()[0]->path(), isPath(row.shortEdge));
        EXPECT_THAT(graph->edges()[1]->path(), isPath(row.reversedEdge));
        EXPECT_THAT(graph->edges()[2]->path(), isPath(row.longEdge));
    }
}

} // namespace dravlo::diagram::layouts
