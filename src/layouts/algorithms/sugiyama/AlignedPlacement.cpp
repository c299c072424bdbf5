/*
 * Gives each node of an ordered layered graph a coordinate across its layer. Layers works out the
 * positions, the gaps and the edges that must not form columns, and four Placement objects read
 * it. Each of them joins nodes into columns, known by their root, and gathers columns into
 * classes, known by their sink; a node's place is its root's coordinate plus the shift of its
 * class, so run has to align before it compacts. alignedPlacement then merges the four results and
 * restores the gaps.
 */
#include "layouts/algorithms/sugiyama/AlignedPlacement.h"

#include <algorithm>
#include <array>
#include <limits>

namespace dravlo::diagram::layouts {

namespace {

// Marks a class shift that no later class has bounded yet. It has to be replaced before anything
// is added to it, or the sum could overflow.
constexpr Rank UNBOUNDED = std::numeric_limits<Rank>::max();

/// What the four placements share: where each node stands in its layer and the gap to its right-hand neighbour.
struct Layers {
    const SGraph& graph;
    std::vector<int> index;
    std::vector<Rank> gapAfter;
    /// By edge: a segment that crosses one between two dummies, which gives way to it, so that long edges run straight.
    std::vector<bool> givesWay;

    Layers(const SGraph& graph, const std::vector<std::vector<Rank>>& gaps)
        : graph(graph), index(graph.nodes.size()), gapAfter(graph.nodes.size()), givesWay(graph.edges.size())
    {
        for (std::size_t rank = 0; rank < graph.order.size(); ++rank) {
            const std::vector<int>& layer = graph.order[rank];
            for (std::size_t i = 0; i < layer.size(); ++i) {
                index[layer[i]] = static_cast<int>(i);
                if (i + 1 < layer.size())
                    gapAfter[layer[i]] = gaps[rank][i];
            }
        }
        for (std::size_t rank = 1; rank < graph.order.size(); ++rank)
            markSegmentsThatGiveWay(graph.order[rank - 1], graph.order[rank]);
    }

    /// The dummy above a dummy, or NO_INDEX.
    int innerParent(int node) const
    {
        const SNode& lower = graph.nodes[node];
        if (!lower.isDummy() || lower.inEdges.size() != 1)
            return NO_INDEX;
        const int upper = graph.edges[lower.inEdges.front()].source;
        return graph.nodes[upper].isDummy() ? upper : NO_INDEX;
    }

    // Between two segments of long edges, the segments that reach outside them cross one of them.
    void markSegmentsThatGiveWay(const std::vector<int>& upper, const std::vector<int>& lower)
    {
        // left and right bound a window of upper positions between two inner segments, and next is
        // the first lower node not yet checked. With inner segments ending at upper positions 1
        // and 4, an edge from a lower node between them to position 0 or 5 is marked, one to 1 or
        // 4 is not.
        int left = 0;
        std::size_t next = 0;
        for (std::size_t i = 0; i < lower.size(); ++i) {
            const int parent = innerParent(lower[i]);
            if (i + 1 < lower.size() && parent == NO_INDEX)
                continue;
            const int right = parent == NO_INDEX ? static_cast<int>(upper.size()) - 1 : index[parent];
            for (; next <= i; ++next) {
                for (const int edge : graph.nodes[lower[next]].inEdges) {
                    const int position = index[graph.edges[edge].source];
                    if (position < left || position > right)
                        givesWay[edge] = true;
                }
            }
            left = right;
        }
    }
};

/// One of the four placements: columns aligned with the parents or with the children, packed to one side.
class Placement final {
public:
    Placement(const Layers& layers, bool withParents, bool toTheLeft)
        : m_layers(layers), m_graph(layers.graph), m_withParents(withParents), m_toTheLeft(toTheLeft),
          m_root(m_graph.nodes.size()), m_align(m_graph.nodes.size()), m_sink(m_graph.nodes.size()),
          m_x(m_graph.nodes.size(), 0), m_isPlaced(m_graph.nodes.size())
    {
        for (int node = 0; node < m_graph.nodeCount(); ++node)
            m_root[node] = m_align[node] = m_sink[node] = node;
    }

