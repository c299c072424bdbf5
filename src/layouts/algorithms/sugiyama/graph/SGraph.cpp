/*
 * Keeps the working graph of the layered layout consistent while its stages add, turn and split
 * edges. Nodes and edges refer to each other by index, and nothing here removes an element from
 * either list, so an index stays valid once given out. An edge is entered in the lists of both its
 * ends through attach() and taken out through detach(), which find those ends in the edge itself.
 */
#include "layouts/algorithms/sugiyama/graph/SGraph.h"

#include "layouts/model/Graph.h"

namespace dravlo::diagram::layouts {

SGraph::SGraph(const Graph& graph)
{
    // The edges below translate their ends with indexOf(), so the nodes have to go in in the order
    // of the graph's own list.
    for (Node* node : graph.nodes())
        addNode({.originalNode = node, .center = node->center(), .size = node->size()});
    for (Edge* edge : graph.edges()) {
        if (!edge->isLoop() && graph.contains(edge->source()) && graph.contains(edge->target()))
            addEdge({.source = graph.indexOf(edge->source()),
                     .target = graph.indexOf(edge->target()),
                     .originalEdge = edge});
    }
}

int SGraph::addNode(SNode node)
{
    nodes.push_back(std::move(node));
    return nodeCount() - 1;
}

int SGraph::addEdge(SEdge edge)
{
    edges.push_back(edge);
    attach(edgeCount() - 1);
    return edgeCount() - 1;
}

void SGraph::reverse(int edge)
{
    // Detaching looks up the lists by the present ends, so it must come before the swap.
    detach(edge);
    std::swap(edges[edge].source, edges[edge].target);
    edges[edge].isReversed = !edges[edge].isReversed;
    attach(edge);
}

void SGraph::replaceLongEdges()
{
    // The count is taken beforehand, so the segments appended on the way are not visited
    // themselves.
    for (int index = 0, count = edgeCount(); index < count; ++index) {
        // A copy, because addEdge() may reallocate the list and leave a reference dangling.
        const SEdge edge = edges[index];
        const Rank dummies = slack(edge);
        if (dummies <= 0)
            continue;
        detach(index);
        // The segments follow one another in the list from here. An edge from rank 2 to rank 5
        // with minLength 1 has a slack of 2: it gets dummies at ranks 3 and 4 and three segments.
        edges[index].firstSegment = edgeCount();
        int from = edge.source;
        for (Rank i = 0; i <= dummies; ++i) {
            const int to = i < dummies ? addNode({.rank = nodes[from].rank + 1}) : edge.target;
            addEdge({.source = from, .target = to, .isReversed = edge.isReversed});
            from = to;
        }
    }
}

std::string SGraph::toString() const
{
    // A layer with node 3, leading to 5 and 7, and node 4, leading nowhere, reads "Layer 0: 3>5,7
    // 4".
    std::string text;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        text += "Layer " + std::to_string(rank) + ":";
        for (const int node : order[rank]) {
            text += " " + std::to_string(node);
            for (const int edge : nodes[node].outEdges)
                text += (edge == nodes[node].outEdges.front() ? ">" : ",") + std::to_string(edges[edge].target);
        }
        text += "\n";
    }
    return text;
}

void SGraph::attach(int edge)
{
    nodes[edges[edge].source].outEdges.push_back(edge);
    nodes[edges[edge].target].inEdges.push_back(edge);
}

void SGraph::detach(int edge)
{
    std::erase(nodes[edges[edge].source].outEdges, edge);
    std::erase(nodes[edges[edge].target].inEdges, edge);
}

} // namespace dravlo::diagram::layouts
