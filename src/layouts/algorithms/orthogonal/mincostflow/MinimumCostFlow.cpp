#include "layouts/algorithms/orthogonal/mincostflow/MinimumCostFlow.h"

#include "layouts/LayoutError.h"
#include "layouts/algorithms/orthogonal/mincostflow/TourPotentials.h"
#include "layouts/utils/SimplexTree.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <utility>

namespace dravlo::diagram::layouts {

namespace {

using Amount = std::int64_t;

/// The simplex starts from a tree of dear artificial arcs, one between each node and an extra root, and drives them
/// out. Which of several cheapest flows it finds shapes the drawing, so the order of pricing and the ties are fixed.
class Solver final {
public:
    Solver(const FlowNetwork& network, const std::vector<bool>& startTree);
    std::optional<FlowSolution> solve();

private:
    /// The arcs outside the tree wait in two lists, by the bound at which their flow stands.
    enum Bound { Lower, Upper };

    struct MCFArc {
        int tail;
        int head;
        Amount cost;
        /// This and the flow count from the lower bound.
        Amount capacity;
        Amount flow = 0;
        int nextArc = NO_INDEX;
    };

    struct Blocking {
        Amount delta;
        /// The node below the tree arc that blocks; none when the entering arc itself does.
        int node = NO_INDEX;
        bool isOnTailPath = false;
        bool isFull = false;
    };

    void buildStartingTree(std::vector<Amount> supplies, Amount largestCost, const std::vector<bool>& startTree);
    Amount potential(int node) const { return m_tour ? m_tour->at(node) : m_potentials[node]; }
    Amount reducedCost(const MCFArc& arc) const { return arc.cost + potential(arc.head) - potential(arc.tail); }
    /// Takes the first arc that would lower the cost out of its list.
    int takeEnteringArc();
    int takeFirstEligible(Bound bound, int& start, int last);
    bool raises(int node, bool isOnTailPath) const;
    Blocking findBlocking(const MCFArc& entering) const;
    /// Answers whether any flow moved.
    bool pivot(int entering);
    void pushFront(Bound bound, int arc);

