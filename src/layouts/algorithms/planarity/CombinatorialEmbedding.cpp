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
// The corners come between the groups of a side, so that each side has as many edges as the others, give or take one.
void CombinatorialEmbedding::expand(ONode* node)
{
    std::vector<Adjacency*> leaving;
    const OEdge* firstEdge = node->edges.front();
    Adjacency* const first = firstEdge->source == node ? firstEdge->sourceAdj : firstEdge->targetAdj;
    for (Adjacency* side = first; leaving.empty() || side != first; side = side->prev->twin)
        leaving.push_back(side);

    // The ring in the order in which its inside runs.
    constexpr std::size_t sides = 4;
    std::vector<ONode*> ring;
    std::vector<Adjacency*> portOf;
    node->edges.clear();
    for (std::size_t k = 0, side = 0, sideEnd = 0; k < leaving.size(); ++k) {
        ONode* port = k == 0 ? node : m_graph.addNode();
        port->highDegreeNode = node;
        OEdge* edge = leaving[k]->edge;
        (edge->source == leaving[k]->node ? edge->source : edge->target) = port;
        leaving[k]->node = port;
        port->edges.push_back(edge);
        ring.push_back(port);
        portOf.push_back(leaving[k]);
        if (k + 1 == sideEnd + leaving.size() / sides + (side < leaving.size() % sides ? 1 : 0)) {
            sideEnd = k + 1;
            ++side;
            ONode* corner = m_graph.addNode();
            corner->highDegreeNode = node;
            corner->isRingCorner = true;
            ring.push_back(corner);
            portOf.push_back(nullptr);
        }
    }

    // Ring edge j runs from ring node j + 1 back to ring node j: its source half lies outside, its target half inside.
    const std::size_t count = ring.size();
    std::vector<OEdge*> ringEdges;
    for (std::size_t j = 0; j < count; ++j) {
        OEdge* edge = m_graph.addEdge(ring[(j + 1) % count], ring[j]);
        edge->highDegreeNode = node;
        m_graph.addAdjacencies(edge);
        m_adjacencies.insert(m_adjacencies.end(), {edge->sourceAdj, edge->targetAdj});
        ringEdges.push_back(edge);
    }
    // Outside, a face that came in along a port's own edge goes round the ring back to the port before it.
    for (std::size_t j = 0; j < count; ++j) {
        Adjacency* outside = ringEdges[j]->sourceAdj;
        const std::size_t after = (j + 1) % count;
        if (portOf[after])
            portOf[after]->twin->setNext(outside);
        outside->setNext(portOf[j] ? portOf[j] : ringEdges[(j + count - 1) % count]->sourceAdj);
        ringEdges[j]->targetAdj->setNext(ringEdges[after]->targetAdj);
    }
    // Only now are the outer faces' cycles whole again.
    for (OEdge* edge : ringEdges) {
        Adjacency* outside = edge->sourceAdj;
        Adjacency* known = outside;
        while (!known->rightFace)
            known = known->next;
        outside->rightFace = known->rightFace;
        outside->rightFace->adjacencies.push_back(outside);
    }
    Face* inside = m_graph.addFace();
    inside->highDegreeNode = node;
    inside->traceFrom(ringEdges.front()->targetAdj);
}

OEdge* CombinatorialEmbedding::splitFace(Adjacency* a, Adjacency* b, bool retrace)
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

    Face* old = b->rightFace;
    if (retrace)
        old->traceFrom(b);
    else
        edge->sourceAdj->rightFace = old;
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
