#include "layouts/algorithms/planarity/Planarizer.h"

#include "layouts/LayoutError.h"
#include "layouts/algorithms/orthogonal/data/OGraph.h"
#include "layouts/algorithms/planarity/Embedder.h"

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

// A face that arrives at a node from one neighbour goes on to the next neighbour in the node's rotation.
void linkSuccessors(const OGraph& graph, const PGraph& embedded)
{
    std::vector<Adjacency*> towards(graph.nodes.size());
    std::vector<int> rotation;
    for (const ONode& node : graph.nodes) {
        for (const OEdge* edge : node.edges)
            towards[edge->getOtherNode(&node)->index] = edge->source == &node ? edge->sourceAdj : edge->targetAdj;
        embedded.rotation(node.index, rotation);
        if (rotation.size() != node.edges.size())
            throw LayoutError("ERROR IN EMBEDDING");
        for (std::size_t i = 0; i < rotation.size(); ++i)
            towards[rotation[i]]->twin->setNext(towards[rotation[(i + 1) % rotation.size()]]);
    }
}

} // namespace

std::optional<std::vector<Adjacency*>> Planarizer::planarize(OGraph& graph)
{
    PGraph embedded(static_cast<int>(graph.nodes.size()));
    if (!copyEdges(graph, embedded) || !Embedder(embedded).embed())
        return std::nullopt;

    std::vector<Adjacency*> adjacencies;
    for (OEdge* edge : graph.edges) {
        graph.addAdjacencies(edge);
        adjacencies.insert(adjacencies.end(), {edge->sourceAdj, edge->targetAdj});
    }
    linkSuccessors(graph, embedded);

    graph.faces.clear();
    for (Adjacency* side : adjacencies) {
        if (!side->rightFace)
            graph.addFace()->traceFrom(side);
    }
    return adjacencies;
}

} // namespace dravlo::diagram::layouts