    const FlowNetwork& m_network;
    const int m_root;
    /// The network's arcs, then the artificial ones.
    std::vector<MCFArc> m_arcs;
    std::vector<Amount> m_potentials;
    SimplexTree m_tree;
    std::array<int, 2> m_lists{NO_INDEX, NO_INDEX};
    /// Where the last entering arc came from, and the arc that followed it there.
    Bound m_bound = Lower;
    int m_searchPosition = NO_INDEX;
    std::vector<int> m_subtree;
    /// A potential read from the tour takes a walk up its treap, so the array keeps them while pivots move few. Once
    /// they have moved more of them, one by one, than this many times the nodes, the tour takes over: the array's share
    /// of the work then stays within a bound that grows as the network.
    static constexpr std::size_t MOVES_PER_NODE = 64;
    std::size_t m_moved = 0;
    std::optional<TourPotentials> m_tour;
};

Solver::Solver(const FlowNetwork& network, const std::vector<bool>& startTree)
    : m_network(network), m_root(static_cast<int>(network.supplies.size())), m_potentials(m_root + 1),
      m_tree(m_root + 1, m_root)
{
    std::vector<Amount> supplies = network.supplies;
    Amount largestCost = 0;
    // Each node may need an artificial arc.
    m_arcs.reserve(network.arcs.size() + m_root);
    for (const FlowNetwork::Arc& arc : network.arcs) {
        m_arcs.push_back({arc.tail, arc.head, arc.cost, arc.upperBound - arc.lowerBound});
        supplies[arc.tail] -= arc.lowerBound;
        supplies[arc.head] += arc.lowerBound;
        largestCost = std::max(largestCost, std::abs(arc.cost));
    }
    buildStartingTree(std::move(supplies), largestCost, startTree);
}

// The simplex starts from a breadth-first tree, of the caller's arcs when it names some. Where a real arc can carry
// what its side of the tree must send, it is a tree arc; elsewhere a dear artificial arc takes its place, and one joins
// each connected set to an extra root. A star of artificial arcs around the root would do as well, but its pivots build
// long paths of tree arcs, which every later pivot walks.
void Solver::buildStartingTree(std::vector<Amount> supplies, Amount largestCost, const std::vector<bool>& startTree)
{
    const int realArcs = static_cast<int>(m_arcs.size());
    const bool isStartGiven = std::ssize(startTree) == realArcs;
    const auto isUsable = [&](int arc) {
        return m_arcs[arc].tail != m_arcs[arc].head && (!isStartGiven || startTree[arc]);
    };
    // The arcs at each node with their other ends, node after node in one list.
    std::vector<int> firstAt(m_root + 1);
    for (int arc = 0; arc < realArcs; ++arc) {
        if (isUsable(arc)) {
            ++firstAt[m_arcs[arc].tail + 1];
            ++firstAt[m_arcs[arc].head + 1];
        }
    }
    std::partial_sum(firstAt.begin(), firstAt.end(), firstAt.begin());
    struct Incidence {
        int arc;
        int other;
    };
    std::vector<Incidence> incident(firstAt.back());
    std::vector<int> filled(firstAt.begin(), firstAt.end() - 1);
    for (int arc = 0; arc < realArcs; ++arc) {
        if (isUsable(arc)) {
            incident[filled[m_arcs[arc].tail]++] = {arc, m_arcs[arc].head};
            incident[filled[m_arcs[arc].head]++] = {arc, m_arcs[arc].tail};
        }
    }
    std::vector<int> parent(m_root, NO_INDEX);
    std::vector<int> via(m_root, NO_INDEX);
    std::vector<int> order;
    order.reserve(m_root);
    for (int start = 0; start < m_root; ++start) {
        if (parent[start] != NO_INDEX)
            continue;
        parent[start] = m_root;
        order.push_back(start);
        for (std::size_t i = order.size() - 1; i < order.size(); ++i) {
            const int node = order[i];
            for (int at = firstAt[node]; at < firstAt[node + 1]; ++at) {
                const auto [arc, other] = incident[at];
                if (parent[other] == NO_INDEX) {
                    parent[other] = node;
                    via[other] = arc;
                    order.push_back(other);
                }
            }
        }
    }

    // What each subtree must send out; children come before their parents.
    std::vector<Amount> sends = std::move(supplies);
    for (auto node = order.rbegin(); node != order.rend(); ++node) {
        if (parent[*node] != m_root)
            sends[parent[*node]] += sends[*node];
    }
    const Amount dearerThanAnyPath = 1 + (m_root + 1) * largestCost;
    std::vector<bool> isTreeArc(realArcs);
    for (auto node = order.rbegin(); node != order.rend(); ++node) {
        const int up = parent[*node];
        const Amount out = sends[*node];
        if (const int arc = via[*node]; arc != NO_INDEX) {
            MCFArc& real = m_arcs[arc];
            if ((real.tail == *node ? out >= 0 : out <= 0) && std::abs(out) <= real.capacity) {
                real.flow = std::abs(out);
                isTreeArc[arc] = true;
                m_tree.attach(*node, up, arc);
                continue;
            }
        }
        m_tree.attach(*node, up, static_cast<int>(m_arcs.size()));
        m_arcs.push_back({out >= 0 ? *node : up, out >= 0 ? up : *node, dearerThanAnyPath,
                          std::numeric_limits<Amount>::max(), std::abs(out)});
    }
    // Every tree arc has reduced cost 0.
    for (const int node : order) {
        const MCFArc& arc = m_arcs[m_tree.arc(node)];
        m_potentials[node] = m_potentials[parent[node]] + (arc.tail == node ? arc.cost : -arc.cost);
    }

    for (int arc = realArcs - 1; arc >= 0; --arc) {
        if (m_arcs[arc].tail != m_arcs[arc].head && !isTreeArc[arc])
            pushFront(Lower, arc);
    }
    m_searchPosition = m_lists[Lower];
}

std::optional<FlowSolution> Solver::solve()
{
    // Pivots that move nothing could go round in a circle; no network is known to do so, but none may hang the caller.
    const std::size_t patience = 100 * m_arcs.size();
    std::size_t idlePivots = 0;
    for (int entering = takeEnteringArc(); entering != NO_INDEX; entering = takeEnteringArc()) {
        idlePivots = pivot(entering) ? 0 : idlePivots + 1;
        if (idlePivots > patience)
            throw LayoutError("INTERNAL ERROR");
    }

    const std::size_t realArcs = m_network.arcs.size();
    if (std::any_of(m_arcs.begin() + realArcs, m_arcs.end(), [](const MCFArc& arc) { return arc.flow != 0; }))
        return std::nullopt;
    FlowSolution solution;
    for (int node = 0; node < m_root; ++node)
        solution.potentials.push_back(potential(node));
    for (std::size_t arc = 0; arc < realArcs; ++arc)
        solution.flows.push_back(m_network.arcs[arc].lowerBound + m_arcs[arc].flow);
    return solution;
}

int Solver::takeEnteringArc()
{
    const Bound current = m_bound;
    const Bound other = current == Lower ? Upper : Lower;
    const int position = m_searchPosition;
    int entering = position == NO_INDEX ? NO_INDEX : takeFirstEligible(current, m_arcs[position].nextArc, NO_INDEX);
    if (entering == NO_INDEX)
        entering = takeFirstEligible(other, m_lists[other], NO_INDEX);
    if (entering == NO_INDEX)
        entering = takeFirstEligible(current, m_lists[current], position);
    return entering;
}

int Solver::takeFirstEligible(Bound bound, int& start, int last)
{
    for (int* link = &start; *link != NO_INDEX; link = &m_arcs[*link].nextArc) {
        const int arc = *link;
        const Amount cost = reducedCost(m_arcs[arc]);
        if (bound == Lower ? cost < 0 : cost > 0) {
            m_bound = bound;
            m_searchPosition = *link = m_arcs[arc].nextArc;
            return arc;
        }
        if (arc == last)
            break;
    }
    return NO_INDEX;
}

// Flow pushed along the entering arc comes back up from its head and down to its tail.
bool Solver::raises(int node, bool isOnTailPath) const
{
    const bool pointsUp = m_arcs[m_tree.arc(node)].tail == node;
    return (pointsUp != isOnTailPath) == (m_bound == Lower);
}

Solver::Blocking Solver::findBlocking(const MCFArc& entering) const
{
    Blocking blocking{entering.capacity};
    m_tree.forEachOnCycle(entering.tail, entering.head, [&](int node, bool isOnTailPath) {
        const MCFArc& arc = m_arcs[m_tree.arc(node)];
        const bool fills = raises(node, isOnTailPath);
        if (const Amount limit = fills ? arc.capacity - arc.flow : arc.flow; limit < blocking.delta)
            blocking = {limit, node, isOnTailPath, fills};
    });
    return blocking;
}

bool Solver::pivot(int entering)
{
    MCFArc& arc = m_arcs[entering];
    const Blocking blocking = findBlocking(arc);
    arc.flow += m_bound == Lower ? blocking.delta : -blocking.delta;
    m_tree.forEachOnCycle(arc.tail, arc.head, [&](int node, bool isOnTailPath) {
        m_arcs[m_tree.arc(node)].flow += raises(node, isOnTailPath) ? blocking.delta : -blocking.delta;
    });

    if (blocking.node == NO_INDEX) {
        pushFront(m_bound == Lower ? Upper : Lower, entering);
        return blocking.delta > 0;
    }

    if (const int leaving = m_tree.arc(blocking.node); leaving < std::ssize(m_network.arcs))
        pushFront(blocking.isFull ? Upper : Lower, leaving);
    const Amount shift = blocking.isOnTailPath ? reducedCost(arc) : -reducedCost(arc);
    const int inner = blocking.isOnTailPath ? arc.tail : arc.head;
    const int outer = blocking.isOnTailPath ? arc.head : arc.tail;
    if (m_tour) {
        m_tour->exchange(m_tree, blocking.node, inner, outer, shift);
    } else {
        // Potentials count only by their differences, so the smaller side of the cut moves. In a tree shaped like a
        // long path both sides are large, pivot after pivot, and the tour takes over.
        const bool movesBelow = 2 * m_tree.size(blocking.node) <= m_tree.size(m_tree.root());
        if (movesBelow)
            m_tree.collect(blocking.node, m_subtree);
        else
            m_tree.collect(m_tree.root(), m_subtree, blocking.node);
        for (const int node : m_subtree)
            m_potentials[node] += movesBelow ? shift : -shift;
        m_moved += m_subtree.size();
    }
    m_tree.exchange(blocking.node, inner, outer, entering);
    if (!m_tour && m_moved > MOVES_PER_NODE * m_potentials.size())
        m_tour.emplace(m_tree, m_potentials);
    return blocking.delta > 0;
}

void Solver::pushFront(Bound bound, int arc)
{
    m_arcs[arc].nextArc = std::exchange(m_lists[bound], arc);
}

} // namespace

std::optional<FlowSolution> MinimumCostFlow::run(const FlowNetwork& network, const std::vector<bool>& startTree)
{
    const auto& [supplies, arcs] = network;
    const auto isNode = [&](int node) { return node >= 0 && node < std::ssize(network.supplies); };
    const auto isCrossed = [](const FlowNetwork::Arc& arc) { return arc.lowerBound > arc.upperBound; };
    const auto isRefused = [&](const FlowNetwork::Arc& arc) {
        return arc.lowerBound < 0 || !isNode(arc.tail) || !isNode(arc.head);
    };

    if (std::any_of(arcs.begin(), arcs.end(), isCrossed)
        || std::accumulate(supplies.begin(), supplies.end(), Amount{0}) != 0)
        throw LayoutError("INTERNAL ERROR");
    if (std::any_of(arcs.begin(), arcs.end(), isRefused))
        return std::nullopt;
    return Solver(network, startTree).solve();
}

} // namespace dravlo::diagram::layouts
