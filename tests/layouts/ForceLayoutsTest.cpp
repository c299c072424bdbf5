/*
 * Checks force-driven layouts by the drawings they end with, and their repulsion fields against
 * sums taken point by point. Animated layouts get their timer from a StepQueue, so a test plays
 * the steps round by round and can look or interfere in between. Loops over rounds carry a limit,
 * and a check after them tells a layout that came to rest from one that ran out of rounds. Seeded
 * generators make the random graphs the same on every run.
 */
#include "layouts/Graphs.h"
#include "layouts/IGraphProxy.h"
#include "layouts/algorithms/forcedirected/AnimatedForceDirectedLayout.h"
#include "layouts/algorithms/forcedirected/CellField.h"
#include "layouts/algorithms/forcedirected/ChargeField.h"
#include "layouts/algorithms/forcedirected/Separation.h"
#include "layouts/utils/StepQueue.h"

namespace dravlo::diagram::layouts {

namespace {

// Takes positions in the graph's node list, not uids, and measures between the nodes themselves
// rather than their boxes.
double distance(const Graph& graph, int a, int b)
{
    return graph.nodes()[a]->getRelativeCoordinates(*graph.nodes()[b]).length();
}

/// Two connected sets, the first of three nodes, shown on a drawing that only counts.
struct AnimatedLayout : testing::Test, IGraphProxy {
    void updateRendererFromGraph(GraphItem*, bool, bool) override
    {
        ++shown;
        // The callback is moved out before it is called, so it fires once: items shown while it
        // runs cannot call it again, and it stays alive even if it drops the graph.
        if (whenShown)
            std::exchange(whenShown, {})();
    }

