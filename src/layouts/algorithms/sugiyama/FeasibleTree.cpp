/*
 * Builds a spanning tree of slackless edges in three steps that hand over through the ranks stored
 * in the graph. Longest-path ranking runs first unless the caller vouches for its ranks, then
 * Tightener shifts nodes until slackless edges connect them all, and tightTree reads the tree off
 * those ranks without changing them. The graph needs at least one node, as both later steps index
 * one unconditionally.
 */
#include "layouts/algorithms/sugiyama/FeasibleTree.h"

#include "layouts/LayoutError.h"
#include "layouts/algorithms/sugiyama/graph/SGraph.h"

#include <algorithm>
#include <optional>
#include <queue>

namespace dravlo::diagram::layouts {

namespace {

// Takes nodes in topological order: one is queued when its last incoming edge has been handled, so
// its rank is final before it is passed on. With minimum lengths 1 and 2 from predecessors at
// ranks 3 and 0, the node gets max(4, 2) = 4.
void rankByLongestPath(SGraph& graph)
{
    std::vector<std::size_t> waitingFor;
    std::vector<int> queue;
    for (int node = 0; node < graph.nodeCount(); ++node) {
        graph.nodes[node].rank = 0;
        waitingFor.push_back(graph.nodes[node].inEdges.size());
        if (waitingFor.back() == 0)
            queue.push_back(node);
    }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const SNode& node = graph.nodes[queue[i]];
        for (const int index : node.outEdges) {
            const SEdge& edge = graph.edges[index];
            Rank& rank = graph.nodes[edge.target].rank;
            rank = std::max(rank, node.rank + edge.minLength);
            if (--waitingFor[edge.target] == 0)
                queue.push_back(edge.target);
        }
    }
}

// The lowest-numbered node at either end of a tight edge, or node 0 when no edge is tight.
int firstNodeWithTightEdge(const SGraph& graph)
{
    int first = graph.nodeCount();
    for (const SEdge& edge : graph.edges) {
        if (graph.slack(edge) == 0)
            first = std::min({first, edge.source, edge.target});
    }
    return first == graph.nodeCount() ? 0 : first;
}

/// Grows a set of nodes joined by tight edges until it holds them all, each time shifting the set just far enough for
/// the nearest edge at its border to become tight. The set's ranks are kept relative to a common offset and the border
/// in two heaps, so that a shift costs nothing.
class Tightener final {
public:
    explicit Tightener(SGraph& graph) : m_graph(graph), m_isInside(graph.nodes.size()), m_scanOrder(graph.edges.size())
    {
        int position = 0;
        for (const SNode& node : graph.nodes) {
            for (const int edge : node.outEdges)
                m_scanOrder[edge] = position++;
        }
    }

    void run()
    {
        take(firstNodeWithTightEdge(m_graph));
        for (int taken = 1; taken < m_graph.nodeCount(); ++taken)
            takeNearest();
        for (SNode& node : m_graph.nodes)
            node.rank += m_offset;
    }

private:
    // Members are compared in declaration order, so slack decides first and scan order breaks
    // ties; reordering them would change which node is taken next.
    struct BorderEdge {
        /// As it is when the offset is 0.
        Rank slack;
        int scanOrder;
        int outerEnd;

        auto operator<=>(const BorderEdge&) const = default;
    };
    using Border = std::priority_queue<BorderEdge, std::vector<BorderEdge>, std::greater<>>;

    void take(int node)
    {
        m_isInside[node] = true;
        // The true rank of an inside node is its stored rank plus the offset. A node of rank 5
        // taken at offset 2 is stored as 3, and run() adds the final offset back.
        m_graph.nodes[node].rank -= m_offset;
        for (const int edge : m_graph.nodes[node].outEdges)
            offer(m_leaving, edge, m_graph.edges[edge].target);
        for (const int edge : m_graph.nodes[node].inEdges)
            offer(m_entering, edge, m_graph.edges[edge].source);
    }

    void offer(Border& border, int edge, int outerEnd)
    {
        if (!m_isInside[outerEnd])
            border.push({m_graph.slack(m_graph.edges[edge]), m_scanOrder[edge], outerEnd});
    }

    std::optional<BorderEdge> nearest(Border& border, Rank addedSlack)
    {
        // Entries go stale when their outer end is taken through another edge. Nodes never leave
        // the set, so these can be dropped for good.
        while (!border.empty() && m_isInside[border.top().outerEnd])
            border.pop();
        if (border.empty())
            return std::nullopt;
        BorderEdge edge = border.top();
        edge.slack += addedSlack;
        return edge;
    }

    void takeNearest()
    {
        // Raising the offset moves the set towards the targets of its leaving edges and away from
        // the sources of its entering ones, hence the opposite signs.
        const auto leaving = nearest(m_leaving, -m_offset);
        const auto entering = nearest(m_entering, m_offset);
        if (!leaving && !entering)
            throw LayoutError("Error");
        const bool forwards = !entering || (leaving && *leaving < *entering);
        // With nearest slacks of 3 leaving and 5 entering, the offset grows by 3: the leaving edge
        // becomes tight and the entering one has slack 8. Moving by the smaller slack keeps the
        // other border edges from becoming too short.
        m_offset += forwards ? leaving->slack : -entering->slack;
        take((forwards ? leaving : entering)->outerEnd);
    }

    SGraph& m_graph;
    std::vector<bool> m_isInside;
    /// By edge: decides among edges of equal slack.
    std::vector<int> m_scanOrder;
    Border m_leaving;
    Border m_entering;
    Rank m_offset = 0;
};

/// Depth first from the first node, trying outgoing edges before incoming ones.
std::vector<int> tightTree(const SGraph& graph)
{
    // Keeps the place in a node's edges, outgoing then incoming, so that the walk resumes there
    // after a branch without recursion.
    struct Visit {
        int node;
        std::size_t nextEdge = 0;
    };
    std::vector<int> treeEdges;
    std::vector<bool> isInTree(graph.nodes.size());
    isInTree[0] = true;
    for (std::vector<Visit> path{{0}}; !path.empty();) {
        const SNode& node = graph.nodes[path.back().node];
        const std::size_t position = path.back().nextEdge++;
        if (position == node.outEdges.size() + node.inEdges.size()) {
            path.pop_back();
            continue;
        }
        const bool isOutgoing = position < node.outEdges.size();
        const int index = isOutgoing ? node.outEdges[position] : node.inEdges[position - node.outEdges.size()];
        const SEdge& edge = graph.edges[index];
        const int other = isOutgoing ? edge.target : edge.source;
        if (!isInTree[other] && graph.slack(edge) == 0) {
            isInTree[other] = true;
            // Each edge is listed as it reaches a new node, so a parent's edge precedes those of
            // its children. Layerer::plantTree walks the list backwards and depends on this.
            treeEdges.push_back(index);
            path.push_back({other});
        }
    }
    return treeEdges;
}

} // namespace

std::vector<int> buildFeasibleTree(SGraph& graph, bool ranksAreFeasible)
{
    if (!ranksAreFeasible)
        rankByLongestPath(graph);
    Tightener(graph).run();
    return tightTree(graph);
}

} // namespace dravlo::diagram::layouts
