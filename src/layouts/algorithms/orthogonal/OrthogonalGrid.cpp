#include "layouts/algorithms/orthogonal/OrthogonalGrid.h"

#include "layouts/model/Edge.h"

#include <algorithm>
#include <map>

namespace dravlo::diagram::layouts {

OrthogonalGrid::Lines::Lines(const OGraph& graph, int ONode::*coordinate, double Point::*extent, double spacing)
{
    const auto [least, greatest] =
        std::minmax_element(graph.nodes.begin(), graph.nodes.end(),
                            [&](const ONode& a, const ONode& b) { return a.*coordinate < b.*coordinate; });
    first = (*least).*coordinate;

    std::vector<double> extents((*greatest).*coordinate - first + 1);
    for (const ONode& node : graph.nodes) {
        if (node.originalNode) {
            double& largest = extents[node.*coordinate - first];
            largest = std::max(largest, node.originalNode->size().*extent);
        }
    }

    positions.push_back(ORIGIN + extents[0] / 2);
    for (std::size_t i = 1; i < extents.size(); ++i)
        positions.push_back(positions.back() + extents[i - 1] / 2 + extents[i] / 2 + spacing);
}

OrthogonalGrid::OrthogonalGrid(const OGraph& graph, double spacing)
    : m_graph(graph), m_columns(graph, &ONode::x, &Point::x, spacing), m_rows(graph, &ONode::y, &Point::y, spacing)
{
}

Point OrthogonalGrid::pointOf(const ONode& node) const
{
    return {m_columns.positions[node.x - m_columns.first], m_rows.positions[node.y - m_rows.first]};
}

void OrthogonalGrid::placeNodes() const
{
    for (const ONode& node : m_graph.nodes) {
        if (node.originalNode)
            node.originalNode->setCenter(pointOf(node));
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

std::string OrthogonalGrid::toString() const
{
    std::map<std::pair<int, int>, int> cells;
    for (const ONode& node : m_graph.nodes)
        cells[{node.x - m_columns.first, node.y - m_rows.first}] = node.index;

    std::string text;
    for (int row = 0; row < std::ssize(m_rows.positions); ++row) {
        text += "\n";
        for (int column = 0; column < std::ssize(m_columns.positions); ++column) {
            const auto cell = cells.find({column, row});
            text += (cell == cells.end() ? "." : std::to_string(cell->second)) + "\t";
        }
    }
    return text;
}

} // namespace dravlo::diagram::layouts
