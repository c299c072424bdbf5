#include "layouts/Graphs.h"
#include "layouts/IGraphProxy.h"
#include "layouts/algorithms/forcedirected/AnimatedForceDirectedLayout.h"
#include "layouts/utils/StepQueue.h"

namespace dravlo::diagram::layouts {

namespace {

double distance(const Graph& graph, int a, int b)
{
    return graph.nodes()[a]->getRelativeCoordinates(*graph.nodes()[b]).length();
}

/// Two connected sets, the first of three nodes, shown on a drawing that only counts.
struct AnimatedLayout : testing::Test, IGraphProxy {
    void updateRendererFromGraph(GraphItem*, bool, bool) override
    {
        ++shown;
        if (whenShown)
            std::exchange(whenShown, {})();
    }

    void settle()
    {
        for (int round = 0; round < 5'000 && steps.runRound();)
            ++round;
        ASSERT_FALSE(layout->isRunning());
    }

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
    layout.run();
    // The spring's 0.02 d (d - 5) / 40 meets the charges' 2 * 0.05 * 10 * 10 / d at about 29.
    EXPECT_NEAR(distance(*graph, 0, 1), 29, 2);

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
    layout.setMotionLimit(0);
    EXPECT_TRUE(layout.run());
    EXPECT_NEAR(graph->connectedSets()[1]->contentBox().left - graph->connectedSets()[0]->contentBox().right, 5, 1e-9);
}

TEST(StaticGEMLayout, StretchesAChainAndRepeatsFromASeed)
{
    const auto drawn = [](std::uint64_t seed) {
        auto graph = graphOf(8, chain(8));
        layoutOf(LayoutType::STATIC_GEM_LAYOUT, *graph, {}, {.random = seededRandom(seed)})->run();
        return graph;
    };
    const auto graph = drawn(1);
    EXPECT_EQ(countOverlaps(*graph), 0);
    EXPECT_GT(distance(*graph, 0, 7), 4 * distance(*graph, 3, 4));
    EXPECT_EQ(centers(*drawn(1)), centers(*graph));
    EXPECT_NE(centers(*drawn(2)), centers(*graph));
}

TEST_F(AnimatedLayout, ShowsEveryStepUntilItRests)
{
    layout->run();
    EXPECT_EQ(shown, 8);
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
    for (int move = 0; move < 10; ++move) {
        dragged->setCenter({-900, -900});
        layout->doDrag();
    }
    EXPECT_EQ(steps.pending(), 2);
    settle();
    EXPECT_EQ(dragged->center(), (Point{-900, -900}));
    EXPECT_LT(graph->nodes()[2]->x(), 0);

    layout->setLockNodeAfterDrag(true);
    layout->finishDrag();
    settle();
    EXPECT_EQ(dragged->center(), (Point{-900, -900}));

    layout->setLockNodeAfterDrag(false);
    layout->finishDrag();
    EXPECT_GE(dragged->box().left, 50);
}

TEST_F(AnimatedLayout, AStopReachesTheSets)
{
    layout->run();
    layout->setStopComputation(true);
    steps.runRound();
    EXPECT_EQ(shown, 8);
    EXPECT_FALSE(layout->isRunning());
}

TEST_F(AnimatedLayout, EndsWhenTheGraphChangesOrEitherGoes)
{
    layout->run();
    whenShown = [this] { graph->removeNode(graph->nodes()[1]); };
    steps.runRound();
    EXPECT_EQ(steps.pending(), 0);

    layout->run();
    EXPECT_EQ(steps.pending(), 3);
    layout.reset();
    EXPECT_EQ(steps.pending(), 0);

    graph->setLayout(
        layoutOf(LayoutType::ANIMATED_FORCEDIRECTED_LAYOUT, *graph, {}, {.startTimer = steps.startTimer()}));
    graph->layout()->asProgressive()->setProxy(this);
    whenShown = [this] { graph.reset(); };
    graph->layout()->run();
    EXPECT_EQ(steps.pending(), 0);
}

} // namespace dravlo::diagram::layouts
