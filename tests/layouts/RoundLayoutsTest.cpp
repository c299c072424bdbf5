#include "layouts/Graphs.h"

#include <numeric>

namespace dravlo::diagram::layouts {

namespace {

/// How many times the area of its boxes the drawing's box covers.
double areaRatio(const Graph& graph)
{
    const Box box = graph.contentBox();
    double boxes = 0;
    for (const Node* node : graph.nodes())
        boxes += node->width() * node->height();
    return box.width() * box.height() / boxes;
}

Links star(int leaves)
{
    Links links;
    for (int leaf = 1; leaf <= leaves; ++leaf)
        links.emplace_back(0, leaf);
    return links;
}

/// A root, its switches and their hosts, as on a network dashboard.
Links network(int switches, int hosts)
{
    Links links = star(switches);
    for (int s = 1; s <= switches; ++s) {
        for (int host = 0; host < hosts; ++host)
            links.emplace_back(s, switches + 1 + (s - 1) * hosts + host);
    }
    return links;
}

/// A spine of nodes, each with hosts of its own.
Links caterpillar(int spine, int hosts)
{
    Links links = chain(spine);
    for (int node = 0; node < spine; ++node) {
        for (int host = 0; host < hosts; ++host)
            links.emplace_back(node, spine + node * hosts + host);
    }
    return links;
}

constexpr LayoutType ROUND_LAYOUTS[] = {LayoutType::CIRCULAR_LAYOUT, LayoutType::RADIAL_LAYOUT,
                                        LayoutType::BALLOON_LAYOUT};

} // namespace

// A box measured by half its larger side does not fit in that circle when it stands at an angle, and rings that keep
// only the sizes apart let a child touch its parent.
TEST(RoundLayouts, KeepBoxesApartAtTheirDefaults)
{
    struct Shape {
        const char* name;
        std::vector<Point> sizes;
        Links links;
    };
    const Point square{40, 40};
    const std::vector<Shape> shapes{
        {"square pair", {square, square}, chain(2)},
        {"square star", std::vector(9, square), star(8)},
        {"square chain", std::vector(12, square), chain(12)},
        {"wide and tall", {{100, 20}, {20, 60}, {100, 20}, {20, 60}, {40, 40}}, chain(5)},
        {"a wide hub", {{200, 20}, square, square, square, square, {20, 80}}, star(5)},
        {"switches and hosts", std::vector(28, square), network(3, 8)},
    };
    for (const Shape& shape : shapes) {
        for (const LayoutType type : ROUND_LAYOUTS) {
            const auto graph = graphOf(shape.sizes, shape.links);
            std::mt19937 random(1);
            for (Node* node : graph->nodes())
                node->setCenter({1.0 * (random() % 300), 1.0 * (random() % 300)});
            ASSERT_TRUE(layoutOf(type, *graph)->run());
            EXPECT_EQ(countOverlaps(*graph), 0) << shape.name << ", layout " << int(type);
        }
    }

    std::mt19937 random(1);
    for (int round = 0; round < 30; ++round) {
        const int count = 5 + round * 7;
        const Links links = round % 2 ? randomTree(count, random) : randomConnected(count, count / 3, random);
        for (const LayoutType type : ROUND_LAYOUTS) {
            std::mt19937 places(round);
            const auto graph = scatteredGraph(count, links, places);
            layoutOf(type, *graph)->run();
            EXPECT_EQ(countOverlaps(*graph), 0) << "round " << round << ", layout " << int(type);
        }
    }
}

// Each level of balloons used to be about twice the one below: deep trees covered millions of times their boxes, long
// chains lost their nodes to rounding, and a small node beside a large subtree stood as far out as the subtree's whole
// circle reached.
TEST(BalloonLayout, StaysCloseToItsBoxes)
{
    struct Shape {
        std::string name;
        int count;
        Links links;
        Point size;
        /// The most times its boxes' area that the drawing's box may cover.
        double bound;
    };
    std::vector<Shape> shapes{
        {"star of 8", 9, star(8), {40, 40}, 6},
        {"star of 30", 31, star(30), {40, 40}, 10},
        {"path of 400", 400, chain(400), {40, 40}, 2},
        {"caterpillar", 120, caterpillar(30, 3), {40, 40}, 12},
        {"switches and hosts", 28, network(3, 8), {40, 40}, 6},
        {"five switches of thirty hosts", 156, network(5, 30), {40, 40}, 16},
    };
    std::mt19937 random(1);
    for (int round = 0; round < 3; ++round) {
        for (const auto& [count, bound] : {std::pair{100, 12.0}, {300, 16.0}, {1000, 22.0}, {3000, 32.0}}) {
            const Point size = round == 2 ? Point{40, 20} : Point{40, 40};
            shapes.push_back({"random tree of " + std::to_string(count) + ", round " + std::to_string(round), count,
                              randomTree(count, random), size, bound * (round == 2 ? 1.3 : 1)});
        }
    }
    for (const Shape& shape : shapes) {
        const auto graph = graphOf(shape.count, shape.links, shape.size);
        ASSERT_TRUE(layoutOf(LayoutType::BALLOON_LAYOUT, *graph)->run());
        EXPECT_EQ(countOverlaps(*graph), 0) << shape.name;
        EXPECT_LE(areaRatio(*graph), shape.bound) << shape.name;
    }

    // The default zoom shows the drawing whole on a stage of 1024 x 768.
    const auto graph = graphOf(28, network(3, 8), {40, 40});
    layoutOf(LayoutType::BALLOON_LAYOUT, *graph)->run();
    const Box box = graph->contentBox();
    EXPECT_LT(box.width(), 1024);
    EXPECT_LT(box.height(), 768);
}

} // namespace dravlo::diagram::layouts
