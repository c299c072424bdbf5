#include "layouts/algorithms/sugiyama/Layerer.h"

#include "layouts/LayoutError.h"
#include "layouts/algorithms/sugiyama/FeasibleTree.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace dravlo::diagram::layouts {

namespace {

/// The search takes the most negative cut value among this many tree edges, which is far cheaper than among all.
constexpr int MAX_SEARCH = 50;

/// An exchange costs the nodes on the smaller side of its cut, and on some graphs, such as a hub linked to every node
/// of a long chain, the number of exchanges grows with the nodes too. The ranking therefore stops, with every edge
/// still long enough, once it has visited this many nodes for each node and edge times the number of bits of their
/// count; a graph of a few thousand nodes never comes near it, and a larger one keeps what the start gave it and the
/// exchanges so far improved.
constexpr std::int64_t WORK_PER_ITEM_AND_BIT = 8;
constexpr std::int64_t LEAST_WORK = 4'000'000;

} // namespace

Layerer::Layerer(SGraph& graph)
    : m_graph(graph), m_tree(graph.nodeCount(), 0), m_cutValues(graph.edges.size()), m_marks(graph.nodes.size())
{
    const auto items = static_cast<std::uint64_t>(graph.nodeCount() + graph.edgeCount());
    m_workLeft = std::max(LEAST_WORK, WORK_PER_ITEM_AND_BIT * static_cast<std::int64_t>(items * std::bit_width(items)));
}

bool Layerer::assignLayers(bool ranksAreFeasible)
{
    m_treeEdges = buildFeasibleTree(m_graph, ranksAreFeasible);
    plantTree();

    // Exchanges that move nothing could go round in a circle. Always choosing by edge number cannot.
    const int patience = 4 * m_graph.edgeCount() + MAX_SEARCH;
    bool isOptimal = false;
    for (int idleExchanges = 0; !isOptimal && m_workLeft > 0;) {
        const int leaving = idleExchanges < patience ? findLeavingEdge() : findFirstNegativeEdge();
        isOptimal = leaving == NO_INDEX;
        if (!isOptimal)
            idleExchanges = exchange(leaving) ? 0 : idleExchanges + 1;
    }
    normalise();
    return isOptimal;
}

void Layerer::plantTree()
{
    std::vector<std::int64_t> outflows(m_graph.nodes.size());
    for (const SEdge& edge : m_graph.edges) {
        outflows[edge.source] += edge.weight;
        outflows[edge.target] -= edge.weight;
    }
    for (const SNode& node : m_graph.nodes)
        m_ranks.push_back(node.rank);

    // Each tree edge was listed when it reached a new node, so backwards the list meets children before parents.
    std::vector<int> children;
    std::vector<bool> isReached(m_graph.nodes.size());
    isReached[m_tree.root()] = true;
    for (const int index : m_treeEdges) {
        const SEdge& edge = m_graph.edges[index];
        children.push_back(isReached[edge.source] ? edge.target : edge.source);
        isReached[children.back()] = true;
    }
    for (std::size_t i = m_treeEdges.size(); i-- > 0;) {
        const SEdge& edge = m_graph.edges[m_treeEdges[i]];
        const int child = children[i];
        const int parent = child == edge.source ? edge.target : edge.source;
        m_tree.attach(child, parent, m_treeEdges[i]);
        m_cutValues[m_treeEdges[i]] = child == edge.source ? outflows[child] : -outflows[child];
        outflows[parent] += outflows[child];
    }
}

int Layerer::findLeavingEdge()
{
    const int count = static_cast<int>(m_treeEdges.size());
    int leaving = NO_INDEX;
    std::int64_t leastCutValue = 0;
    for (int examined = 0; leaving == NO_INDEX && examined < count; examined += MAX_SEARCH) {
        for (int i = 0; i < MAX_SEARCH; ++i) {
            if (++m_searchPosition == count)
                m_searchPosition = 0;
            if (const std::int64_t cutValue = m_cutValues[m_treeEdges[m_searchPosition]]; cutValue < leastCutValue) {
                leastCutValue = cutValue;
                leaving = m_searchPosition;
            }
        }
    }
    return leaving;
}

int Layerer::findFirstNegativeEdge() const
{
    int leaving = NO_INDEX;
    for (int position = 0; position < std::ssize(m_treeEdges); ++position) {
        const int edge = m_treeEdges[position];
        if (m_cutValues[edge] < 0 && (leaving == NO_INDEX || edge < m_treeEdges[leaving]))
            leaving = position;
    }
    return leaving;
}

bool Layerer::exchange(int leavingPosition)
{
    const int leaving = m_treeEdges[leavingPosition];
    const bool headIsBelow = m_tree.arc(m_graph.edges[leaving].target) == leaving;
    const int below = headIsBelow ? m_graph.edges[leaving].target : m_graph.edges[leaving].source;
    const bool sideIsHead = markSmallerSide(below) == headIsBelow;

    const int entering = findEnteringEdge(sideIsHead);
    const SEdge& edge = m_graph.edges[entering];
    const Rank slack = m_ranks[edge.target] - m_ranks[edge.source] - edge.minLength;
    for (const int node : m_side)
        m_ranks[node] += sideIsHead ? slack : -slack;

    const std::int64_t cutValue = m_cutValues[leaving];
    m_tree.forEachOnCycle(edge.source, edge.target, [&](int node, bool fromSource) {
        const int arc = m_tree.arc(node);
        m_cutValues[arc] += (m_graph.edges[arc].source == node) == fromSource ? cutValue : -cutValue;
    });
    m_cutValues[entering] = -cutValue;

    m_tree.exchange(below, headIsBelow ? edge.source : edge.target, headIsBelow ? edge.target : edge.source, entering);
    m_treeEdges.erase(m_treeEdges.begin() + leavingPosition);
    m_treeEdges.push_back(entering);
    return slack > 0;
}

// Ranks count only relative to one another, so either side of a cut may be the one that is searched and moved.
bool Layerer::markSmallerSide(int below)
{
    const bool subtreeIsSmaller = m_tree.size(below) <= m_graph.nodeCount() / 2;
    m_tree.collect(subtreeIsSmaller ? below : m_tree.root(), m_side, below);
    m_workLeft -= static_cast<std::int64_t>(m_side.size());
    ++m_mark;
    for (const int node : m_side)
        m_marks[node] = m_mark;
    return subtreeIsSmaller;
}

int Layerer::findEnteringEdge(bool sideIsHead) const
{
    std::pair<Rank, int> best{std::numeric_limits<Rank>::max(), NO_INDEX};
    for (const int node : m_side) {
        for (const int index : sideIsHead ? m_graph.nodes[node].outEdges : m_graph.nodes[node].inEdges) {
            const SEdge& edge = m_graph.edges[index];
            if (m_marks[sideIsHead ? edge.target : edge.source] != m_mark)
                best = std::min(best, {m_ranks[edge.target] - m_ranks[edge.source] - edge.minLength, index});
        }
    }
    if (best.second == NO_INDEX)
        throw LayoutError("Error");
    return best.second;
}

void Layerer::normalise()
{
    const Rank least = *std::min_element(m_ranks.begin(), m_ranks.end());
    for (int node = 0; node < m_graph.nodeCount(); ++node)
        m_graph.nodes[node].rank = m_ranks[node] - least;
}

} // namespace dravlo::diagram::layouts
