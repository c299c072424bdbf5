#include "layouts/algorithms/orthogonal/CompactionGraph.h"

#include "layouts/LayoutError.h"
#include "layouts/utils/Codes.h"

#include <algorithm>
#include <numeric>

namespace dravlo::diagram::layouts {

// One walk along the faces, in the order in which their half-edges lie in memory: the edges across the pass join
// their ends into lines, and those along it become arcs between the nodes, which then map to their lines.
CompactionGraph::CompactionGraph(const OGraph& graph, Direction direction)
    : m_pathVertices(graph.nodes.size(), NO_INDEX)
{
    // Each line's nodes hang from its first node in node order.
    std::vector<int> line(graph.nodes.size());
    std::iota(line.begin(), line.end(), 0);
    const auto find = [&line](int node) {
        while (line[node] != node)
            node = line[node] = line[line[node]];
        return node;
    };
    // An edge across the pass has one side in each of the two other directions; one of them joins its ends.
    const Direction across = turned(direction, 1);
    m_faceCount = static_cast<int>(graph.faces.size());
    for (const Face& face : graph.faces) {
        for (const Adjacency* side : face.adjacencies) {
            if (side->direction == Direction::DIR_UNDEFINED)
                throw LayoutError("Undefined Direction");
            if (side->direction == direction) {
                m_arcs.push_back({side->node->index, side->twinNode()->index});
                m_sides.push_back({side->rightFace->index, side->twin->rightFace->index});
            } else if (side->direction == across) {
                const int one = find(side->node->index);
                const int other = find(side->twinNode()->index);
                line[std::max(one, other)] = std::min(one, other);
            }
        }
    }
    for (int node = 0; node < std::ssize(line); ++node) {
        const int first = find(node);
        m_pathVertices[node] = first == node ? m_vertexCount++ : m_pathVertices[first];
    }
    for (BasicArc& arc : m_arcs)
        arc = {m_pathVertices[arc.source], m_pathVertices[arc.target]};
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