    std::vector<Rank> run()
    {
        align();
        compact();
        std::vector<Rank> x(m_graph.nodes.size());
        for (int node = 0; node < m_graph.nodeCount(); ++node) {
            const int root = m_root[node];
            const Rank at = m_x[root] + m_classShift[m_sink[root]];
            // Packing to the right counts coordinates up from the right-hand side, so the sign
            // turns them back.
            x[node] = m_toTheLeft ? at : -at;
        }
        return x;
    }

private:
    int layerCount() const { return static_cast<int>(m_graph.order.size()); }
    const std::vector<int>& layer(int step) const
    {
        return m_graph.order[m_withParents ? step : layerCount() - 1 - step];
    }
    // Counted from the side packed to: in a layer of five, index 1 is position 1 when packing left
    // and 3 when packing right.
    int position(int node) const
    {
        const int index = m_layers.index[node];
        return m_toTheLeft ? index : static_cast<int>(m_graph.order[m_graph.nodes[node].rank].size()) - 1 - index;
    }
    /// The neighbour before the node in the packing direction.
    int before(int node) const
    {
        return m_graph.order[m_graph.nodes[node].rank][m_layers.index[node] + (m_toTheLeft ? -1 : 1)];
    }
    Rank gapBetween(int first, int second) const
    {
        // gapAfter belongs to the left-hand node of a pair, which is the second one when packing
        // to the right.
        return m_toTheLeft ? m_layers.gapAfter[first] : m_layers.gapAfter[second];
    }

    void align()
    {
        std::vector<std::pair<int, int>> neighbours;
        for (int step = 1; step < layerCount(); ++step) {
            const std::vector<int>& nodes = layer(step);
            // The position of the last neighbour joined from this layer. Taking only neighbours
            // beyond it keeps columns from crossing and a neighbour from being joined twice.
            int rightmost = -1;
            for (int i = 0; i < std::ssize(nodes); ++i) {
                const int node = nodes[m_toTheLeft ? i : std::ssize(nodes) - 1 - i];
                neighbours.clear();
                for (const int edge : m_withParents ? m_graph.nodes[node].inEdges : m_graph.nodes[node].outEdges)
                    neighbours.emplace_back(m_withParents ? m_graph.edges[edge].source : m_graph.edges[edge].target,
                                            edge);
                if (neighbours.empty())
                    continue;
                std::sort(neighbours.begin(), neighbours.end(),
                          [this](const auto& a, const auto& b) { return position(a.first) < position(b.first); });
                // An even count has two medians, and the first that can be joined wins: 4
                // neighbours try 1 and 2. An odd count tries the same one twice, and after a
                // success the test of m_align rejects the second try.
                for (const std::size_t median : {(neighbours.size() - 1) / 2, neighbours.size() / 2}) {
                    const auto [other, edge] = neighbours[median];
                    if (m_align[node] != node || m_layers.givesWay[edge] || rightmost >= position(other))
                        continue;
                    // The node becomes the last member of the column: the former last one points
                    // to it, and it closes the ring at the root.
                    m_align[other] = node;
                    m_root[node] = m_root[other];
                    m_align[node] = m_root[node];
                    rightmost = position(other);
                }
            }
        }
    }

    // A column being placed, on an explicit stack in place of recursion. member is the point
    // reached on the walk round the ring; waits says that the column before it was pushed and has
    // to finish first.
    struct Frame {
        int block;
        int member;
        bool waits;
    };

    // Each column stands as close after the columns before its members as their gaps allow. Columns that meet in this
    // way form a class; a class stands as close as it may before the classes after it.
    void compact()
    {
        std::vector<Frame> stack;
        for (int step = 0; step < layerCount(); ++step) {
            for (const int node : layer(step)) {
                if (m_root[node] != node || m_isPlaced[node])
                    continue;
                // Marked when pushed, not when finished, so that no column gets onto the stack
                // twice.
                m_isPlaced[node] = true;
                stack.push_back({node, node, false});
                placeBlocks(stack);
            }
        }
        shiftClasses();
    }

    void placeBlocks(std::vector<Frame>& stack)
    {
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (position(frame.member) > 0) {
                const int previous = before(frame.member);
                const int other = m_root[previous];
                if (!frame.waits && !m_isPlaced[other]) {
                    // Has to be set before the push, which may move the frames and leave this
                    // reference dangling. When the frame is on top again, it goes on with the same
                    // member.
                    frame.waits = true;
                    m_isPlaced[other] = true;
                    stack.push_back({other, other, false});
                    continue;
                }
                frame.waits = false;
                // A column takes the class of the first column found before it. Coordinates
                // compare only within a class, so a gap to a neighbour of another class cannot
                // bound m_x and is noted for shiftClasses.
                if (m_sink[frame.block] == frame.block)
                    m_sink[frame.block] = m_sink[other];
                if (m_sink[frame.block] != m_sink[other])
                    m_classGaps.push_back({other, frame.block, gapBetween(previous, frame.member)});
                else
                    m_x[frame.block] = std::max(m_x[frame.block], m_x[other] + gapBetween(previous, frame.member));
            }
            frame.member = m_align[frame.member];
            if (frame.member == frame.block)
                stack.pop_back();
        }
    }

