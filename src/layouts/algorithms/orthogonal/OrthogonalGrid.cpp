#include "layouts/algorithms/orthogonal/OrthogonalGrid.h"

#include "layouts/algorithms/planarity/CombinatorialEmbedding.h"
#include "layouts/model/Edge.h"

#include <algorithm>
#include <map>
#include <utility>

namespace dravlo::diagram::layouts {

namespace {

void alignSlantedEdges(const CombinatorialEmbedding& embedding)
{
    for (const Adjacency* side : embedding.adjacencies()) {
        const ONode& from = *side->node;
        ONode& to = *side->twinNode();
        if (from.x == to.x || from.y == to.y)
            continue;
        if (side->direction == Direction::DIR_WEST || side->direction == Direction::DIR_EAST)
            to.y = from.y;
        else
            to.x = from.x;
    }
}

} // namespace

OrthogonalGrid::Lines::Lines(const std::vector<const ONode*>& nodes, int ONode::*coordinate, double Point::*extent,
                             double spacing)
{
    const auto [least, greatest] = std::minmax_element(
        nodes.begin(), nodes.end(), [&](const ONode* a, const ONode* b) { return a->*coordinate < b->*coordinate; });
    first = (*least)->*coordinate;

    std::vector<double> extents((*greatest)->*coordinate - first + 1);
    for (const ONode* node : nodes) {
        if (node->originalNode) {
            double& largest = extents[node->*coordinate - first];
            largest = std::max(largest, node->originalNode->size().*extent);
        }
    }

    positions.push_back(ORIGIN + extents[0] / 2);
    for (std::size_t i = 1; i < extents.size(); ++i)
        positions.push_back(positions.back() + extents[i - 1] / 2 + extents[i] / 2 + spacing);
}

OrthogonalGrid::OrthogonalGrid(const CombinatorialEmbedding& embedding, double spacing, Environment::Trace trace)
    : m_graph(embedding.graph()), m_trace(std::move(trace))
{
    alignSlantedEdges(embedding);
    findOccupants();
    m_columns = Lines(m_occupants, &ONode::x, &Point::x, spacing);
    m_rows = Lines(m_occupants, &ONode::y, &Point::y, spacing);
    if (m_trace)
        m_trace(toString());
}

void OrthogonalGrid::findOccupants()
{
    std::map<std::pair<int, int>, const ONode*> cells;
    for (const ONode& node : m_graph.nodes) {
        if (const ONode* earlier = std::exchange(cells[{node.y, node.x}], &node))
            report(std::to_string(earlier->index) + " overriden by " + std::to_string(node.index));
    }
    m_occupants.reserve(cells.size());
    for (const auto& [cell, node] : cells)
        m_occupants.push_back(node);
}

void OrthogonalGrid::report(const std::string& line) const
{
    if (m_trace)
        m_trace(line);
}

Point OrthogonalGrid::pointOf(const ONode& node) const
{
    return {m_columns.positions[node.x - m_columns.first], m_rows.positions[node.y - m_rows.first]};
}

void OrthogonalGrid::placeNodes() const
{
    for (const ONode* node : m_occupants) {
        if (node->originalNode)
            node->originalNode->setCenter(pointOf(*node));
    }
}

void OrthogonalGrid::drawEdges() const
{
    for (const auto [edge, first] : m_graph.chains) {
        Path path{edge->source()->center()};
        if (pointOf(*first->source) != path.front())
            path.push_back(pointOf(*first->source));
        for (const OEdge* piece = first; piece; piece = piece->nextInChain)
            path.push_back(pointOf(*piece->target));
        if (path.back() != edge->target()->center())
            path.push_back(edge->target()->center());
        edge->setType(EdgeType::FREE_POLYLINE_EDGE);
        edge->setPath(std::move(path));
    }
}

void OrthogonalGrid::checkEdgeDrawing(const Edge* edge) const
{
    if (!edge) {
        for (const OGraph::Chain& chain : m_graph.chains)
            checkEdgeDrawing(chain.originalEdge);
        return;
    }
    const Path& path = edge->path();
    if (path.size() < 2 || path.front() != edge->source()->center() || path.back() != edge->target()->center())
        report("Error In Edge Drawing");
}

std::string OrthogonalGrid::toString() const
{
    std::string text;
    auto next = m_occupants.begin();
    for (int y = m_rows.first; y < m_rows.first + std::ssize(m_rows.positions); ++y) {
        text += "\n";
        for (int x = m_columns.first; x < m_columns.first + std::ssize(m_columns.positions); ++x) {
            const bool isTaken = next != m_occupants.end() && (*next)->x == x && (*next)->y == y;
            text += (isTaken ? std::to_string((*next++)->index) : ".") + "\t";
        }
    }
    return text;
}

} // namespace dravlo::diagram::layouts
