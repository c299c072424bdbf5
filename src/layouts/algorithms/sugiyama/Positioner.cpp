#include "layouts/algorithms/sugiyama/Positioner.h"

#include "layouts/algorithms/sugiyama/AlignedPlacement.h"
#include "layouts/algorithms/sugiyama/Layerer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace dravlo::diagram::layouts {

namespace {

/// Far beyond any screen, and far below what would overflow a rank.
constexpr double LONGEST = 0x1p40;

/// A distance as a whole rank. Cut down to LONGEST, since a node of an absurd size must not wrap the ranks around
/// and put its neighbours on it.
Rank wholeLength(double length)
{
    return length > 0 ? static_cast<Rank>(std::min(std::trunc(length), LONGEST)) : 0;
}

} // namespace

void Positioner::assignCoordinates(int nodeDistance, int levelDistance)
{
    const std::vector<double> lines = layerCoordinates(levelDistance);
    SGraph auxiliary = buildAuxiliaryGraph(nodeDistance);
    if (!Layerer(auxiliary).assignLayers()) {
        // The exchanges ran out of time. From the aligned placement they may have got further, as they do on graphs
        // whose long edges fan out from a hub; the cheaper of the two stays.
        SGraph aligned = buildAuxiliaryGraph(nodeDistance);
        startFromAlignedPlacement(aligned);
        Layerer(aligned).assignLayers(true);
        if (costOf(aligned) < costOf(auxiliary))
            auxiliary = std::move(aligned);
    }

    for (int index = 0; index < m_graph.nodeCount(); ++index) {
        SNode& node = m_graph.nodes[index];
        node.center =
            m_axes.point(static_cast<double>(auxiliary.nodes[index].rank), m_axes.direction() * lines[node.rank]);
    }
}

Rank Positioner::costOf(const SGraph& auxiliary)
{
    Rank cost = 0;
    for (const SEdge& edge : auxiliary.edges)
        cost += edge.weight * (auxiliary.nodes[edge.target].rank - auxiliary.nodes[edge.source].rank);
    return cost;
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
                               .minLength = wholeLength(nodeDistance + extents / 2),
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

void Positioner::startFromAlignedPlacement(SGraph& auxiliary) const
{
    // The auxiliary graph lists the gaps between neighbours first, layer by layer.
    std::vector<std::vector<Rank>> gaps;
    std::size_t edge = 0;
    for (const std::vector<int>& layer : m_graph.order) {
        gaps.emplace_back();
        for (std::size_t i = 1; i < layer.size(); ++i)
            gaps.back().push_back(auxiliary.edges[edge++].minLength);
    }
    const std::vector<Rank> across = alignedPlacement(m_graph, gaps);
    for (int node = 0; node < m_graph.nodeCount(); ++node)
        auxiliary.nodes[node].rank = across[node];
    // An edge's node stands just before the nearer end of its edge.
    for (int node = m_graph.nodeCount(); node < auxiliary.nodeCount(); ++node) {
        Rank least = std::numeric_limits<Rank>::max();
        for (const int index : auxiliary.nodes[node].outEdges) {
            const SEdge& toEnd = auxiliary.edges[index];
            least = std::min(least, auxiliary.nodes[toEnd.target].rank - toEnd.minLength);
        }
        auxiliary.nodes[node].rank = least;
    }
}

void Positioner::refineCoordinates()
{
    const auto parentsOf = [this](int node) { return relatives(m_graph.nodes[node].inEdges, &SEdge::source); };
    for (const std::vector<int>& layer : m_graph.order) {
        for (std::size_t position = 0; position < layer.size(); ++position) {
            if (const std::vector<int> parents = parentsOf(layer[position]); parents.size() > 1)
                centerOn(parents, layer, position);
        }
    }

    for (auto layer = m_graph.order.rbegin(); layer != m_graph.order.rend(); ++layer) {
        for (std::size_t position = 0; position < layer->size(); ++position) {
            const SNode& parent = m_graph.nodes[(*layer)[position]];
            const std::vector<int> children = relatives(parent.outEdges, &SEdge::target);
            // An only child that is shared has just been centred under its parents, which cannot all stand over it.
            const bool sharesOnlyChild = children.size() == 1 && parentsOf(children.front()).size() > 1;
            if (!parent.isDummy() && !children.empty() && !sharesOnlyChild)
                centerOn(children, *layer, position);
        }
    }
}

std::vector<int> Positioner::relatives(const std::vector<int>& edges, int SEdge::*end) const
{
    std::vector<int> nodes;
    for (const int edge : edges) {
        if (const int node = m_graph.edges[edge].*end; !m_graph.nodes[node].isDummy())
            nodes.push_back(node);
    }
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    return nodes;
}

void Positioner::centerOn(const std::vector<int>& relatives, const std::vector<int>& layer, std::size_t position)
{
    Box box;
    for (const int relative : relatives)
        box.include(m_graph.nodes[relative].box());
    const double shift = m_axes.across(box.center() - m_graph.nodes[layer[position]].center);
    const std::span<const int> nodes(layer);
    for (const int node : shift > 0 ? nodes.subspan(position) : nodes.first(position + 1))
        m_graph.nodes[node].center += m_axes.point(shift, 0);
}

} // namespace dravlo::diagram::layouts
