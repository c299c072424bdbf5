#include "layouts/algorithms/planarity/Planarizer.h"

#include "layouts/LayoutError.h"
#include "layouts/algorithms/orthogonal/data/OGraph.h"
#include "layouts/algorithms/planarity/Embedder.h"
#include "layouts/utils/Codes.h"

namespace dravlo::diagram::layouts {

namespace {

/// Fails for a loop, for parallel edges, and for more edges than a planar graph can have.
bool copyEdges(const OGraph& graph, PGraph& copy)
{
    std::vector<const ONode*> lastSeenFrom(graph.nodes.size());
    for (const ONode& node : graph.nodes) {
        for (const OEdge* edge : node.edges) {
            const ONode* neighbour = edge->getOtherNode(&node);
            if (neighbour == &node || lastSeenFrom[neighbour->index] == &node)
                return false;
            lastSeenFrom[neighbour->index] = &node;
            if (node.index < neighbour->index && !copy.addEdge(node.index, neighbour->index))
                return false;
        }
    }
    return true;
}

/// Half-edge 2k leaves the source of the k-th listed edge, 2k + 1 its target. A face that arrives at a node from one
/// neighbour goes on to the next neighbour in the node's rotation; answers each half-edge's successor.
std::vector<int> successors(const OGraph& graph, const PGraph& embedded)
{
    const int nodeCount = static_cast<int>(graph.nodes.size());
    const int sideCount = 2 * static_cast<int>(graph.edges.size());
    // The node that each half-edge leaves, and those leaving each node, node after node in one list.
    std::vector<int> tails(sideCount);
    std::vector<int> firstAt(nodeCount + 1);
    for (int side = 0; side < sideCount; side += 2) {
        const OEdge* edge = graph.edges[side / 2];
        tails[side] = edge->source->index;
        tails[side + 1] = edge->target->index;
        ++firstAt[tails[side] + 1];
        ++firstAt[tails[side + 1] + 1];
    }
    for (int node = 0; node < nodeCount; ++node)
        firstAt[node + 1] += firstAt[node];
    std::vector<int> leaving(sideCount);
    std::vector<int> filled(firstAt.begin(), firstAt.end() - 1);
    for (int side = 0; side < sideCount; ++side)
        leaving[filled[tails[side]]++] = side;
    std::vector<int> next(sideCount, NO_INDEX);
    std::vector<int> towards(nodeCount);
    std::vector<int> rotation;
    for (int node = 0; node < nodeCount; ++node) {
        for (int at = firstAt[node]; at < firstAt[node + 1]; ++at)
            towards[tails[leaving[at] ^ 1]] = leaving[at];
        embedded.rotation(node, rotation);
        if (std::ssize(rotation) != firstAt[node + 1] - firstAt[node]
            || std::ssize(rotation) != std::ssize(graph.nodes[node].edges))
            throw LayoutError("ERROR IN EMBEDDING");
        for (std::size_t i = 0; i < rotation.size(); ++i)
            next[towards[rotation[i]] ^ 1] = towards[rotation[(i + 1) % rotation.size()]];
    }
    return next;
}

} // namespace

std::optional<std::vector<Adjacency*>> Planarizer::planarize(OGraph& graph)
{
    PGraph embedded(static_cast<int>(graph.nodes.size()));
    if (!copyEdges(graph, embedded) || !Embedder(embedded).embed())
        return std::nullopt;

    // The faces as cycles of half-edges, numbered by their first half-edge in list order.
    const std::vector<int> next = successors(graph, embedded);
    const int sideCount = static_cast<int>(next.size());
    std::vector<bool> isTraced(sideCount);
    std::vector<int> cycles;
    cycles.reserve(sideCount);
    std::vector<int> cycleStarts;
    for (int start = 0; start < sideCount; ++start) {
        if (isTraced[start])
            continue;
        cycleStarts.push_back(static_cast<int>(cycles.size()));
        for (int side = start; !isTraced[side]; side = next[side]) {
            if (next[side] == NO_INDEX)
                throw LayoutError("ERROR IN EMBEDDING");
            isTraced[side] = true;
            cycles.push_back(side);
        }
    }
    cycleStarts.push_back(sideCount);

    // The records are made face after face, in the order of their boundaries, which every later stage walks.
    std::vector<Adjacency*> adjacencies(sideCount);
    for (const int side : cycles) {
        const OEdge* edge = graph.edges[side / 2];
        adjacencies[side] = graph.addAdjacency(side % 2 ? edge->target : edge->source);
    }
    for (int side = 0; side < sideCount; side += 2)
        OGraph::pair(graph.edges[side / 2], adjacencies[side], adjacencies[side + 1]);
    for (int side = 0; side < sideCount; ++side)
        adjacencies[side]->setNext(adjacencies[next[side]]);
    graph.faces.clear();
    for (std::size_t cycle = 0; cycle + 1 < cycleStarts.size(); ++cycle) {
        Face* face = graph.addFace();
        face->adjacencies.reserve(cycleStarts[cycle + 1] - cycleStarts[cycle]);
        for (int at = cycleStarts[cycle]; at < cycleStarts[cycle + 1]; ++at) {
            face->adjacencies.push_back(adjacencies[cycles[at]]);
            adjacencies[cycles[at]]->rightFace = face;
        }
    }
    return adjacencies;
}

} // namespace dravlo::diagram::layouts
