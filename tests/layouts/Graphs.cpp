/*
 * Builds graphs and judges drawings for the layout tests. The builders turn index pairs into
 * graphs, fixed or drawn from a generator that the caller passes in, so the same seed and the same
 * order of calls repeat a graph. The judging functions reduce a finished drawing to a number or a
 * list of points: box overlaps come from the nodes, while crossings, shared runs and nodes run
 * through are found on edge paths cut into straight segments. Small tolerances keep mere touching
 * and rounding from being counted.
 */
#include "layouts/Graphs.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace dravlo::diagram::layouts {

namespace {

constexpr double TOLERANCE = 1e-6;

// Boxes that merely touch, or overlap by less than the tolerance, do not count. A box without
// width or height still overlaps one it lies inside, which countNodesRunThrough relies on for
// segments along an axis.
bool overlap(const Box& a, const Box& b)
{
    return a.left < b.right - TOLERANCE && b.left < a.right - TOLERANCE && a.top < b.bottom - TOLERANCE
           && b.top < a.bottom - TOLERANCE;
}

// True if c and d lie on opposite sides of the endless line through a and b. With a line from (0,
// 0) to (10, 0), the points (5, -1) and (5, 1) give -10 and 10. A point on the line gives 0 and
// separates nothing.
bool separates(Point a, Point b, Point c, Point d)
{
    const auto side = [&](Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    return std::min(side(c), side(d)) < -TOLERANCE && std::max(side(c), side(d)) > TOLERANCE;
}

struct Segment {
    const Edge* edge;
    Point from;
    Point to;
};

std::vector<Segment> segmentsOf(const Graph& graph)
{
    std::vector<Segment> segments;
    for (const Edge* edge : graph.edges()) {
        // Starts at 1, so a path with fewer than two points yields no segment and there is no size
        // to underflow.
        for (std::size_t i = 1; i < edge->path().size(); ++i)
            segments.push_back({edge, edge->path()[i - 1], edge->path()[i]});
    }
    return segments;
}

} // namespace

std::shared_ptr<Graph> graphOf(const std::vector<Point>& sizes, const Links& links)
{
    auto graph = Graph::create();
    // The uid is the number of nodes before the new one is added, so it equals the node's
    // position. All nodes start at the origin.
    for (const Point size : sizes)
        Node::create(graph.get(), std::to_string(graph->numberOfNodes()), 0, 0, size.x, size.y);
    // The pairs are used as positions without a check, so they must stay below the number of
    // nodes.
    for (const auto& [source, target] : links)
        Edge::create(*graph, std::to_string(graph->numberOfEdges()), *graph->nodes()[source], *graph->nodes()[target]);
    return graph;
}

std::shared_ptr<Graph> graphOf(int count, const Links& links, Point size)
{
    return graphOf(std::vector(count, size), links);
}

std::shared_ptr<Graph> scatteredGraph(int count, const Links& links, std::mt19937& random)
{
    auto graph = graphOf(count, links);
    for (Node* node : graph->nodes()) {
        // Within braces the values are drawn from left to right, which keeps x and y the same for
        // a seed. Centres fall in 0 to 499, sizes in 10 to 59.
        node->setCenter({1.0 * (random() % 500), 1.0 * (random() % 500)});
        node->setSize({10.0 + random() % 50, 10.0 + random() % 50});
    }
    return graph;
}

// Links each node to the next: 3 gives (0, 1) and (1, 2), and a count of 1 or less gives none.
Links chain(int count)
{
    Links links;
    for (int node = 1; node < count; ++node)
        links.emplace_back(node - 1, node);
    return links;
}

// Every node from 1 on is linked from a random earlier one, which makes the graph connected and
// free of cycles with count - 1 links.
Links randomTree(int count, std::mt19937& random)
{
    Links links;
    for (int node = 1; node < count; ++node)
        links.emplace_back(random() % node, node);
    return links;
}

Links randomConnected(int count, int extraEdges, std::mt19937& random)
{
    Links links = randomTree(count, random);
    for (int i = 0; i < extraEdges; ++i) {
        const int source = random() % count;
        // The offset runs from 1 to count - 1, so a link never returns to its source: with 5 nodes
        // and source 3 the targets are 4, 0, 1 and 2. Extra edges need at least two nodes, or the
        // remainder would be taken by 0. Doubled links may occur.
        links.emplace_back(source, (source + 1 + random() % (count - 1)) % count);
    }
    // Mixes the extra links in among those of the tree, so that their order gives no hint of it.
    std::shuffle(links.begin(), links.end(), random);
    return links;
}

std::shared_ptr<Layout> layoutOf(LayoutType type, Graph& graph, const Settings& settings, Environment environment)
{
    auto layout = Constants::getLayoutByIndex(type, graph, Point{}, nullptr, std::move(environment));
    applySettings(*layout, settings);
    return layout;
}

void applySettings(Layout& layout, const Settings& settings)
{
    ParameterList params = layout.params();
    std::size_t found = 0;
    for (Parameter& parameter : params) {
        if (settings.contains(parameter.label)) {
            parameter.value = settings.at(parameter.label);
            ++found;
        }
    }
    // Fewer matches than settings mean that a label fits no parameter and would otherwise be
    // dropped in silence. The check does not stop the test, and the matching values are still
    // applied.
    EXPECT_EQ(found, settings.size()) << "a label is unknown";
    layout.setParams(params);
}

Path centers(const Graph& graph)
{
    Path points;
    for (const Node* node : graph.nodes())
        points.push_back(node->center());
    return points;
}

// Measured from the first node, so two drawings that differ only by a shift compare equal. For an
// empty graph the loop does not run and front is not called.
Path offsets(const Graph& graph)
{
    Path points;
    for (const Node* node : graph.nodes())
        points.push_back(node->getRelativeCoordinates(*graph.nodes().front()));
    return points;
}

std::vector<std::string> uids(const std::vector<Node*>& nodes)
{
    std::vector<std::string> names;
    names.reserve(nodes.size());
    for (const Node* node : nodes)
        names.push_back(node->uid());
    return names;
}

int countOverlaps(const Graph& graph)
{
    int count = 0;
    for (int i = 0; i < graph.numberOfNodes(); ++i) {
        // Staying below i takes each pair once and no node with itself.
        for (int j = 0; j < i; ++j)
            count += overlap(graph.nodes()[i]->box(), graph.nodes()[j]->box());
    }
    return count;
}

int countCrossings(const Graph& graph)
{
    const auto segments = segmentsOf(graph);
    int count = 0;
    for (const Segment& a : segments) {
        for (const Segment& b : segments)
            count += &a < &b && a.edge != b.edge && separates(a.from, a.to, b.from, b.to)
                     && separates(b.from, b.to, a.from, a.to);
    }
    return count;
}

// Counts pairs of segments from different edges that lie on one line and share more than 0.001 of
// it. The second is projected on the first, on which 0 is the start and 1 the end; then the boxes
// of nodes common to both edges are cut out. Pieces still attached to such a box count only if
// sharing is allowed just inside it.
int countSharedRuns(const Graph& graph, AtCommonNodes allowed)
{
    constexpr double least = 1e-3;
    const auto segments = segmentsOf(graph);
    const auto cross = [](Point a, Point b) { return a.x * b.y - a.y * b.x; };
    const auto minus = [](Point a, Point b) { return Point{a.x - b.x, a.y - b.y}; };

    // A stretch of the first segment, as parts of it, and whether it reaches the box of a node where both edges end.
    struct Stretch {
        double from;
        double to;
        bool reachesCommonNode = false;
    };
    int count = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& a = segments[i];
        const Point along = minus(a.to, a.from);
        const double squared = along.x * along.x + along.y * along.y;
        // Also keeps the divisions by the length and its square away from zero.
        if (squared < TOLERANCE)
            continue;
        const double length = std::sqrt(squared);
        const auto at = [&](Point p) {
            const Point offset = minus(p, a.from);
            return (offset.x * along.x + offset.y * along.y) / squared;
        };
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
            const Segment& b = segments[j];
            // The cross product divided by the length is the distance of a point from the first
            // segment's line. Both ends must lie on it, or the segments merely meet or cross.
            if (a.edge == b.edge || std::abs(cross(along, minus(b.from, a.from))) / length > TOLERANCE
                || std::abs(cross(along, minus(b.to, a.from))) / length > TOLERANCE)
                continue;
            // For a first segment from 0 to 100 and a second from 50 to 150, the projections 0.5
            // and 1.5 are cut to 0.5 and 1. Segments that lie apart give an end before the start,
            // a negative length that is not counted below.
            std::vector<Stretch> stretches{
                {std::max(0.0, std::min(at(b.from), at(b.to))), std::min(1.0, std::max(at(b.from), at(b.to)))}};
            for (const Node* node : {a.edge->source(), a.edge->target()}) {
                if (b.edge->source() != node && b.edge->target() != node)
                    continue;
                // Where the line of the first segment enters the node's box and where it leaves it.
                const Box box = node->box();
                // Narrows the endless line to the part within the box, one axis at a time. Box
                // sides at 40 and 60 on a segment from 0 to 100 give 0.4 and 0.6.
                double enter = -INFINITY;
                double leave = INFINITY;
                for (const auto& [start, step, low, high] : {std::tuple(a.from.x, along.x, box.left, box.right),
                                                             std::tuple(a.from.y, along.y, box.top, box.bottom)}) {
                    // A line parallel to this axis' sides is never cut by them: it lies between
                    // them throughout or misses the box, which the infinite entry marks.
                    if (std::abs(step) < TOLERANCE) {
                        if (start < low || start > high)
                            enter = INFINITY;
                        continue;
                    }
                    const double first = (low - start) / step;
                    const double second = (high - start) / step;
                    enter = std::max(enter, std::min(first, second));
                    leave = std::min(leave, std::max(first, second));
                }
                const double near = least / length;
                std::vector<Stretch> left;
                for (const Stretch& stretch : stretches) {
                    // The margin of 0.001, turned into a part of the length, lets a stretch that
                    // ends just short of the box still count as reaching it.
                    const bool touches = enter <= leave && enter <= stretch.to + near && leave >= stretch.from - near;
                    if (!touches || leave <= stretch.from || enter >= stretch.to) {
                        left.push_back({stretch.from, stretch.to, stretch.reachesCommonNode || touches});
                        continue;
                    }
                    // What lies before and behind the box is kept. Either piece may come out empty
                    // or negative when the box covers that end, and then adds nothing.
                    left.push_back({stretch.from, enter, true});
                    left.push_back({leave, stretch.to, true});
                }
                stretches = std::move(left);
            }
            // Adds at most one for a pair of segments, however many pieces are left.
            count += std::any_of(stretches.begin(), stretches.end(), [&](const Stretch& stretch) {
                const bool counts = allowed == AtCommonNodes::InsideTheirBox || !stretch.reachesCommonNode;
                return counts && (stretch.to - stretch.from) * length > least;
            });
        }
    }
    return count;
}

int countNodesRunThrough(const Graph& graph)
{
    int count = 0;
    for (const Segment& segment : segmentsOf(graph)) {
        // The rectangle between the two ends is the segment itself when it runs along an axis; for
        // a slanted one it is the whole area between them. A node at either end of the edge is
        // left out.
        Box swept;
        swept.include(segment.from);
        swept.include(segment.to);
        for (const Node* node : graph.nodes())
            count += !segment.edge->getOtherNode(node) && overlap(swept, node->box());
    }
    return count;
}

// Needs the same number of points in the same order, with each coordinate within the tolerance, so
// computed paths need not match to the last bit.
testing::Matcher<Path> isPath(const Path& expected)
{
    std::vector<testing::Matcher<Point>> points;
    for (const Point point : expected) {
        points.push_back(testing::AllOf(testing::Field(&Point::x, testing::DoubleNear(point.x, TOLERANCE)),
                                        testing::Field(&Point::y, testing::DoubleNear(point.y, TOLERANCE))));
    }
    return testing::ElementsAreArray(points);
}

// GoogleTest finds this by the namespace of its argument, so it has to stay in the one Point
// belongs to for failures to show coordinates.
void PrintTo(Point point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

} // namespace dravlo::diagram::layouts