    // Plays rounds until none is left, at most 5000. The ASSERT leaves this helper only, so the
    // calling test goes on after a failure here.
    void settle()
    {
        for (int round = 0; round < 5'000 && steps.runRound();)
            ++round;
        ASSERT_FALSE(layout->isRunning());
    }

    // The order of these members matters. The graph draws from the generator above it, and
    // destruction runs backwards: first the layout, then the graph it works on, then the queue its
    // timers come from.
    std::mt19937 random{1};
    StepQueue steps;
    std::shared_ptr<Graph> graph = scatteredGraph(5, {{0, 1}, {1, 2}, {3, 4}}, random);
    std::shared_ptr<AnimatedForceDirectedLayout> layout = std::make_shared<AnimatedForceDirectedLayout>(
        *graph, this, Layout::Options{.environment = {.startTimer = steps.startTimer()}});
    int shown = 0;
    std::function<void()> whenShown;
};

} // namespace

TEST(StaticForceDirectedLayout, SettlesWhereSpringAndChargesBalance)
{
    const auto graph = graphOf(2, chain(2));
    graph->nodes()[1]->setX(400);
    StaticForceDirectedLayout layout(*graph, {.centerPosition = Point{}});
    // Setting both forces equal gives d * d * (d - 5) = 10 * 40 / 0.02 = 20000, and 29 * 29 * 24 =
    // 20184 comes close.
    layout.run();
    // The spring's 0.02 d (d - 5) / 40 meets the charges' 2 * 0.05 * 10 * 10 / d at about 29.
    EXPECT_NEAR(distance(*graph, 0, 1), 29, 2);

    // The first run moved both nodes, so the new distance of 400 is laid off from where node 0 is
    // now. The same layout object runs again and keeps its cooled state, hence the nodes stay put.
    graph->nodes()[1]->setX(graph->nodes()[0]->x() + 400);
    layout.run();
    EXPECT_NEAR(distance(*graph, 0, 1), 400, 1e-9) << "it has cooled down";
    EXPECT_THAT([&] { layout.setSpringRigidity(2); }, refusesWith("Spring rigidity out of bounds"));
}

TEST(StaticForceDirectedLayout, EndsWithoutAStabilityLimitAndPacksItsSets)
{
    std::mt19937 random(1);
    const auto graph = scatteredGraph(4, {{0, 1}, {2, 3}}, random);
    StaticForceDirectedLayout layout(*graph);
    // With a limit of 0 the run cannot count on the nodes coming to rest, yet it has to return.
    // The two sets then lie side by side with a gap of 5 between their boxes.
    layout.setMotionLimit(0);
    EXPECT_TRUE(layout.run());
    EXPECT_NEAR(graph->connectedSets()[1]->contentBox().left - graph->connectedSets()[0]->contentBox().right, 5, 1e-9);
}

TEST(StaticGEMLayout, StretchesAChainAndRepeatsFromASeed)
{
    // Builds the graph anew for every call, so two drawings can differ only through the seed.
    const auto drawn = [](std::uint64_t seed) {
        auto graph = graphOf(8, chain(8));
        layoutOf(LayoutType::STATIC_GEM_LAYOUT, *graph, {}, {.random = seededRandom(seed)})->run();
        return graph;
    };
    const auto graph = drawn(1);
    EXPECT_EQ(countOverlaps(*graph), 0);
    // Stretched out straight, the chain would span about 7 links. More than 4 times a middle link
    // rules out a chain that is curled up.
    EXPECT_GT(distance(*graph, 0, 7), 4 * distance(*graph, 3, 4));
    EXPECT_EQ(centers(*drawn(1)), centers(*graph));
    EXPECT_NE(centers(*drawn(2)), centers(*graph));
}

TEST_F(AnimatedLayout, ShowsEveryStepUntilItRests)
{
    // The first step of both sets is taken within run itself. The sets hold 3 nodes with 2 edges
    // and 2 nodes with 1 edge, 8 items in all, and two steps showing 8 each make 16.
    layout->run();
    // Each set's step shows its own items and those of the other set, which the packing moved.
    EXPECT_EQ(shown, 16);
    settle();
    EXPECT_GE(graph->contentBox().left, 50);
    EXPECT_LT(distance(*graph, 3, 4), 150);
    EXPECT_THAT(graph->edges()[2]->path(), isPath({graph->nodes()[3]->center(), graph->nodes()[4]->center()}));
}

TEST_F(AnimatedLayout, ADragKeepsOneTimerASetAndHoldsItsNodes)
{
    Node* dragged = graph->nodes()[0];
    layout->run();
    layout->startDrag({dragged});
    // Ten moves must not start ten timers: one for each of the two sets remains pending. The node
    // is put back on its place before every doDrag.
    for (int move = 0; move < 10; ++move) {
        dragged->setCenter({-900, -900});
        layout->doDrag();
    }
    EXPECT_EQ(steps.pending(), 2);
    settle();
    EXPECT_EQ(dragged->center(), (Point{-900, -900}));
    // Node 2 is not dragged itself. It hangs on node 0 through node 1, and the springs draw it
    // over to the negative side.
    EXPECT_LT(graph->nodes()[2]->x(), 0);

    // With the lock on, the end of the drag leaves the node held, so settling does not move it
    // from -900.
    layout->setLockNodeAfterDrag(true);
    layout->finishDrag();
    settle();
    EXPECT_EQ(dragged->center(), (Point{-900, -900}));

    // Without the lock the node is let go. No settle follows here: finishDrag itself must already
    // bring the set back to the right of the margin at 50.
    layout->setLockNodeAfterDrag(false);
    layout->finishDrag();
    EXPECT_GE(dragged->box().left, 50);
}

TEST_F(AnimatedLayout, AStopReachesTheSets)
{
    layout->run();
    // The stop is set on the outer layout and has to hold for the step of either set, so the next
    // round adds nothing to the 16 items already shown.
    layout->setStopComputation(true);
    steps.runRound();
    EXPECT_EQ(shown, 16);
    EXPECT_FALSE(layout->isRunning());
}

TEST_F(AnimatedLayout, EndsWhenTheGraphChangesOrEitherGoes)
{
    layout->run();
    // The graph changes in the middle of a step, while the layout is showing an item. It has to
    // give up its remaining steps rather than go on with sets that no longer match the graph.
    whenShown = [this] { graph->removeNode(graph->nodes()[1]); };
    steps.runRound();
    EXPECT_EQ(steps.pending(), 0);

    // Removing node 1 took its two edges along. What remains falls into node 0, node 2 and the
    // pair 3 and 4, so three sets wait for a timer.
    layout->run();
    EXPECT_EQ(steps.pending(), 3);
    // The fixture holds the layout alone, so this destroys it, and its pending steps have to go
    // with it.
    layout.reset();
    EXPECT_EQ(steps.pending(), 0);

    graph->setLayout(
        layoutOf(LayoutType::ANIMATED_FORCEDIRECTED_LAYOUT, *graph, {}, {.startTimer = steps.startTimer()}));
    graph->layout()->asProgressive()->setProxy(this);
    // This time the graph holds the layout. Dropping the graph from the callback takes both away
    // while run is still on the stack.
    whenShown = [this] { graph.reset(); };
    graph->layout()->run();
    EXPECT_EQ(steps.pending(), 0);
}

// Each set used to settle by itself and keep clear of the corner by itself, so that separate parts landed on one
// another; and nodes on one spot never parted, their charges pushing nowhere.
TEST(AnimatedForceDirectedLayout, KeepsSetsApartAndPartsNodesOnOneSpot)
{
    struct Case {
        const char* name;
        Path places;
        Links links;
    };
    // Nodes are 20 by 20 here, so in every row some boxes overlap at the start. The rows with
    // several nodes on one spot give no direction in which to part them.
    const std::vector<Case> cases{
        {"two lone nodes 5 apart", {{100, 100}, {105, 100}}, {}},
        {"a pair and a lone node", {{100, 100}, {130, 100}, {110, 110}}, {{0, 1}}},
        {"two pairs on one spot", {{100, 100}, {100, 100}, {100, 100}, {100, 100}}, {{0, 1}, {2, 3}}},
        {"three linked nodes on one spot", {{60, 60}, {60, 60}, {60, 60}}, chain(3)},
    };
    // Lays out a fresh copy of the row and returns its graph. The layout ends with the inner
    // block, before the graph is handed on and before the queue goes.
    const auto settled = [](const Case& row) {
        auto graph = graphOf(static_cast<int>(row.places.size()), row.links);
        for (std::size_t i = 0; i < row.places.size(); ++i)
            graph->nodes()[i]->setCenter(row.places[i]);
        StepQueue steps;
        {
            const auto layout =
                layoutOf(LayoutType::ANIMATED_FORCEDIRECTED_LAYOUT, *graph, {}, {.startTimer = steps.startTimer()});
            layout->run();
            for (int round = 0; round < 20'000 && steps.runRound();)
                ++round;
            EXPECT_EQ(steps.pending(), 0u) << row.name;
        }
        return graph;
    };
    for (const Case& row : cases) {
        const auto graph = settled(row);
        EXPECT_EQ(countOverlaps(*graph), 0) << row.name;
        EXPECT_GE(graph->contentBox().left, 50 - 1e-9) << row.name;
        // Exact equality is meant: no seed is passed, so even nodes on one spot have to part in
        // the same way each time.
        EXPECT_EQ(centers(*settled(row)), centers(*graph)) << row.name << " is drawn alike every time";
    }
}

TEST_F(AnimatedLayout, ADragStepsOnTheTimerNotOnEveryMove)
{
    Node* dragged = graph->nodes()[0];
    layout->run();
    layout->startDrag({dragged});
    // Counted after startDrag, so that only what the moves themselves show could raise the number.
    const int before = shown;
    for (int move = 0; move < 10; ++move) {
        dragged->moveBy({5, 5});
        layout->doDrag();
    }
    EXPECT_EQ(shown, before) << "the moves wait for the pending step";
    steps.runRound();
    EXPECT_GT(shown, before);
}

// A fixed budget of node updates left each node of a large graph a few moves, far too few to leave its random start:
// neighbours then lay about as far apart as any two nodes.
TEST(StaticGEMLayout, GivesEveryNodeOfALargeSetItsMoves)
{
    std::mt19937 random(4);
    const int count = 4000;
    const auto graph = graphOf(count, randomTree(count, random));
    layoutOf(LayoutType::STATIC_GEM_LAYOUT, *graph, {}, {.random = seededRandom(1)})->run();
    // Takes its values by copy because nth_element reorders them. It puts in place just the middle
    // element, which is cheaper than a full sort; for an even number this is the upper of the two
    // middle ones.
    const auto median = [](std::vector<double> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    std::vector<double> links;
    for (const Edge* edge : graph->edges())
        links.push_back(edge->source()->getRelativeCoordinates(*edge->target()).length());
    std::vector<double> pairs;
    for (int pair = 0; pair < 5000; ++pair)
        pairs.push_back(distance(*graph, static_cast<int>(random() % count), static_cast<int>(random() % count)));
    // Linked nodes must lie within a fifth of the distance of two random ones. Comparing medians
    // keeps the test free of the drawing's scale and of a few long links.
    EXPECT_LT(median(links), 0.2 * median(pairs));
}

// Where springs balance charges, boxes may lie on one another; the layouts end with the boxes apart.
TEST(ForceLayouts, LeaveNoBoxOnAnother)
{
    std::mt19937 random(6);
    for (int round = 0; round < 20; ++round) {
        // Sizes grow from 10 to 48 nodes. Odd rounds use trees, even ones connected graphs with
        // half as many extra links as nodes.
        const int count = 10 + round * 2;
        const Links links = round % 2 ? randomTree(count, random) : randomConnected(count, count / 2, random);
        for (const LayoutType type : {LayoutType::STATIC_GEM_LAYOUT, LayoutType::ANIMATED_FORCEDIRECTED_LAYOUT}) {
            // Seeded again for each type, so that both layouts start from the same places and
            // sizes.
            std::mt19937 places(round);
            const auto graph = scatteredGraph(count, links, places);
            StepQueue steps;
            const auto layout =
                layoutOf(type, *graph, {}, {.startTimer = steps.startTimer(), .random = seededRandom(round)});
            layout->run();
            for (int step = 0; step < 20'000 && steps.runRound();)
                ++step;
            EXPECT_EQ(steps.pending(), 0u);
            EXPECT_EQ(countOverlaps(*graph), 0) << "round " << round << ", layout " << int(type);
        }
    }
}

// Cells are found by dividing coordinates, which from outside can be anything finite.
TEST(ForceLayouts, BoxesFarOutAreStillPushedApart)
{
    const auto graph = graphOf(5, {});
    // A double cannot hold the 1 added to 1e300, so the first two nodes lie on one spot, just like
    // the two at -1e18. Divided by a cell size, such values exceed the range of the integer types.
    const double far[] = {1e300, 1e300 + 1, -1e18, -1e18, 3};
    for (int i = 0; i < 5; ++i)
        graph->nodes()[i]->setCenter({far[i], far[i]});
    std::vector<Node*> nodes;
    for (const auto& node : graph->nodes())
        nodes.push_back(node);
    separateBoxes(nodes, 5);
    EXPECT_EQ(countOverlaps(*graph), 0);
    EXPECT_EQ(graph->nodes()[4]->center(), (Point{3, 3})) << "a box alone stays where it was";

    const std::vector<Point> points = {{1e20, 0}, {-1e20, 1e20}, {0, 0}, {1, 0}};
    CellField field;
    field.build(points, 1);
    // Asked at the origin, the point at 1 on the right gives a push of about -1 in x, while the
    // two at 1e20 add next to nothing.
    const Point push = field.at(2, points[2], points);
    EXPECT_TRUE(std::isfinite(push.x) && std::isfinite(push.y));
    EXPECT_LT(push.x, 0) << "the near point pushes the point away";
}

// Large graphs take their repulsion from a tree of cells, which must stay close to the sum over all charges.
TEST(ChargeField, IsCloseToTheSumOverAllCharges)
{
    std::mt19937 random(5);
    for (const int count : {1, 9, 200, 3000}) {
        Path points;
        std::vector<double> charges;
        for (int i = 0; i < count; ++i) {
            // Clumps and stragglers, some on one spot.
            const double spread = i % 3 ? 50 : 2000;
            points.push_back({1.0 * (random() % 1000) * spread / 1000, 1.0 * (random() % 1000) * spread / 1000});
            charges.push_back(1.0 + random() % 20);
        }
        // A copy of the first point puts two charges on one spot; between them there is no
        // direction, so they add nothing to the exact sum.
        points.push_back(points.front());
        charges.push_back(3);
        ChargeField field;
        field.build(points, charges);
        for (std::size_t i = 0; i < points.size(); i += 7) {
            Point exact;
            double scale = 0;
            for (std::size_t j = 0; j < points.size(); ++j) {
                const Point offset = points[i] - points[j];
                // The squared distance never counts as less than 25, the same value that is passed
                // to the field below. A charge of 10 at distance 1 thus pushes with 10 / 25 = 0.4
                // instead of 10.
                const double squared = std::max(offset.x * offset.x + offset.y * offset.y, 25.0);
                if (offset.x != 0 || offset.y != 0) {
                    exact += offset * (charges[j] / squared);
                    scale += charges[j] / std::sqrt(squared);
                }
            }
            const Point approximate = field.at(points[i], 25, points);
            // The error is measured against the sum of the strengths without direction, since
            // opposite pushes can cancel and leave an exact sum near zero. With a count of 1 both
            // points share a spot and scale is 0, so the strict comparison needs the 1e-12.
            EXPECT_LT((approximate - exact).length(), 0.05 * scale + 1e-12) << count << " charges, at " << i;
        }
    }
}

// The static organic layout takes its repulsion from grids of cells, which must stay close to the sum over all
// points: in a crowd and among stragglers, for two on one spot, and for points that have moved since the grids were
// made.
TEST(CellField, IsCloseToTheSumOverAllPoints)
{
    std::mt19937 random(7);
    for (const int count : {2, 9, 200, 3000, 20000}) {
        Path points;
        for (int i = 0; i < count; ++i) {
            // The spread grows with the root of the count, which keeps the crowd about equally
            // dense: two thirds of 200 points fall in a square of side 283, of 20000 in one of
            // side 2828.
            const double spread = (i % 3 ? 2 : 60) * std::sqrt(count) * 10;
            points.push_back({1.0 * (random() % 1000) * spread / 1000, 1.0 * (random() % 1000) * spread / 1000});
        }
        points.push_back(points.front());
        CellField field;
        field.build(points, 45);
        // Moves the points by up to 10 each way after the build. The first and the last are left
        // out, so that the pair on one spot stays together.
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            points[i] += Point{1.0 * (random() % 21) - 10, 1.0 * (random() % 21) - 10};
        double worst = 0;
        // The stride limits the quadratic work: 20001 points give a step of 67 and so 299 samples,
        // while fewer than 300 points are all checked.
        for (std::size_t i = 0; i < points.size(); i += 1 + points.size() / 300) {
            Point exact;
            double scale = 0;
            for (std::size_t j = 0; j < points.size(); ++j) {
                const Point offset = points[i] - points[j];
                const double squared = offset.x * offset.x + offset.y * offset.y;
                if (j != i && squared > 0) {
                    exact += offset / squared;
                    scale += 1 / std::sqrt(squared);
                }
            }
            const Point approximate = field.at(static_cast<int>(i), points[i], points);
            worst = std::max(worst, (approximate - exact).length() / scale);
        }
        EXPECT_LT(worst, 0.15) << count << " points";
    }
}

} // namespace dravlo::diagram::layouts
