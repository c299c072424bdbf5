/*
 * Checks the orthogonal layout and the parts it rests on: the planarity test, the minimum cost
 * flow and the grid. Expected answers come from sources independent of the layout, such as known
 * counts of planar graphs, Euler's formula, brute force over small flows and geometric counts on
 * the finished drawing. Helpers generate links for planar and non-planar graphs or enumerate the
 * shapes on a few nodes; the tests turn these into graphs, run the layout and search the resulting
 * paths for faults. Random inputs come from generators with a fixed seed, so a failing round can
 * be repeated.
 */
#include "layouts/algorithms/orthogonal/OrthogonalLayout.h"
#include "layouts/Graphs.h"
#include "layouts/algorithms/orthogonal/OrthogonalGrid.h"
#include "layouts/algorithms/orthogonal/mincostflow/MinimumCostFlow.h"
#include "layouts/algorithms/planarity/CombinatorialEmbedding.h"
#include "layouts/algorithms/planarity/Embedder.h"

#include <cmath>
#include <numeric>
#include <set>

namespace dravlo::diagram::layouts {

namespace {

constexpr LayoutType ORTHOGONAL = LayoutType::ORTHOGONAL_LAYOUT;

// Renames the nodes by a permutation, reorders the links and turns about half of them round. The
// graph keeps its shape, so planarity and node degrees are unchanged, while anything that depends
// on numbering or direction is disturbed. Links must name nodes below count.
Links shuffled(int count, Links links, std::mt19937& random)
{
    std::vector<int> names(count);
    std::iota(names.begin(), names.end(), 0);
    std::shuffle(names.begin(), names.end(), random);
    std::shuffle(links.begin(), links.end(), random);
    for (auto& [source, target] : links)
        std::tie(source, target) =
            random() % 2 ? std::pair(names[source], names[target]) : std::pair(names[target], names[source]);
    return links;
}

/// Puts each new node into a triangle.
Links triangulation(int count, std::mt19937& random)
{
    Links links{{0, 1}, {1, 2}, {2, 0}};
    // The first triangle is listed twice because it bounds two faces, the inside and the outside.
    // Each further node replaces one face by three and adds three links, so n nodes end with 2n -
    // 4 faces and 3n - 6 links, the most a simple planar graph can have: 5 nodes give 6 and 9.
    std::vector<std::array<int, 3>> triangles{{0, 1, 2}, {0, 1, 2}};
    for (int node = 3; node < count; ++node) {
        const std::size_t chosen = random() % triangles.size();
        // Copied rather than referenced, since the entry is overwritten next and the insertion may
        // move the whole vector.
        const auto [a, b, c] = triangles[chosen];
        triangles[chosen] = {a, b, node};
        triangles.insert(triangles.end(), {{b, c, node}, {c, a, node}});
        links.insert(links.end(), {{a, node}, {b, node}, {c, node}});
    }
    return links;
}

/// A square grid with holes: each node keeps its link to the left, upwards or both.
Links gappedGrid(int side, std::mt19937& random)
{
    Links links;
    for (int node = 1; node < side * side; ++node) {
        // A value from 1 to 3, read as two bits: 1 keeps the left link, 2 the upper one, 3 both.
        // The first row has nothing above it and the first column nothing to its left, so there
        // the one possible link is kept whatever the bits say. Each node but 0 is thus tied to a
        // lower one, which makes the grid connected.
        const auto kept = 1 + random() % 3;
        if (node % side > 0 && (kept & 1 || node < side))
            links.emplace_back(node - 1, node);
        if (node >= side && (kept & 2 || node % side == 0))
            links.emplace_back(node - side, node);
    }
    return links;
}

Links completeGraph(int count)
{
    Links links;
    for (int a = 0; a < count; ++a) {
        for (int b = 0; b < a; ++b)
            links.emplace_back(a, b);
    }
    return links;
}

// Compares coordinates exactly, so even a rounding difference in both x and y counts as a slant.
int countSlanted(const Graph& graph)
{
    int count = 0;
    for (const Edge* edge : graph.edges()) {
        for (std::size_t i = 1; i < edge->path().size(); ++i)
            count += edge->path()[i].x != edge->path()[i - 1].x && edge->path()[i].y != edge->path()[i - 1].y;
    }
    return count;
}

/// None when the flows break a supply.
std::optional<std::int64_t> costOf(const FlowNetwork& network, const std::vector<std::int64_t>& flows)
{
    // Net outflow of each node, which must equal its supply: a flow adds at its tail and subtracts
    // at its head, and a loop cancels out. The bounds of the arcs are not looked at here.
    std::vector<std::int64_t> sent(network.supplies.size());
    std::int64_t cost = 0;
    for (std::size_t i = 0; i < flows.size(); ++i) {
        sent[network.arcs[i].tail] += flows[i];
        sent[network.arcs[i].head] -= flows[i];
        cost += flows[i] * network.arcs[i].cost;
    }
    return sent == network.supplies ? std::optional(cost) : std::nullopt;
}

// Fixes one arc a call, the length of flows telling which is next, and tries each amount from its
// lower to its upper bound. The work is the product of all ranges: seven arcs with four amounts
// each make 16,384 flows, so it suits only tiny networks with finite bounds. None means that no
// choice meets the supplies.
std::optional<std::int64_t> leastCostOf(const FlowNetwork& network, std::vector<std::int64_t> flows = {})
{
    if (flows.size() == network.arcs.size())
        return costOf(network, flows);
    const FlowNetwork::Arc& arc = network.arcs[flows.size()];
    std::optional<std::int64_t> least;
    for (flows.push_back(arc.lowerBound); flows.back() <= arc.upperBound; ++flows.back()) {
        if (const auto cost = leastCostOf(network, flows); cost && (!least || cost < least))
            least = cost;
    }
    return least;
}

/// Adjacency rows of a graph on at most eight nodes.
using Rows = std::array<std::uint8_t, 8>;

/// The same number for every labelling of the graph. Colour refinement orders the nodes; only nodes that it cannot tell
/// apart are permuted, and the least of the resulting upper triangles is taken.
std::uint32_t canonicalCode(const Rows& rows, int count)
{
    std::array<int, 8> colours{};
    // As many rounds as nodes are enough, because a round that changes anything splits a colour
    // and there cannot be more colours than nodes.
    for (int rounds = 0; rounds < count; ++rounds) {
        // A node's colour, then how many neighbours it has of each colour, four bits a colour.
        std::array<std::uint64_t, 8> keys{};
        for (int node = 0; node < count; ++node) {
            // The old colour sits above the 32 bits of neighbour counts, so nodes once told apart
            // stay apart and in the same order. A count is at most 7 and fits its four bits.
            keys[node] = static_cast<std::uint64_t>(colours[node]) << 32;
            for (int other = 0; other < count; ++other) {
                if (rows[node] >> other & 1)
                    keys[node] += std::uint64_t{1} << (4 * colours[other]);
            }
        }
        std::array<std::uint64_t, 8> sorted = keys;
        const auto end = sorted.begin() + count;
        std::sort(sorted.begin(), end);
        const auto last = std::unique(sorted.begin(), end);
        // The new colour is the key's rank among the distinct keys, which depends on the shape and
        // not on node numbers. On the path 0-1-2 the first keys are 1, 2, 1, so the ends get
        // colour 0 and the middle colour 1.
        for (int node = 0; node < count; ++node)
            colours[node] = static_cast<int>(std::lower_bound(sorted.begin(), last, keys[node]) - sorted.begin());
    }

    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Stable, so nodes of one colour remain in ascending order. The permutations below rely on
    // starting from there.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return colours[a] < colours[b]; });
    std::vector<std::pair<int, int>> cells;
    for (int start = 0; start < count;) {
        int end = start;
        while (end < count && colours[order[end]] == colours[order[start]])
            ++end;
        cells.emplace_back(start, end);
        start = end;
    }

    std::uint32_t least = UINT32_MAX;
    const auto permute = [&](const auto& self, std::size_t cell) -> void {
        if (cell == cells.size()) {
            // Two bits are never merged: eight nodes have 28 pairs, which fit 32 bits. The path
            // 0-1-2 in the order 0, 2, 1 reads 0, 1, 1 and gives code 3. As the code spells out
            // the adjacency, different shapes cannot share one.
            std::uint32_t code = 0;
            for (int i = 0; i < count; ++i) {
                for (int j = i + 1; j < count; ++j)
                    code = code << 1 | (rows[order[i]] >> order[j] & 1);
            }
            least = std::min(least, code);
            return;
        }
        const auto first = order.begin() + cells[cell].first;
        const auto last = order.begin() + cells[cell].second;
        // When next_permutation returns false it has put the cell back into ascending order. Each
        // cell is therefore ready to run through all its orders again for the next order of the
        // cell before it.
        do {
            self(self, cell + 1);
        } while (std::next_permutation(first, last));
    };
    permute(permute, 0);
    return least;
}

/// One graph of each shape on the given number of nodes, grown node by node from the shapes on one node fewer.
std::vector<Rows> allShapes(int count)
{
    std::vector<Rows> shapes{Rows{}};
    for (int size = 2; size <= count; ++size) {
        std::vector<Rows> grown;
        std::set<std::uint32_t> seen;
        for (const Rows& shape : shapes) {
            // Each bit pattern is one choice of neighbours for the new node. Taking the last node
            // off any graph leaves a smaller one whose shape is already listed, so trying all
            // patterns on all smaller shapes misses none.
            for (unsigned neighbours = 0; neighbours < 1U << (size - 1); ++neighbours) {
                Rows rows = shape;
                rows[size - 1] = static_cast<std::uint8_t>(neighbours);
                // Mirrors the new row into the older ones; the rows must stay symmetric for the
                // code and the connectivity walk.
                for (int node = 0; node < size - 1; ++node)
                    rows[node] |= static_cast<std::uint8_t>((neighbours >> node & 1) << (size - 1));
                if (seen.insert(canonicalCode(rows, size)).second)
                    grown.push_back(rows);
            }
        }
        shapes = std::move(grown);
    }
    return shapes;
}

// Spreads from node 0, adding the neighbours of reached nodes until a pass adds nothing. Connected
// means that the lowest count bits are all set.
bool isConnected(const Rows& rows, int count)
{
    unsigned reached = 1;
    for (unsigned before = 0; before != reached;) {
        before = reached;
        for (int node = 0; node < count; ++node) {
            if (reached >> node & 1)
                reached |= rows[node];
        }
    }
    return reached == (1U << count) - 1;
}

/// Corners or ends of one edge that lie on a segment of another, outside the boxes of the nodes at which both end.
int countTouches(const Graph& graph)
{
    constexpr double tolerance = 1e-6;
    const auto isInside = [&](Point p, const Box& box) {
        return p.x >= box.left - tolerance && p.x <= box.right + tolerance && p.y >= box.top - tolerance
               && p.y <= box.bottom + tolerance;
    };
    int count = 0;
    for (const Edge* edge : graph.edges()) {
        // Ordered pairs are visited, so a point where corners of both edges meet is found from
        // either side. The result serves to tell none from some, not as an exact number of places.
        for (const Edge* other : graph.edges()) {
            if (edge == other)
                continue;
            for (const Point point : edge->path()) {
                // Edges naturally come together at a common node, so points inside the box of a
                // node at which both end are left out.
                bool isShared = false;
                for (const Node* node : {edge->source(), edge->target()})
                    isShared |= (other->source() == node || other->target() == node) && isInside(point, node->box());
                if (isShared)
                    continue;
                for (std::size_t i = 1; i < other->path().size(); ++i) {
                    const Point a = other->path()[i - 1];
                    const Point b = other->path()[i];
                    // Divided by the segment's length, cross is the distance from its line, and
                    // along tells where the point falls beside it. For a segment from (0, 0) to
                    // (10, 0), the point (4, 0) gives 0 and 40, within 0 to 100, and counts; (12,
                    // 0) gives 120 and does not. Segments of almost no length are skipped before
                    // the division.
                    const double cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
                    const double along = (point.x - a.x) * (b.x - a.x) + (point.y - a.y) * (b.y - a.y);
                    const double squared = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
                    count += squared > tolerance && std::abs(cross) / std::sqrt(squared) < tolerance && along >= 0
                             && along <= squared;
                }
            }
        }
    }
    return count;
}

/// What a drawing of a planar graph must not show.
std::string faultsOf(const Graph& graph)
{
    const std::array counts{countCrossings(graph), countSharedRuns(graph), countTouches(graph),
                            countNodesRunThrough(graph), countOverlaps(graph)};
    if (counts == std::array{0, 0, 0, 0, 0})
        return {};
    return "crossings " + std::to_string(counts[0]) + ", shared runs " + std::to_string(counts[1]) + ", touches "
           + std::to_string(counts[2]) + ", nodes run through " + std::to_string(counts[3]) + ", overlapping nodes "
           + std::to_string(counts[4]);
}

/// Nodes of three widths and two heights, so that rows and columns differ.
std::shared_ptr<Graph> assortedGraph(int count, const Links& links)
{
    std::vector<Point> sizes;
    for (int node = 0; node < count; ++node)
        sizes.push_back({30.0 + 15 * (node % 3), 20.0 + 10 * (node % 2)});
    return graphOf(sizes, links);
}

Links linksOf(const Rows& rows, int count)
{
    Links links;
    for (int a = 0; a < count; ++a) {
        for (int b = a + 1; b < count; ++b) {
            if (rows[a] >> b & 1)
                links.emplace_back(a, b);
        }
    }
    return links;
}

bool isPlanar(int count, const Links& links)
{
    PGraph graph(count);
    for (const auto& [a, b] : links)
        graph.addEdge(a, b);
    return Embedder(graph).embed();
}

} // namespace

TEST(Embedder, FindsTheKnownNumberOfPlanarGraphsOnSixNodes)
{
    const Links pairs = completeGraph(6);
    int planar = 0;
    // Six nodes have 15 pairs, hence 32,768 labelled graphs, connected or not. All but 697 of them
    // are planar.
    for (unsigned subset = 0; subset < 1U << pairs.size(); ++subset) {
        PGraph graph(6);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (subset >> i & 1)
                graph.addEdge(pairs[i].first, pairs[i].second);
        }
        planar += Embedder(graph).embed();
    }
    EXPECT_EQ(planar, 32'071);
}

TEST(OrthogonalLayout, AcceptsExactlyThePlanarShapesOnEightNodes)
{
    constexpr int count = 8;
    const std::vector<Rows> shapes = allShapes(count);
    ASSERT_EQ(shapes.size(), 12'346U);

    int connected = 0;
    int accepted = 0;
    for (const Rows& rows : shapes) {
        // Only connected graphs are kept, as the figure of 2 in Euler's formula below holds for
        // them alone.
        if (!isConnected(rows, count))
            continue;
        ++connected;
        Links links;
        PGraph tested(count);
        for (int a = 0; a < count; ++a) {
            for (int b = a + 1; b < count; ++b) {
                if (rows[a] >> b & 1) {
                    links.emplace_back(a, b);
                    tested.addEdge(a, b);
                }
            }
        }
        const auto graph = graphOf(count, links);
        const bool drawn = layoutOf(ORTHOGONAL, *graph)->run();
        // The embedder is asked on a graph of its own with the same links, so the layout's verdict
        // is compared with planarity itself. For accepted graphs the faces are then counted: nodes
        // less links plus faces must be 2, which fails if the order of links around some node does
        // not belong to a plane drawing.
        ASSERT_EQ(drawn, Embedder(tested).embed()) << testing::PrintToString(links);
        if (drawn) {
            OGraph orthogonal(*graph);
            CombinatorialEmbedding embedding(orthogonal);
            ASSERT_TRUE(embedding.planarize());
            EXPECT_EQ(count - std::ssize(links) + std::ssize(embedding.faces()), 2) << testing::PrintToString(links);
        }
        accepted += drawn;
    }
    EXPECT_EQ(connected, 11'117);
    EXPECT_EQ(accepted, 5'974);
}

// A start tree only saves pivots: whatever arcs it names, a tree or not, able to carry the flow or not, the answer is
// as cheap as without one.
TEST(MinimumCostFlow, SmallFlowsEqualBruteForceFromAnyStartAndComeWithTheirProof)
{
    std::mt19937 random(1);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    int solved = 0;
    for (int round = 0; round < 300; ++round) {
        const int supply = below(3);
        // The supplies add up to zero for any value of supply, so a network without a solution
        // lacks capacity, not balance.
        FlowNetwork network{{supply, 1, -1, -supply}, {}};
        for (const auto& [tail, head] : randomConnected(4, 1 + below(4), random)) {
            const int lower = below(4) == 0;
            // Braces evaluate their entries from left to right, which fixes the order of the
            // random draws. Costs run from -2 to 4, so some arcs are worth filling even where no
            // supply calls for it.
            network.arcs.push_back({tail, head, lower, lower + below(4), below(7) - 2});
        }
        std::vector<bool> someArcs(network.arcs.size());
        for (std::size_t i = 0; i < someArcs.size(); ++i)
            someArcs[i] = below(2) == 0;

        const auto least = leastCostOf(network);
        // The three starts are none at all, a random choice of arcs and a list that names no arc.
        for (const std::vector<bool>& start : {std::vector<bool>{}, someArcs, std::vector<bool>(someArcs.size())}) {
            const auto solution = MinimumCostFlow::run(network, start);
            ASSERT_EQ(solution ? costOf(network, solution->flows) : std::nullopt, least) << round;
            solved += solution.has_value();
            for (std::size_t i = 0; solution && i < network.arcs.size(); ++i) {
                const FlowNetwork::Arc& arc = network.arcs[i];
                // The potentials serve as the proof: an arc with a positive reduced cost must
                // carry its least, one with a negative its most, and only at zero may the flow lie
                // between. With cost 3 and potentials 1 at the head and 2 at the tail the reduced
                // cost is 2, so the arc stays at its lower bound.
                const auto reduced = arc.cost + solution->potentials[arc.head] - solution->potentials[arc.tail];
                EXPECT_TRUE(reduced == 0 || solution->flows[i] == (reduced > 0 ? arc.lowerBound : arc.upperBound));
            }
        }
    }
    // Solutions are counted once a start, so more than 30 of the networks must be solvable.
    // Without this the test could pass on networks that have no answer.
    EXPECT_GT(solved, 90);
}

// Started from one long path, nearly every pivot cuts the tree into two large parts, so the potentials move on the
// tree's tour rather than one by one. They must still prove the flow the cheapest, and it costs what it costs from a
// start of the solver's own.
TEST(MinimumCostFlow, PivotsThatCutALongPathEndInAProvenCheapestFlow)
{
    // Odd on purpose of the sum below: 2,000 steps divide evenly into 1,000 shortcuts, with no
    // single step left over.
    constexpr int count = 2001;
    constexpr std::int64_t sent = 5;
    FlowNetwork network{std::vector<std::int64_t>(count), {}};
    network.supplies.front() = sent;
    network.supplies.back() = -sent;
    std::vector<bool> path;
    for (int node = 0; node + 1 < count; ++node) {
        // Each arc of the path can carry the whole supply, so the path is a tree able to hold the
        // flow from the start. It costs 5 * 2 * 2,000 = 20,000 there, against 15,000 by the
        // shortcuts.
        network.arcs.push_back({node, node + 1, 0, sent, 2});
        path.push_back(true);
        if (node + 2 < count) {
            network.arcs.push_back({node, node + 2, 0, FlowNetwork::UNLIMITED, 3});
            path.push_back(false);
        }
    }

    std::vector<std::int64_t> costs;
    for (const std::vector<bool>& start : {path, std::vector<bool>{}}) {
        const auto solution = MinimumCostFlow::run(network, start);
        ASSERT_TRUE(solution);
        // A flow that breaks a supply is recorded as -1, which cannot equal the expected cost.
        costs.push_back(costOf(network, solution->flows).value_or(-1));
        for (std::size_t i = 0; i < network.arcs.size(); ++i) {
            const FlowNetwork::Arc& arc = network.arcs[i];
            const std::int64_t flow = solution->flows[i];
            ASSERT_TRUE(flow >= arc.lowerBound && flow <= arc.upperBound) << i;
            const auto reduced = arc.cost + solution->potentials[arc.head] - solution->potentials[arc.tail];
            ASSERT_TRUE(reduced == 0 || flow == (reduced > 0 ? arc.lowerBound : arc.upperBound)) << i;
        }
    }
    // Two steps along the path cost 4, one shortcut over them 3.
    EXPECT_THAT(costs, testing::ElementsAre(sent * 3 * (count - 1) / 2, sent * 3 * (count - 1) / 2));
}

TEST(MinimumCostFlow, RefusesBadNetworksAndCountsInSixtyFourBits)
{
    // Supplies that do not add up to zero and a lower bound above the upper are errors and throw.
    // The two networks after them, one with a lower bound of -1 and one with no arc to carry its
    // supply, give an empty result instead.
    EXPECT_THROW(MinimumCostFlow::run({{1, 0}, {{0, 1, 0, 1, 1}}}), LayoutError);
    EXPECT_THROW(MinimumCostFlow::run({{0, 0}, {{0, 1, 2, 1, 1}}}), LayoutError);
    EXPECT_FALSE(MinimumCostFlow::run({{0, 0}, {{0, 1, -1, 1, 1}}}));
    EXPECT_FALSE(MinimumCostFlow::run({{1, -1}, {}}));

    constexpr auto most = FlowNetwork::UNLIMITED;
    // The loop at node 0 costs something and helps nobody, so it stays at its lower bound of 2.
    // The cheap arc takes the 1 it can hold and the dear one carries the rest, which must come
    // back exact to the unit.
    EXPECT_THAT(MinimumCostFlow::run({{most, -most}, {{0, 0, 2, 5, 1}, {0, 1, 0, most, most}, {0, 1, 0, 1, 1}}})->flows,
                testing::ElementsAre(2, most - 1, 1));
}

TEST(OrthogonalGrid, StraightensAndReportsWhatACompactionLeftWrong)
{
    const auto graph = graphOf({{40, 20}, {60, 20}, {60, 20}}, chain(3));
    OGraph orthogonal(*graph);
    CombinatorialEmbedding embedding(orthogonal);
    embedding.planarize();
    // Directions and grid places are set by hand, in place of the steps that would compute them,
    // to give the grid a placement with a mistake in it. Node 1 shares column 1 with node 2 but
    // begins in row 3.
    orthogonal.edges[0]->sourceAdj->direction = Direction::DIR_WEST;
    orthogonal.nodes[1].x = orthogonal.nodes[2].x = 1;
    orthogonal.nodes[1].y = 3;

    std::vector<std::string> lines;
    const OrthogonalGrid grid(embedding, 20, [&](const std::string& line) { lines.push_back(line); });
    grid.placeNodes();
    // Node 2 takes the cell that node 1 has been brought into, so node 1 gets no place and keeps
    // (0, 0). Node 0 spans 50 to 90; with the spacing of 20 and half of 60, node 2 is centred at
    // 140.
    EXPECT_THAT(centers(*graph), isPath({{70, 60}, {0, 0}, {140, 60}}));
    grid.drawEdges();
    // Shifts a finished path by one unit so that checkEdgeDrawing has a mismatch to report.
    graph->edges()[1]->movePathBy({1, 0});
    grid.checkEdgeDrawing();
    EXPECT_THAT(lines, testing::ElementsAre("1 overriden by 2", "\n0\t2\t", "Error In Edge Drawing"));
}

TEST(OrthogonalLayout, AcceptsShuffledTriangulations)
{
    std::mt19937 random(1);
    for (int count = 3; count < 40; ++count) {
        const auto graph = scatteredGraph(count, shuffled(count, triangulation(count, random), random), random);
        OGraph orthogonal(*graph);
        CombinatorialEmbedding embedding(orthogonal);
        ASSERT_TRUE(embedding.planarize());
        // Faces are counted on a separate embedding before the layout runs. Each triangulation
        // must satisfy Euler's formula, for example 3 - 3 + 2 for the smallest.
        EXPECT_EQ(graph->numberOfNodes() - graph->numberOfEdges() + std::ssize(embedding.faces()), 2);

        ASSERT_TRUE(layoutOf(ORTHOGONAL, *graph, {{"Use pseudo-orthogonal edges", 0}})->run());
        EXPECT_EQ(countOverlaps(*graph), 0);
        EXPECT_EQ(countSlanted(*graph), 0);
        for (const Edge* edge : graph->edges())
            EXPECT_THAT((Path{edge->path().front(), edge->path().back()}),
                        isPath({edge->source()->center(), edge->target()->center()}));
    }
}

TEST(OrthogonalLayout, RefusesSubdivisionsOfTheTwoForbiddenGraphs)
{
    std::mt19937 random(1);
    // Joins each of 0, 1, 2 to each of 3, 4, 5. With the complete graph on five nodes this is one
    // of the two graphs that, subdivided, occur in every non-planar graph.
    const Links utilities{{0, 3}, {0, 4}, {0, 5}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}};
    for (auto [count, links] : {std::pair(5, completeGraph(5)), std::pair(6, utilities)}) {
        for (; count < 30; ++count) {
            const auto graph = graphOf(count, shuffled(count, links, random));
            EXPECT_FALSE(layoutOf(ORTHOGONAL, *graph)->run());
            EXPECT_THAT(centers(*graph), testing::Each(Point{}));
            // Puts a new node into a random link: with count 5, the link (3, 1) becomes (3, 5) and
            // (5, 1) is added. That changes neither planarity nor the need to refuse, and the new
            // name is valid in the next round, when count is one higher.
            links.emplace_back(count, std::exchange(links[random() % links.size()].second, count));
        }
    }
}

TEST(OrthogonalLayout, UpToFourEdgesANodeNothingSlantsOrCrosses)
{
    std::mt19937 random(1);
    for (int round = 0; round < 40; ++round) {
        const int side = 2 + round % 6;
        const auto graph = scatteredGraph(side * side, shuffled(side * side, gappedGrid(side, random), random), random);
        ASSERT_TRUE(layoutOf(ORTHOGONAL, *graph)->run());
        // None of the counts can be negative, so a sum of zero means that each one is zero.
        EXPECT_EQ(countSlanted(*graph) + countCrossings(*graph) + countOverlaps(*graph) + countNodesRunThrough(*graph),
                  0)
            << round;
    }
}

TEST(OrthogonalLayout, DrawsEveryPlanarGraphOfSevenOrEightNodesWithAHubWithoutCrossings)
{
    std::vector<int> drawn;
    for (const int count : {7, 8}) {
        drawn.push_back(0);
        for (const Rows& rows : allShapes(count)) {
            // The highest number of links at one node. Below five, each link could have a side of
            // the box to itself; the shapes wanted here are those where some side must serve
            // several.
            const int mostLinks = std::transform_reduce(
                rows.begin(), rows.begin() + count, 0, [](int a, int b) { return std::max(a, b); },
                [](std::uint8_t row) { return std::popcount(row); });
            const Links links = linksOf(rows, count);
            if (mostLinks < 5 || !isConnected(rows, count) || !isPlanar(count, links))
                continue;
            ++drawn.back();
            for (const bool pseudo : {true, false}) {
                const auto graph = assortedGraph(count, links);
                ASSERT_TRUE(layoutOf(ORTHOGONAL, *graph, {{"Use pseudo-orthogonal edges", pseudo}})->run());
                ASSERT_EQ(faultsOf(*graph), "") << pseudo << testing::PrintToString(links);
            }
        }
    }
    // Pins how many shapes were drawn for seven and for eight nodes, so that a filter that lets
    // too few through cannot make the test pass.
    EXPECT_THAT(drawn, testing::ElementsAre(325, 4311));
}

TEST(OrthogonalLayout, HubsAndLargeTreesAreDrawnWithoutCrossings)
{
    std::mt19937 random(1);
    std::vector<std::pair<int, Links>> cases;
    for (const int spokes : {5, 6, 9, 12, 17, 24}) {
        Links star;
        Links wheel;
        for (int node = 1; node <= spokes; ++node) {
            star.emplace_back(0, node);
            // The remainder closes the rim: with five spokes, node 5 is linked to 5 % 5 + 1 = 1.
            wheel.insert(wheel.end(), {{0, node}, {node, node % spokes + 1}});
        }
        cases.insert(cases.end(), {{spokes + 1, star}, {spokes + 1, wheel}});
    }
    // A switch linked to three more, each with its hosts.
    Links network{{0, 1}, {0, 2}, {0, 3}, {1, 2}};
    // Hosts 4 to 8 go to switch 1, 9 to 13 to switch 2 and 14 to 18 to switch 3. Switch 1 thereby
    // has seven links.
    for (int host = 4; host < 19; ++host)
        network.emplace_back(1 + (host - 4) / 5, host);
    cases.emplace_back(19, network);
    for (const int count : {300, 1000})
        cases.emplace_back(count, randomTree(count, random));
    for (const int count : {30, 200})
        cases.emplace_back(count, shuffled(count, triangulation(count, random), random));

    for (const auto& [count, links] : cases) {
        for (const bool pseudo : {true, false}) {
            const auto graph = assortedGraph(count, links);
            ASSERT_TRUE(layoutOf(ORTHOGONAL, *graph, {{"Use pseudo-orthogonal edges", pseudo}})->run());
            EXPECT_EQ(faultsOf(*graph), "") << count << " nodes, pseudo " << pseudo;
        }
    }
}

TEST(OrthogonalLayout, WithoutSpacingLinesThatHoldOnlyBendsStayApart)
{
    std::mt19937 random(1);
    // No node has more than four edges here, and the octahedron's triangles need bends.
    const Links octahedron{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {2, 3},
                           {3, 4}, {4, 1}, {5, 1}, {5, 2}, {5, 3}, {5, 4}};
    for (int round = 0; round < 30; ++round) {
        const int side = 3 + round % 5;
        // Every third round draws the octahedron with its six nodes, the others a gapped grid.
        // This choice and the next must test the same condition, or the links would name nodes
        // that do not exist.
        const int count = round % 3 ? side * side : 6;
        const Links links = round % 3 ? gappedGrid(side, random) : shuffled(count, octahedron, random);
        const auto graph = assortedGraph(count, links);
        ASSERT_TRUE(layoutOf(ORTHOGONAL, *graph, {{"Minimal nodes spacing", 0}})->run());
        EXPECT_EQ(faultsOf(*graph), "") << round;
    }
}

// The layout belongs to its graph and is run again after every change; what one run finds must not leak into the next.
TEST(OrthogonalLayout, ALayoutRunAgainAfterAChangeDrawsTheChangedGraph)
{
    const Links ring{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}};
    const auto graph = graphOf(6, ring);
    const auto layout = layoutOf(ORTHOGONAL, *graph);
    ASSERT_TRUE(layout->run());

    Links grown = ring;
    grown.insert(grown.end(), {{0, 3}, {1, 6}, {6, 4}});
    Node::create(graph.get(), "6", 0, 0, 20, 20);
    // Appended in the order of grown, so edge i here matches edge i of the fresh graph. The
    // comparison is exact, without tolerance, which requires equal inputs in equal order.
    for (std::size_t i = ring.size(); i < grown.size(); ++i)
        Edge::create(*graph, "e" + std::to_string(i), *graph->nodes()[grown[i].first],
                     *graph->nodes()[grown[i].second]);
    ASSERT_TRUE(layout->run());
    const auto fresh = graphOf(7, grown);
    ASSERT_TRUE(layoutOf(ORTHOGONAL, *fresh)->run());
    EXPECT_EQ(centers(*graph), centers(*fresh));
    for (int edge = 0; edge < std::ssize(grown); ++edge)
        EXPECT_EQ(graph->edges()[edge]->path(), fresh->edges()[edge]->path()) << edge;

    // Made non-planar, the graph is refused and left as it was.
    const Path before = centers(*graph);
    // Nodes 0 to 5 now have 14 links among themselves, counting the ring and (0, 3). A simple
    // planar graph on six nodes has at most 3 * 6 - 6 = 12.
    for (const auto& [source, target] : Links{{0, 2}, {0, 4}, {2, 4}, {1, 3}, {3, 5}, {5, 1}, {2, 5}})
        Edge::create(*graph, "k" + std::to_string(source) + std::to_string(target), *graph->nodes()[source],
                     *graph->nodes()[target]);
    EXPECT_FALSE(layout->run());
    EXPECT_EQ(centers(*graph), before);
}

TEST(OrthogonalLayout, BendsNoMoreThanItMust)
{
    // An upright closed outline needs at least four corners, and nodes can supply some of them.
    // The ring has four nodes and no bend, the triangle lacks one corner, and two parallel links
    // lack two.
    const std::vector<std::tuple<int, Links, std::size_t>> cases{
        {4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, 0},
        {3, completeGraph(3), 1},
        {2, {{0, 1}, {1, 0}}, 2},
        {4, completeGraph(4), 4},
    };
    for (const auto& [count, links, expected] : cases) {
        const auto graph = graphOf(count, links);
        layoutOf(ORTHOGONAL, *graph)->run();
        std::size_t bends = 0;
        for (const Edge* edge : graph->edges())
            bends += edge->path().size() - 2;
        EXPECT_EQ(bends, expected);
    }
}

TEST(OrthogonalLayout, APairStandsSideBySideUncentred)
{
    const auto graph = graphOf({{40, 20}, {60, 30}}, {{1, 0}});
    layoutOf(ORTHOGONAL, *graph)->run();
    // The edge runs from node 1 to node 0, so the path starts on the right. Node 0 spans 50 to 90
    // and node 1 follows after 20, centred at 90 + 20 + 30 = 140; the taller box sets y to 50 + 15
    // = 65.
    EXPECT_THAT(graph->edges()[0]->path(), isPath({{140, 65}, {70, 65}}));
}

TEST(OrthogonalLayout, KeepsTheDrawingOnTheCanvasWhenAsked)
{
    const auto graph = graphOf(4, completeGraph(4));
    // Collects the trace in one string, since it may arrive in several pieces. Four nodes and six
    // links make 2 - 4 + 6 = 4 faces, and the text must mention face 3.
    std::string traced;
    OrthogonalLayout(*graph, {.noNegativeCoordinates = true,
                              .environment = {.trace = [&](const std::string& text) { traced += text; }}})
        .run();
    EXPECT_EQ(graph->contentBox(true).left, 50);
    EXPECT_EQ(graph->contentBox(true).top, 10);
    EXPECT_EQ(graph->edges()[0]->path().front(), graph->edges()[0]->source()->center());
    EXPECT_THAT(traced, testing::HasSubstr("Face 3 : "));
}

} // namespace dravlo::diagram::layouts
