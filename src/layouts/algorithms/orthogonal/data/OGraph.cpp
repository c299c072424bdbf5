/*
 * Builds the simple graph of the orthogonal layout from a layout graph and gives the later stages
 * the operations by which they extend it. Nodes, edges, half-edges and faces live in block lists,
 * so the raw pointers between them stay valid while the graph grows. The constructor sets up
 * nodes, edges and chains only; half-edges are added afterwards, and splitting an edge requires
 * that it already has them.
 */
#include "layouts/algorithms/orthogonal/data/OGraph.h"

#include "layouts/model/Graph.h"

#include <algorithm>
#include <array>
#include <utility>

namespace dravlo::diagram::layouts {

namespace {

// Meant for an edge that is in no node's list yet, since earlier ends are not cleared.
OEdge* attach(OEdge* edge, ONode* source, ONode* target)
{
    edge->source = source;
    edge->target = target;
    source->edges.push_back(edge);
    target->edges.push_back(edge);
    return edge;
}

} // namespace

OGraph::OGraph(const Graph& graph)
{
    // Layout nodes come first, so that a node's index in the layout graph also finds its copy in
    // `nodes`; dummies follow behind them.
    for (Node* node : graph.nodes())
        addNode()->originalNode = node;
    for (Edge* edge : graph.edges()) {
        // The first pieces are all listed before any second piece exists, so edges[i] is the first
        // piece of chains[i]. They have no ends until the last loop attaches them.
        if (!edge->isLoop() && graph.contains(edge->source()) && graph.contains(edge->target()))
            chains.push_back({edge, newListedEdge()});
    }

    // The ends of every chain, and whether an earlier chain joins the same two nodes: sorted by their two ends, the
    // first of each run is the earliest.
    std::vector<std::array<int, 3>> ends;
    ends.reserve(chains.size());
    for (const auto [original, edge] : chains) {
        const int source = graph.indexOf(original->source());
        const int target = graph.indexOf(original->target());
        // Smaller index first, so that the direction does not matter. Chains 0-1, 2-1 and 1-0 give
        // {0,1,0}, {1,2,1} and {0,1,2}; sorted, chain 2 follows chain 0 with the same ends, so
        // only chain 2 is a repeat.
        ends.push_back({std::min(source, target), std::max(source, target), static_cast<int>(ends.size())});
    }
    std::sort(ends.begin(), ends.end());
    std::vector<bool> isFirst(ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i)
        isFirst[ends[i][2]] = i == 0 || ends[i][0] != ends[i - 1][0] || ends[i][1] != ends[i - 1][1];

    // Goes through the chains in their original order, not the sorted one, because the order of
    // attachment shapes the embedding.
    for (std::size_t chain = 0; chain < chains.size(); ++chain) {
        const auto [original, edge] = chains[chain];
        ONode* source = &nodes[graph.indexOf(original->source())];
        ONode* target = &nodes[graph.indexOf(original->target())];
        if (isFirst[chain]) {
            attach(edge, source, target);
        } else {
            // With nodes 0 to 2, a repeated edge 1-0 becomes 1-3 and 3-0, node 3 being the dummy.
            // Adding it leaves `source` and `target` valid, as items of a BlockList never move.
            attach(edge, source, addNode());
            edge->nextInChain = addEdge(edge->target, target);
        }
    }
}

ONode* OGraph::addNode()
{
    return &nodes.emplace_back(ONode{.index = static_cast<int>(nodes.size())});
}

OEdge* OGraph::newListedEdge()
{
    return edges.emplace_back(&m_edgeStore.emplace_back());
}

OEdge* OGraph::addEdge(ONode* source, ONode* target)
{
    return attach(newListedEdge(), source, target);
}

OEdge* OGraph::addUnlistedEdge(ONode* source, ONode* target)
{
    // Missing from `edges`, the edge is skipped by toString() and by the second half of check(),
    // though both ends list it.
    return attach(&m_edgeStore.emplace_back(), source, target);
}

void OGraph::pair(OEdge* edge, Adjacency* atSource, Adjacency* atTarget)
{
    // Overwrites any earlier pairing, which split() relies on to hand a half-edge over to another
    // edge. The nodes and successors of the half-edges are left as they are.
    edge->sourceAdj = atSource;
    edge->targetAdj = atTarget;
    atSource->edge = atTarget->edge = edge;
    atSource->twin = atTarget;
    atTarget->twin = atSource;
}

Adjacency* OGraph::addAdjacency(ONode* node)
{
    return &m_adjacencyStore.emplace_back(Adjacency{.node = node});
}

void OGraph::addAdjacencies(OEdge* edge)
{
    // Reads the edge's ends, so it must be attached first. The successors are left for the caller
    // to link.
    Adjacency* atSource = &m_adjacencyStore.emplace_back(Adjacency{.node = edge->source});
    pair(edge, atSource, &m_adjacencyStore.emplace_back(Adjacency{.node = edge->target}));
}

Face* OGraph::addFace()
{
    return &faces.emplace_back(Face{.index = static_cast<int>(faces.size())});
}

OEdge* OGraph::split(OEdge* edge)
{
    ONode* middle = addNode();
    // For an edge a-b with middle m, this edge becomes a-m and the new one m-b. The new one goes
    // to the end of b's list, not to the old place, so the order around b must be read from the
    // half-edges.
    ONode* target = std::exchange(edge->target, middle);
    target->edges.remove(edge);
    middle->edges.push_back(edge);
    OEdge* second = addEdge(middle, target);
    // The new piece takes over the old successor, so a chain e, n becomes e, second, n. This fits
    // because pieces run from the chain's source to its target.
    second->nextInChain = std::exchange(edge->nextInChain, second);

    // Each old half-edge stays at its node and now leads to the middle, from where a new one goes on.
    const auto continuation = [&](Adjacency* side) {
        Adjacency* added = &m_adjacencyStore.emplace_back(Adjacency{.node = middle});
        // The old successor has to be read before the next line replaces it.
        added->setNext(side->next);
        side->setNext(added);
        return added;
    };
    Adjacency* atSource = edge->sourceAdj;
    Adjacency* atTarget = edge->targetAdj;
    // The half-edge at the old target now belongs to the second piece. If the two sides followed
    // each other in a circle, the walk becomes atSource, its continuation, atTarget, its
    // continuation, and back to atSource.
    pair(second, continuation(atSource), atTarget);
    pair(edge, atSource, continuation(atTarget));
    return second;
}

bool OGraph::check() const
{
    const auto lists = [](const ONode* node, const OEdge* edge) {
        return std::find(node->edges.begin(), node->edges.end(), edge) != node->edges.end();
    };
    // Checks both directions: a node may list only edges that end at it, and a listed edge must
    // appear at both its ends.
    for (const ONode& node : nodes) {
        for (const OEdge* edge : node.edges) {
            if (edge->source != &node && edge->target != &node)
                return false;
        }
    }
    return std::all_of(edges.begin(), edges.end(),
                       [&](const OEdge* edge) { return lists(edge->source, edge) && lists(edge->target, edge); });
}

std::string OGraph::toString() const
{
    std::string text = "\nGraph has " + std::to_string(nodes.size()) + " nodes.\nEdges :";
    for (const OEdge* edge : edges)
        text += " " + std::to_string(edge->source->index) + "-" + std::to_string(edge->target->index);
    return text + "\n";
}

} // namespace dravlo::diagram::layouts
