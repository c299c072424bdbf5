#include "layouts/algorithms/sugiyama/Positioner.h"

#include "layouts/algorithms/sugiyama/Layerer.h"

#include <algorithm>
#include <cmath>

namespace dravlo::diagram::layouts {

void Positioner::assignCoordinates(int nodeDistance, int levelDistance)
{
    const std::vector<double> lines = layerCoordinates(levelDistance);
    SGraph auxiliary = buildAuxiliaryGraph(nodeDistance);
    Layerer(auxiliary).assignLayers();

    for (int index = 0; index < m_graph.nodeCount(); ++index) {
        SNode& node = m_graph.nodes[index];
        node.center =
            m_axes.point(static_cast<double>(auxiliary.nodes[index].rank), m_axes.direction() * lines[node.rank]);
    }
}

std::vector<double> Positioner::layerCoordinates(int levelDistance) const
{
    std::vector<double> lines;
    double bottom = 0;
    for (const std::vector<int>& layer : m_graph.order) {
        double height = 0;
        for (const int node : layer)
            height = std::max(height, std::trunc(m_axes.along(m_graph.nodes[node].size)));
        lines.push_back(bottom + levelDistance + height / 2);
        bottom = lines.back() + height / 2;
    }
    return lines;
}

SGraph Positioner::buildAuxiliaryGraph(int nodeDistance) const
{
    SGraph auxiliary;
    auxiliary.nodes.resize(m_graph.nodes.size());

    for (const std::vector<int>& layer : m_graph.order) {
        for (std::size_t i = 1; i < layer.size(); ++i) {
            const double extents = m_axes.across(m_graph.nodes[layer[i - 1]].size + m_graph.nodes[layer[i]].size);
            auxiliary.addEdge({.source = layer[i - 1],
                               .target = layer[i],
                               .minLength = Geometry::toWhole(nodeDistance + extents / 2),
                               .weight = 0});
        }
    }

    // A node before both ends of an edge costs the distance between them, whichever of the two comes first.
    for (const SNode& node : m_graph.nodes) {
        for (const int index : node.outEdges) {
            const SEdge& edge = m_graph.edges[index];
            const int edgeNode = auxiliary.addNode();
            auxiliary.addEdge({.source = edgeNode, .target = edge.source, .weight = edge.weight});
            auxiliary.addEdge({.source = edgeNode, .target = edge.target, .weight = edge.weight});
        }
    }
    return auxiliary;
}

} // namespace dravlo::diagram::layouts
