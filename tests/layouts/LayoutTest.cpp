/*
 * Runs the layouts from the factory, and the packer that arranges connected sets, and holds the
 * results against exact coordinates or rules such as gaps and finite centres. A test builds a
 * graph, obtains a layout from layoutOf, the factory or the class itself, runs it and reads
 * centres or paths back from the graph, because that is where a run leaves its result. Where a
 * test runs twice on one graph, the second run starts from the places the first one left. The
 * parameter tests go through whole parameter lists and compare them before and after a change.
 */
#include "layouts/Graphs.h"
#include "layouts/algorithms/SingleCycleCircularLayout.h"
#include "layouts/utils/StepQueue.h"

#include <pthread.h>

#include <cmath>
#include <functional>

namespace dravlo::diagram::layouts {

using enum LayoutType;

namespace {

constexpr std::array PACKING_LAYOUTS{CIRCULAR_LAYOUT, HIERARCHICAL_LAYOUT, RADIAL_LAYOUT,     BALLOON_LAYOUT,
                                     SUGIYAMA_LAYOUT, STATIC_GEM_LAYOUT,   ORTHOGONAL_LAYOUT, MINDMAP_LAYOUT};

// Created in the order C, A, B but standing as A, B, C from left to right, so a result shows which
// of the two orders was followed. The numbers are centres and sizes: together the boxes span 0 to
// 480 across and 0 to 140 down, with the middle at (240, 70).
std::shared_ptr<Graph> threeBoxes()
{
    auto graph = Graph::create();
    Node::create(graph.get(), "C", 440, 120, 80, 40);
    Node::create(graph.get(), "A", 50, 20, 100, 40);
    Node::create(graph.get(), "B", 225, 10, 50, 20);
    return graph;
}

// Reads node centres only, not edge paths. A single NaN or infinity fails it, and a graph without
// nodes passes.
bool isFinite(const Graph& graph)
{
    const Path points = centers(graph);
    return std::all_of(points.begin(), points.end(), [](Point p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

} // namespace

TEST(Packer, PlacesARowAroundWhereTheSetsWere)
{
    const auto graph = threeBoxes();
    graph->packingManager().run();
    // The boxes stand 5 apart in a row centred as if 245 wide: 100 + 50 + 80 and a gap of 5 for
    // each box. A's left edge is thus 240 - 122.5 = 117.5. The row itself ends at 357.5, so its
    // middle is 237.5, and the next run, which starts from there, lands 2.5 further left.
    EXPECT_THAT(centers(*graph), isPath({{317.5, 70}, {167.5, 70}, {247.5, 70}}));
    graph->packingManager().run();
    EXPECT_THAT(centers(*graph), isPath({{315, 70}, {165, 70}, {245, 70}}));
}

TEST(Packer, AStackKeepsTheSortKeyUntilTheSortPolicyIsSetAgain)
{
    const auto graph = threeBoxes();
    Packer& packer = graph->packingManager();
    packer.setPackingPolicy(PackingPolicy::VERTICAL_PACKING);
    packer.setRefrenceAxis(Point{7, 0});
    packer.run();
    // The axis gives x = 7 and the stack begins 5 below y = 0: A fills 5 to 45, B 50 to 70, C 75
    // to 115. The order is still that of the row. Only after the sort policy is set do the boxes
    // go by size, A, C, B.
    EXPECT_THAT(centers(*graph), isPath({{7, 95}, {7, 25}, {7, 60}}));
    packer.setSortPolicy(PackingSortPolicy::PACKING_SORT_BY_DIMENSIONS);
    packer.run();
    EXPECT_THAT(centers(*graph), isPath({{7, 70}, {7, 25}, {7, 105}}));
}

TEST(Layout, TheFactoryKnowsNineCodesAndEightNames)
{
    const auto graph = Graph::create();
    // Going well past 8 shows that an unknown code yields null and not some default layout. The
    // known ones must also run on an empty graph.
    for (std::uint32_t code = 0; code < 100; ++code) {
        const auto layout = Constants::getLayoutByIndex(LayoutType(code), *graph, {});
        ASSERT_EQ(layout != nullptr, code <= 8);
        EXPECT_TRUE(!layout || (layout->layoutType() == LayoutType(code) && layout->run()));
    }
    EXPECT_EQ(Constants::getLayoutsMap("Orthogonal"), ORTHOGONAL_LAYOUT);
    EXPECT_EQ(Constants::getLayoutsMap(""), CIRCULAR_LAYOUT);
}

TEST(Layout, EveryParameterReadsBackAndLeavesTheOthersAlone)
{
    for (std::uint32_t code = 0; code <= 8; ++code) {
        const auto graph = Graph::create();
        const auto layout = layoutOf(LayoutType(code), *graph);
        ParameterList params = layout->params();
        for (Parameter& parameter : params) {
            // A number goes to one below its maximum, any other kind flips between 0 and 1. The
            // reference writes into params, so changes add up, and each comparison covers the new
            // value as well as the earlier ones.
            parameter.value = parameter.kind == Parameter::Kind::Number ? parameter.maximum - 1 : 1 - parameter.value;
            layout->setParams(params);
            EXPECT_EQ(layout->params(), params) << code << " " << parameter.label;
        }
    }
}

TEST(Layout, ARefusedParameterListChangesNothing)
{
    // Messages are matched letter for letter, so the texts here must be spelled exactly as they
    // are thrown.
    const std::vector<std::tuple<LayoutType, std::string, double, std::string>> cases{
        {CIRCULAR_LAYOUT, "Minimum circle radius", 250, "Minimal Radius out of bounds"},
        {CIRCULAR_LAYOUT, "Minimal nodes spacing", NAN, "Nodes Spacing out of bounds"},
        {CIRCULAR_LAYOUT, "Wedge Angle", 179, "Angle Bounds out of bounds"},
        {CIRCULAR_LAYOUT, "Overlap avoidness method", 2, "Inavalid overlapping avoid method"},
        {HIERARCHICAL_LAYOUT, "Link drawing type", 5, "Invalid edge drawing policy"},
        {RADIAL_LAYOUT, "Angular sector(.°)", 361, "Angle Bounds out of bounds"},
        {RADIAL_LAYOUT, "Root node selection policy", 3, "Invalid selection policy"},
        {BALLOON_LAYOUT, "Child angular sector (.°)", 0, "Child angular sector out of bounds"},
        {BALLOON_LAYOUT, "Root angular sector (.°)", 0, "Root angular sector out of bounds"},
        {MINDMAP_LAYOUT, "Link drawing type", -1, "Invalid edge drawing policy"},
        {SUGIYAMA_LAYOUT, "Edge type", 3, "Invalid Curve Edge"},
    };
    for (const auto& [type, label, value, message] : cases) {
        const auto graph = Graph::create();
        const auto layout = layoutOf(type, *graph);
        const ParameterList before = layout->params();
        // The packing spacing of 9 is acceptable by itself. It travels with the refused value to
        // show that a list is taken as a whole or not at all.
        const Settings settings{{label, value}, {"Packing Spacing", 9}};
        EXPECT_THAT([&] { applySettings(*layout, settings); }, refusesWith(message));
        EXPECT_EQ(layout->params(), before) << label;
    }
}

TEST(Layout, TellsItsListenerOfAcceptedChangesOnceAskedTo)
{
    const auto graph = Graph::create();
    SingleCycleCircularLayout layout(*graph);
    int events = 0;
    layout.setListener([&](const LayoutEvent& event) { events += event.layoutType == CIRCULAR_LAYOUT; });
    // Raises no event, as it comes before setNoEvent(false). The spacing of 201 is refused and
    // raises none either, which leaves the packing spacing as the one change counted.
    layout.setNodesSpacing(1);
    layout.setNoEvent(false);
    EXPECT_THROW(layout.setNodesSpacing(201), LayoutError);
    applySettings(layout, {{"Packing Spacing", 7.8}});
    EXPECT_EQ(events, 1);
    EXPECT_EQ(layout.nodesSpacing(), 1);
    // The fraction of 7.8 is dropped, not rounded.
    EXPECT_EQ(layout.packingSpacing(), 7);
}

TEST(Layout, MovesNothingWhenOneSetIsRefusedOrLayoutIsPrevented)
{
    const auto graph = graphOf(5, {{0, 1}, {2, 3}, {3, 4}, {4, 2}});
    // Nodes 2, 3 and 4 form a cycle, which this layout refuses. The pair 0 and 1 would do as a
    // tree, yet it must stay at the origin too.
    EXPECT_FALSE(layoutOf(HIERARCHICAL_LAYOUT, *graph)->run());
    graph->setPreventLayout(true);
    // Being prevented does not count as failure: run returns true and moves nothing.
    EXPECT_TRUE(layoutOf(CIRCULAR_LAYOUT, *graph)->run());
    EXPECT_THAT(centers(*graph), testing::Each(Point{}));
}

TEST(Layout, KeepsMarginsAtTheTopLevelAndCentresInsideAGroup)
{
    const auto graph = graphOf(1, {}, {100, 40});
    SingleCycleCircularLayout(*graph).run();
    // The box of 100 x 40 ends up with its left and top edges at 40.
    EXPECT_THAT(centers(*graph), isPath({{90, 60}}));

    graph->nodes()[0]->setCenter({30, 50});
    // Centred at x = 30 the box begins at -20, so it is moved until its left edge is at 50. Its
    // top edge is at 30 already, and y stays as it was.
    SingleCycleCircularLayout(*graph, {.noNegativeCoordinates = true, .disableCenterAfterLayout = true}).run();
    EXPECT_THAT(centers(*graph), isPath({{100, 50}}));

    const auto group = Graph::create(graph.get(), "", 900, 900, 200, 60);
    Node::create(group.get(), "", 0, 0, 190, 50);
    SingleCycleCircularLayout(*group).run();
    EXPECT_THAT(centers(*group), isPath({{100, 30}}));
}

TEST(Layout, SetsWithNestedGroupsArePackedApartInTheirOrder)
{
    std::mt19937 random(1);
    for (const LayoutType type : PACKING_LAYOUTS) {
        for (const double policy : {0, 1}) {
            // Nodes 0 to 3, node 4 and the pair 7 and 8 make three sets. The fourth is 5 and 6
            // with the group, joined by the edge created below.
            const auto graph = scatteredGraph(9, {{0, 1}, {0, 2}, {0, 3}, {5, 6}, {7, 8}}, random);
            const auto group = Graph::create(graph.get(), "", 300, 300, 120, 80);
            const auto inner = Graph::create(group.get(), "", 40, 30, 60, 40);
            const auto member = Node::create(inner.get(), "", 10, 10, 10, 10);
            const auto edge = Edge::create(*graph, "", *graph->nodes()[6], *group, EdgeType::FREE_POLYLINE_EDGE,
                                           nullptr, member.get());
            ASSERT_TRUE(layoutOf(type, *graph, {{"Packing Policy", policy}, {"Packing Spacing", 12}},
                                 {.random = seededRandom(1)})
                            ->run());

            const auto& sets = graph->connectedSets();
            ASSERT_EQ(sets.size(), 4);
            for (std::size_t i = 1; i < sets.size(); ++i) {
                const Box before = sets[i - 1]->contentBox();
                const Box box = sets[i]->contentBox();
                // Policy 1 makes a row, so gaps are measured from left to right; policy 0 makes a
                // stack, measured downwards.
                EXPECT_NEAR(policy ? box.left - before.right : box.top - before.bottom, 12, 1e-9) << int(type);
            }
            if (type != SUGIYAMA_LAYOUT && type != ORTHOGONAL_LAYOUT) {
                EXPECT_EQ(sets[2]->uid(), "2");
                // The edge ends at the group but names a member two levels down, so its path must
                // reach that member's place in the outer graph's coordinates.
                EXPECT_THAT(edge->path(), isPath({edge->source()->center(), *graph->getNodePosition(*member)}))
                    << int(type);
            }
        }
    }
}

TEST(Layout, NodesWithoutSizeAndLoopsGiveFiniteDrawings)
{
    for (std::uint32_t code = 0; code <= 8; ++code) {
        const auto type = LayoutType(code);
        Links links{{0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}};
        // The two tree layouts get no loop, since a loop is a cycle.
        if (type != HIERARCHICAL_LAYOUT && type != MINDMAP_LAYOUT)
            links.push_back({2, 2});
        const auto graph = graphOf(6, links, {0, 0});
        // Declared before the layout and so destroyed after it, because the layout is given a
        // timer that belongs to this queue.
        StepQueue steps;
        const auto layout = layoutOf(type, *graph, {}, {.startTimer = steps.startTimer()});
        ParameterList params = layout->params();
        for (Parameter& parameter : params)
            parameter.value = parameter.minimum;
        layout->setParams(params);

        ASSERT_TRUE(layout->run());
        EXPECT_TRUE(isFinite(*graph)) << code;
        EXPECT_GE(graph->edges().back()->path().size(), 2) << code;
    }
}

TEST(Layout, LongChainsNeedNoDeepStack)
{
    // A stack this small would not hold a walk that recursed once a node.
    const auto onSmallStack = [](std::function<void()> work) {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, 256 << 10);
        pthread_t thread;
        const auto body = [](void* argument) -> void* {
            (*static_cast<std::function<void()>*>(argument))();
            return nullptr;
        };
        // A failed assertion leaves only this lambda. The flags ran and finite then stay false,
        // and the check in the loop below reports it. The thread reads work through a pointer, so
        // it must be joined before this call returns.
        ASSERT_EQ(pthread_create(&thread, &attributes, body, &work), 0);
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attributes);
    };
    for (const LayoutType type : {CIRCULAR_LAYOUT, HIERARCHICAL_LAYOUT, RADIAL_LAYOUT, BALLOON_LAYOUT, MINDMAP_LAYOUT,
                                  SUGIYAMA_LAYOUT, ORTHOGONAL_LAYOUT}) {
        // The stack of 262,144 bytes leaves about 13 bytes a node for 20,000 nodes and 52 for
        // 5,000, too little for a call frame each.
        const int count = type == ORTHOGONAL_LAYOUT ? 5'000 : 20'000;
        bool ran = false;
        bool finite = false;
        onSmallStack([&] {
            const auto graph = graphOf(count, chain(count));
            ran = layoutOf(type, *graph)->run();
            finite = isFinite(*graph);
        });
        EXPECT_TRUE(ran && finite) << int(type);
    }
}

TEST(CircularLayout, TheRadiusIsTheLeastThatKeepsNeighboursApart)
{
    // The columns are node count, settings, radius and angle between neighbours. With 30 and 120
    // degrees, nodes 0 and 1 are 45 apart in x, the width of 40 plus 5. In the second case the
    // diameter is 55, the diagonal of 50 plus 5. A wedge of 270 is open, so five nodes share four
    // gaps of 67.5, whereas a full circle has as many gaps as nodes.
    const std::vector<std::tuple<int, Settings, double, double>> cases{
        // The pair rule gives 45 / sqrt(3), at which the boxes of 40 x 30 would come closer than 5 on both axes.
        {3, {}, 30, 120},
        {2, {{"Overlap avoidness method", 1}}, 27.5, 180},
        {5, {{"Wedge Angle", 270}, {"Minimum circle radius", 200}}, 200, 67.5},
    };
    for (const auto& [count, settings, radius, step] : cases) {
        const auto graph = graphOf(count, chain(count), {40, 30});
        const auto layout = layoutOf(CIRCULAR_LAYOUT, *graph, settings);
        // Keeps the circle's centre at the origin, where the expected points are computed.
        layout->setDisableCenterAfterLayout(true);
        layout->run();
        Path expected;
        for (int i = 0; i < count; ++i)
            expected.push_back(Geometry::polar(radius, Geometry::degToRad(i * step)));
        EXPECT_THAT(centers(*graph), isPath(expected));
        EXPECT_DOUBLE_EQ(graph->nodes()[1]->angle(), step);
    }
}

} // namespace dravlo::diagram::layouts