    // Works backwards from the classes that have none after them. A class is ready once those
    // after it have their shifts, and takes the least room that they leave.
    void shiftClasses()
    {
        struct Gap {
            int fromClass;
            Rank amount;
        };
        const int count = m_graph.nodeCount();
        std::vector<std::vector<Gap>> before(count);
        std::vector<int> waitingFor(count);
        for (const ClassGap& gap : m_classGaps) {
            const int earlier = m_sink[gap.earlierBlock];
            const int later = m_sink[gap.laterBlock];
            // How far the earlier class can move before the gap is used up: blocks at 10 and 50
            // with a distance of 20 leave 20, while blocks at 40 and 10 give -50 and move it back.
            before[later].push_back({earlier, m_x[gap.laterBlock] - m_x[gap.earlierBlock] - gap.distance});
            // Counted by gap and not by class, to match the decrement made for each gap below.
            ++waitingFor[earlier];
        }
        m_classShift.assign(count, UNBOUNDED);
        std::vector<int> ready;
        for (int node = 0; node < count; ++node) {
            if (m_sink[node] == node && waitingFor[node] == 0)
                ready.push_back(node);
        }
        while (!ready.empty()) {
            const int later = ready.back();
            ready.pop_back();
            if (m_classShift[later] == UNBOUNDED)
                m_classShift[later] = 0;
            for (const Gap& gap : before[later]) {
                m_classShift[gap.fromClass] = std::min(m_classShift[gap.fromClass], m_classShift[later] + gap.amount);
                if (--waitingFor[gap.fromClass] == 0)
                    ready.push_back(gap.fromClass);
            }
        }
        // Only classes that block one another stay unshifted; the caller's sweep keeps their gaps.
        for (Rank& shift : m_classShift) {
            if (shift == UNBOUNDED)
                shift = 0;
        }
    }

    struct ClassGap {
        int earlierBlock;
        int laterBlock;
        Rank distance;
    };

    const Layers& m_layers;
    const SGraph& m_graph;
    bool m_withParents;
    bool m_toTheLeft;
    std::vector<int> m_root;
    // By node, the next member of its column; the last one points back to the root, so a walk from
    // the root ends where it began.
    std::vector<int> m_align;
    std::vector<int> m_sink;
    // By root, the column's coordinate within its class, counted in the packing direction.
    std::vector<Rank> m_x;
    std::vector<bool> m_isPlaced;
    std::vector<ClassGap> m_classGaps;
    std::vector<Rank> m_classShift;
};

} // namespace

std::vector<Rank> alignedPlacement(const SGraph& graph, const std::vector<std::vector<Rank>>& gaps)
{
    const Layers layers(graph, gaps);
    std::array<std::vector<Rank>, 4> placements;
    for (int kind = 0; kind < 4; ++kind)
        placements[kind] = Placement(layers, kind < 2, kind % 2 == 0).run();

    // Brings the four to the extent of the narrowest, the left-packed ones by their left ends and the others by their
    // right ends.
    std::array<std::pair<Rank, Rank>, 4> extents;
    // Needs a graph with at least one node, as an empty range has no extremes to read.
    for (int kind = 0; kind < 4; ++kind) {
        const auto [least, greatest] = std::minmax_element(placements[kind].begin(), placements[kind].end());
        extents[kind] = {*least, *greatest};
    }
    const auto narrowest = std::min_element(extents.begin(), extents.end(), [](const auto& a, const auto& b) {
        return a.second - a.first < b.second - b.first;
    });
    for (int kind = 0; kind < 4; ++kind) {
        // With the narrowest at 10 to 50, a left-packed placement from 0 to 60 moves by 10, and a
        // right-packed one from -70 to -10 moves by 60.
        const Rank shift =
            kind % 2 == 0 ? narrowest->first - extents[kind].first : narrowest->second - extents[kind].second;
        for (Rank& x : placements[kind])
            x += shift;
    }

    std::vector<Rank> x(graph.nodes.size());
    for (int node = 0; node < graph.nodeCount(); ++node) {
        // The two outermost places have no say: 0, 10, 14 and 40 give 12.
        std::array<Rank, 4> places{placements[0][node], placements[1][node], placements[2][node], placements[3][node]};
        std::sort(places.begin(), places.end());
        x[node] = (places[1] + places[2]) / 2;
    }
    // Runs left to right, so that each node is measured against a neighbour already settled: with
    // that one at 12 and a gap of 20, a node at 25 moves to 32.
    for (const std::vector<int>& layer : graph.order) {
        for (std::size_t i = 1; i < layer.size(); ++i)
            x[layer[i]] = std::max(x[layer[i]], x[layer[i - 1]] + layers.gapAfter[layer[i - 1]]);
    }
    return x;
}

} // namespace dravlo::diagram::layouts
