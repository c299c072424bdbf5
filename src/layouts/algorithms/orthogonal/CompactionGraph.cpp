#include "layouts/algorithms/orthogonal/CompactionGraph.h"

#include "layouts/LayoutError.h"
#include "layouts/utils/Codes.h"

#include <algorithm>

namespace dravlo::diagram::layouts {

CompactionGraph::CompactionGraph(const OGraph& graph, Direction direction)
    : m_pathVertices(graph.nodes.size(), NO_INDEX)
{
    std::vector<const ONode*> pending;
    for (const ONode& node : graph.nodes) {
        if (pathVertexOf(node) == NO_INDEX)
            insertPathVertex(node, direction, pending);
    }
    m_faceCount = static_cast<int>(graph.faces.size());
    for (const Face& face : graph.faces) {
        for (const Adjacency* side : face.adjacencies) {
            if (side->direction == Direction::DIR_UNDEFINED)
                throw LayoutError("Undefined Direction");
            if (side->direction == direction) {
                m_arcs.push_back({pathVertexOf(*side->node), pathVertexOf(*side->twinNode())});
                m_sides.push_back({side->rightFace->index, side->twin->rightFace->index});
            }
        }
    }
}

void CompactionGraph::insertPathVertex(const ONode& start, Direction direction, std::vector<const ONode*>& pending)
{
    for (pending.assign(1, &start); !pending.empty();) {
        const ONode* node = pending.back();
        pending.pop_back();
        m_pathVertices[node->index] = m_vertexCount;
        for (const OEdge* edge : node->edges) {
            const bool runsAcross = edge->sourceAdj->direction != direction && edge->targetAdj->direction != direction;
            if (runsAcross && pathVertexOf(*edge->getOtherNode(node)) == NO_INDEX)
                pending.push_back(edge->getOtherNode(node));
        }
    }
    ++m_vertexCount;
}

CompactionGraph::BasicArc CompactionGraph::closingArc() const
{
    const auto firstThatIsNo = [this](int BasicArc::*end) {
        std::vector<bool> isEnd(m_vertexCount);
        for (const BasicArc& arc : m_arcs)
            isEnd[arc.*end] = true;
        const auto first = std::find(isEnd.begin(), isEnd.end(), false);
        if (first == isEnd.end())
            throw LayoutError("Error");
        return static_cast<int>(first - isEnd.begin());
    };
    return {firstThatIsNo(&BasicArc::target), firstThatIsNo(&BasicArc::source)};
}

} // namespace dravlo::diagram::layouts
