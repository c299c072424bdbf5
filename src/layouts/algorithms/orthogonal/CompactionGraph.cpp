#include "layouts/algorithms/orthogonal/CompactionGraph.h"

#include "layouts/LayoutError.h"
#include "layouts/utils/Codes.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace dravlo::diagram::layouts {

namespace {

/// Each line's nodes hang from its first node in node order.
int firstOnLine(std::vector<int>& line, int node)
{
    while (line[node] != node)
        node = line[node] = line[line[node]];
    return node;
}

} // namespace

CompactionGraph::CompactionGraph(const OGraph& graph, Direction direction)
    : CompactionGraph(std::move(passes(graph, {direction}).front()))
{
}

// One walk along the faces, in the order in which their half-edges lie in memory: the edges across a pass join their
// ends into lines, and those along it become arcs between the nodes, which then map to their lines. Every pass sees the
// half-edges in the same order, so walking once for all of them makes the same passes, and reads the drawing's
// scattered half-edges, nodes and faces once.
std::vector<CompactionGraph> CompactionGraph::passes(const OGraph& graph, const std::vector<Direction>& directions)
{
    const std::size_t count = directions.size();
    std::vector<CompactionGraph> made;
    made.reserve(count);
    std::vector<std::vector<int>> lines(count, std::vector<int>(graph.nodes.size()));
    // An edge across a pass has one side in each of the two other directions; one of them joins its ends.
    std::vector<Direction> across;
    for (std::size_t pass = 0; pass < count; ++pass) {
        made.push_back(CompactionGraph());
        std::iota(lines[pass].begin(), lines[pass].end(), 0);
        across.push_back(turned(directions[pass], 1));
        made[pass].m_pathVertices.assign(graph.nodes.size(), NO_INDEX);
        made[pass].m_faceCount = static_cast<int>(graph.faces.size());
    }
    for (const Face& face : graph.faces) {
        for (const Adjacency* side : face.adjacencies) {
            if (side->direction == Direction::DIR_UNDEFINED)
                throw LayoutError("Undefined Direction");
            for (std::size_t pass = 0; pass < count; ++pass) {
                if (side->direction == directions[pass]) {
                    made[pass].m_arcs.push_back({side->node->index, side->twinNode()->index});
                    made[pass].m_sides.push_back({side->rightFace->index, side->twin->rightFace->index});
                } else if (side->direction == across[pass]) {
                    std::vector<int>& line = lines[pass];
                    const int one = firstOnLine(line, side->node->index);
                    const int other = firstOnLine(line, side->twinNode()->index);
                    line[std::max(one, other)] = std::min(one, other);
                }
            }
        }
    }
    for (std::size_t pass = 0; pass < count; ++pass)
        made[pass].finish(lines[pass]);
    return made;
}

void CompactionGraph::finish(std::vector<int>& line)
{
    for (int node = 0; node < std::ssize(line); ++node) {
        const int first = firstOnLine(line, node);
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
