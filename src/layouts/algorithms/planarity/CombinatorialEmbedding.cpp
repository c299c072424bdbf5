#include "layouts/algorithms/planarity/CombinatorialEmbedding.h"

#include "layouts/algorithms/planarity/Planarizer.h"

#include <algorithm>

namespace dravlo::diagram::layouts {

bool CombinatorialEmbedding::planarize()
{
    auto adjacencies = Planarizer::planarize(m_graph);
    if (!adjacencies)
        return false;
    m_adjacencies = std::move(*adjacencies);
    m_externalFace = nullptr;
    return true;
}

void CombinatorialEmbedding::expandHighDegreeVertices()
{
    // Expanding adds nodes, so choose first.
    std::vector<ONode*> crowded;
    for (ONode& node : m_graph.nodes) {
        if (node.edges.size() > MAX_ORTHOGONAL_DEGREE)
            crowded.push_back(&node);
    }
    for (ONode* node : crowded)
        expand(node);
}

// The node itself stays in the ring and keeps its first edge; the others are handed out in the order of the embedding.
void CombinatorialEmbedding::expand(ONode* node)
{
    const std::size_t degree = node->edges.size();
    std::vector<ONode*> ring{node};
    while (ring.size() < degree)
        ring.push_back(m_graph.addNode());

    OEdge* edge = node->edges.front();
    node->edges.clear();
    for (std::size_t k = 0; k < degree; ++k) {
        ring[k]->highDegreeNode = node;
        ring[k]->edges.push_back(edge);
        const bool leaves = edge->source == node;
        (leaves ? edge->source : edge->target) = ring[k];
        edge = (leaves ? edge->sourceAdj : edge->targetAdj)->prev->edge;
        m_graph.addEdge(ring[(k + 1) % degree], ring[k]);
    }
}

OEdge* CombinatorialEmbedding::splitFace(Adjacency* a, Adjacency* b)
{
    if (a == b || a->rightFace != b->rightFace)
        return nullptr;

    OEdge* edge = m_graph.addUnlistedEdge(a->node, b->node);
    m_graph.addAdjacencies(edge);
    Adjacency* beforeA = a->prev;
    b->prev->setNext(edge->targetAdj);
    edge->targetAdj->setNext(a);
    beforeA->setNext(edge->sourceAdj);
    edge->sourceAdj->setNext(b);

    b->rightFace->traceFrom(b);
    m_graph.addFace()->traceFrom(a);
    return edge;
}

OEdge* CombinatorialEmbedding::split(OEdge* edge)
{
    OEdge* second = m_graph.split(edge);
    for (Adjacency* side : {second->sourceAdj, edge->targetAdj}) {
        side->rightFace = side->prev->rightFace;
        side->rightFace->adjacencies.push_back(side);
        m_adjacencies.push_back(side);
    }
    return second;
}

bool CombinatorialEmbedding::check() const
{
    for (const Face& face : faces()) {
        const Adjacency* side = face.adjacencies.front();
        for (int steps = 1; steps <= face.size(); ++steps) {
            side = side->next;
            if (side->rightFace != &face || (side == face.adjacencies.front()) != (steps == face.size()))
                return false;
        }
    }
    return std::all_of(m_adjacencies.begin(), m_adjacencies.end(),
                       [](const Adjacency* side) { return side->rightFace; });
}

std::string CombinatorialEmbedding::toString() const
{
    std::string text;
    for (const Face& face : faces()) {
        text += "\nFace " + std::to_string(face.index) + " : ";
        for (const Adjacency* side : face.getOrderedAdjacencies())
            text += "[" + std::to_string(side->node->index) + "-" + std::to_string(side->twinNode()->index) + ")";
    }
    return text;
}

} // namespace dravlo::diagram::layouts
