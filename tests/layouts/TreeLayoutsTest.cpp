/*
 * Runs the tree layouts on graphs small enough to work out by hand and compares node centres and
 * link paths with the expected points. A test builds its graph, runs a layout made by layoutOf or
 * set up as an object, and reads the positions back from the same graph, so a second run starts
 * from what the first one left.
 */
#include "layouts/Graphs.h"
#include "layouts/algorithms/HierarchicalLayout.h"
#include "layouts/algorithms/RadialLayout.h"

namespace dravlo::diagram::layouts {

using enum LayoutType;

namespace {

Point at(double radius, double degrees)
{
    return Geometry::polar(radius, Geometry::degToRad(degrees));
}

Path pathFromRoot(const Graph& graph, int edge)
{
    Path path = graph.edges()[edge]->path();
    for (Point& point : path)
        point -= graph.nodes()[0]->center();
    return path;
}

} // namespace

TEST(TreeLayout, FollowingDirectionsNeedsATreeWithOneSource)
{
    EXPECT_FALSE(layoutOf(MINDMAP_LAYOUT, *graphOf(3, {{0, 1}, {1, 2}, {0, 2}}))->testGraph());
    // Nodes 0 and 2 both lack an incoming link, so no single root can be picked. graphIsATree
    // still accepts the graph, since it does not look at the direction of the links.
    const auto twoSources = graphOf(3, {{0, 1}, {2, 1}});
    EXPECT_THAT([&] { layoutOf(HIERARCHICAL_LAYOUT, *twoSources)->run(); },
                refusesWith("The graph must be tree structered to enable automatic root node selection"));
    EXPECT_TRUE(TreeLayout::graphIsATree(*twoSources));
    EXPECT_FALSE(TreeLayout::graphIsATree(*graphOf(3, {{0, 1}, {1, 0}})));
}

TEST(TreeLayout, AChosenRootCountsForOneRun)
{
    const auto graph = graphOf(3, chain(3));
    HierarchicalLayout layout(*graph, {.disableCenterAfterLayout = true});
    layout.run();
    layout.setRootNode(graph->nodes()[1]);
    layout.run();
    // Boxes are 20 high and 5 apart, which gives steps of 25. Links are followed downwards from
    // node 1, so node 0 is not reached and keeps (0, 10) from the run before.
    EXPECT_THAT(centers(*graph), isPath({{0, 10}, {0, 10}, {0, 35}}));
    layout.run();
    EXPECT_THAT(centers(*graph), isPath({{0, 10}, {0, 35}, {0, 60}}));

    layout.setRootSelectionPolicy(TreeLayout::RootSelection::MANUAL_SELECTION);
    layout.setRootNode(graph->nodes()[2]);
    layout.run();
    EXPECT_THAT(centers(*graph), isPath({{0, 60}, {0, 35}, {0, 10}}));
}

TEST(HierarchicalLayout, CentresTheParentInEveryOrientation)
{
    const std::vector<Path> expected{
        {{0, 0}, {-25, 15}, {0, 15}, {25, 15}},
        {{0, 0}, {-25, -15}, {0, -15}, {25, -15}},
        {{0, 0}, {25, -15}, {25, 0}, {25, 15}},
        {{0, 0}, {-25, -15}, {-25, 0}, {-25, 15}},
    };
    // Children 10, 30 and 10 wide have their centres 5 + 5 + 15 = 25 apart. Turned sideways, the
    // layer is as deep as its widest box, which gives the same 25 between layers, and the children
    // stand 15 apart.
    const auto graph = graphOf({{10, 10}, {10, 10}, {30, 10}, {10, 10}}, {{0, 1}, {0, 2}, {0, 3}});
    for (int orientation = 0; orientation < 4; ++orientation) {
        layoutOf(HIERARCHICAL_LAYOUT, *graph, {{"Orientation", orientation}})->run();
        EXPECT_THAT(offsets(*graph), isPath(expected[orientation]));
    }
    EXPECT_EQ(graph->nodes()[1]->angle(), 180);
    EXPECT_THAT(
        [&] {
            layoutOf(HIERARCHICAL_LAYOUT, *graph, {{"Orientation", 4}})->run();
        },
        refusesWith("Invalid orientation"));
}

TEST(HierarchicalLayout, SpreadsSmallSubtreesEvenlyBetweenLargeOnes)
{
    const auto graph = graphOf({{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {85, 10}, {85, 10}},
                               {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {4, 6}});
    // The two leaves of width 85 need 90 between their centres, which puts their parents at -45
    // and 45. Nodes 2 and 3 split that gap into three steps of 30 instead of crowding against node
    // 1.
    layoutOf(HIERARCHICAL_LAYOUT, *graph)->run();
    EXPECT_THAT(offsets(*graph), isPath({{0, 0}, {-45, 15}, {-15, 15}, {15, 15}, {45, 15}, {-45, 30}, {45, 30}}));
}

TEST(HierarchicalLayout, BendsTreeEdgesWhicheverWayTheyPoint)
{
    const auto graph = graphOf(4, {{0, 1}, {2, 0}, {1, 2}, {0, 3}});
    HierarchicalLayout layout(*graph);
    layout.setRootSelectionPolicy(TreeLayout::RootSelection::MOST_WEIGHTED_ROOT_SELECTION);
    layout.setEdgeDrawing(EdgeType::FREE_CURVE_EDGE);
    layout.run();
    EXPECT_THAT(pathFromRoot(*graph, 0), isPath({{0, 0}, {-25, 25}}));
    EXPECT_THAT(pathFromRoot(*graph, 1), isPath({{0, 25}, {0, 12.5}, {0, 0}}));

    layout.setEdgeDrawing(EdgeType::ORTHOGONAL_POLYLINE_EDGE);
    layout.run();
    EXPECT_THAT(pathFromRoot(*graph, 0), isPath({{0, 0}, {0, 12.5}, {-25, 12.5}, {-25, 25}}));
    EXPECT_THAT(pathFromRoot(*graph, 2), isPath({{-25, 25}, {0, 25}}));
    EXPECT_EQ(graph->edges()[2]->type(), EdgeType::ORTHOGONAL_POLYLINE_EDGE);
}

TEST(HierarchicalLayout, RandomTreesHaveNoOverlapAndNoCrossing)
{
    std::mt19937 random(1);
    for (int round = 0; round < 60; ++round) {
        const auto graph = scatteredGraph(50, randomTree(50, random), random);
        // 4 and 5 have no common factor, so 60 rounds go through all 20 pairs of orientation and
        // drawing type three times.
        layoutOf(HIERARCHICAL_LAYOUT, *graph, {{"Orientation", round % 4}, {"Link drawing type", round % 5}})->run();
        EXPECT_EQ(countOverlaps(*graph), 0) << round;
        EXPECT_EQ(countCrossings(*graph), 0) << round;
    }
}

TEST(RadialLayout, ChildrenKeepTheirCyclicOrder)
{
    const auto graph = graphOf(4, {{0, 1}, {2, 0}, {0, 3}});
    graph->nodes()[1]->setCenter(at(9, 100));
    graph->nodes()[2]->setCenter(at(9, 350));
    graph->nodes()[3]->setCenter(at(9, 10));
    layoutOf(RADIAL_LAYOUT, *graph)->run();
    // The ring keeps the circles around the boxes 5 apart.
    const double ring = 20 * std::numbers::sqrt2 + 5;
    // By starting angle the order is node 3 at 10, node 1 at 100, node 2 at 350. A third of the
    // circle each puts them at 60, 180 and 300.
    EXPECT_THAT(offsets(*graph), isPath({{0, 0}, at(ring, 180), at(ring, 300), at(ring, 60)}));
}

TEST(RadialLayout, SubtreesShareTheSectorByTheirLeaves)
{
    const auto graph = graphOf(6, {{0, 1}, {0, 2}, {2, 3}, {2, 4}, {2, 5}});
    layoutOf(RADIAL_LAYOUT, *graph,
             {{"Root node selection policy", 2}, {"Minimal concentric rings radius", 50}, {"Link drawing type", 3}})
        ->run();
    // Four leaves get 90 degrees each. Node 1 takes 0 to 90 and lies at 45; node 2 takes the other
    // 270 and lies at 225, amid its children.
    EXPECT_THAT(offsets(*graph), isPath({{0, 0}, at(50, 45), at(50, 225), at(100, 135), at(100, 225), at(100, 315)}));
    EXPECT_THAT(pathFromRoot(*graph, 0), isPath({{0, 0}, at(50, 45)}));
    EXPECT_THAT(pathFromRoot(*graph, 2), isPath({at(50, 225), at(75, 225), at(75, 135), at(100, 135)}));
}

TEST(RadialLayout, ASectorWithoutWidthPutsAllOnOneRay)
{
    const auto graph = graphOf(3, {{0, 1}, {0, 2}});
    RadialLayout layout(*graph);
    layout.setAngle1(180);
    layout.setAngle2(180);
    layout.run();
    const double ring = 20 * std::numbers::sqrt2 + 5;
    EXPECT_THAT(centers(*graph), isPath({{0, 0}, {-ring, 0}, {-ring, 0}}));
}

TEST(BalloonLayout, ChildrenShareTheCircleByTheirSize)
{
    struct Case {
        std::vector<Point> sizes;
        Settings settings;
        Path expected;
    };
    // A balloon holds the circles around its boxes, and keeps the spacing from its parent's circle.
    const Point small{20, 20};
    const double near = 20 * std::numbers::sqrt2 + 5;
    const double far = 10 * std::numbers::sqrt2 + 5 + 40 * std::numbers::sqrt2;
    // Sectors are dealt out from 180 degrees on. Sized by content, the large leaf gets 180 and the
    // small ones 90 each, so the middles are 270, 45 and 135; dealt evenly, 120 each gives 240, 0
    // and 120. The largest leaf sets the distance for the whole circle.
    const std::vector<Case> cases{
        {{small, small}, {}, {{0, 0}, {near, 0}}},
        {{small, small, small}, {}, {{0, 0}, {0, -near}, {0, near}}},
        {{small, small, small}, {{"Root angular sector (.°)", 180}}, {{0, 0}, at(near, 225), at(near, 315)}},
        {{small, {80, 80}, small, small}, {}, {{0, 0}, at(far, 270), at(far, 45), at(far, 135)}},
        {{small, {80, 80}, small, small},
         {{"Even angle distribution", 1}},
         {{0, 0}, at(far, 240), at(far, 0), at(far, 120)}},
    };
    for (const Case& row : cases) {
        Links star;
        for (int leaf = 1; leaf < std::ssize(row.sizes); ++leaf)
            star.emplace_back(0, leaf);
        const auto graph = graphOf(row.sizes, star);
        layoutOf(BALLOON_LAYOUT, *graph, row.settings)->run();
        EXPECT_THAT(offsets(*graph), isPath(row.expected));
    }
}

TEST(MindMapLayout, AlternatesSidesAndBendsTheRootsStack)
{
    const auto graph = graphOf(5, {{0, 1}, {0, 2}, {0, 3}, {2, 4}});
    const double bent = 40 + 20.0 / 3;
    layoutOf(MINDMAP_LAYOUT, *graph, {{"Link drawing type", 3}})->run();
    // Children go right, left, right. The pair on the right is pulled in from 60 to 40 + 20 / 3,
    // while node 2, alone on its side, keeps 60.
    EXPECT_THAT(offsets(*graph), isPath({{0, 0}, {bent, -20}, {-60, 0}, {bent, 20}, {-100, 0}}));
    EXPECT_THAT(pathFromRoot(*graph, 0), isPath({{0, 0}, {20, 0}, {20, -20}, {bent, -20}}));
    EXPECT_EQ(graph->nodes()[4]->orientation(), int(Orientation::ORIENTATION_RIGHT_LEFT));

    graph->nodes()[1]->setExtraData({{"orientation", "left"}});
    layoutOf(MINDMAP_LAYOUT, *graph, {{"Orientation", 1}, {"Curve all levels", 1}})->run();
    // Node 1 now asks for the left side, so nodes 1 and 2 make the bent pair and node 3 stands
    // alone. Curving all levels also moves node 4 from 40 to 60 beyond its parent.
    EXPECT_THAT(offsets(*graph), isPath({{0, 0}, {20, -bent}, {-20, -bent}, {0, 60}, {-20, -bent - 60}}));
}

} // namespace dravlo::diagram::layouts
