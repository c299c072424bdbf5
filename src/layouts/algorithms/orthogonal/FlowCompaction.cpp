#include "layouts/algorithms/orthogonal/FlowCompaction.h"

#include "layouts/algorithms/orthogonal/CompactionGraph.h"
#include "layouts/algorithms/orthogonal/mincostflow/MinimumCostFlow.h"
#include "layouts/algorithms/planarity/Planarizer.h"

#include <algorithm>

namespace dravlo::diagram::layouts {

namespace {

using BasicArc = CompactionGraph::BasicArc;

/// One arc across each basic arc, in their order, between the faces on its two sides.
std::optional<FlowNetwork> buildDualNetwork(const CompactionGraph& pass)
{
    std::vector<BasicArc> arcs = pass.arcs();
    arcs.push_back(pass.closingArc());

    // A node in the middle of every arc keeps parallel arcs apart for the planarity test.
    OGraph subdivided;
    for (int vertex = 0; vertex < pass.vertexCount(); ++vertex)
        subdivided.addNode();
    std::vector<const OEdge*> firstHalves;
    for (const BasicArc& arc : arcs) {
        ONode* middle = subdivided.addNode();
        firstHalves.push_back(subdivided.addEdge(&subdivided.nodes[arc.source], middle));
        subdivided.addEdge(middle, &subdivided.nodes[arc.target]);
    }
    if (!Planarizer::planarize(subdivided))
        return std::nullopt;

    // The two faces beside the closing arc count as one, so that the flow can return around the drawing.
    const OEdge* closing = firstHalves.back();
    firstHalves.pop_back();
    const int kept = std::min(closing->sourceAdj->rightFace->index, closing->targetAdj->rightFace->index);
    const int merged = std::max(closing->sourceAdj->rightFace->index, closing->targetAdj->rightFace->index);
    const auto nodeOf = [&](const Adjacency* side) {
        const int face = side->rightFace->index;
        return face == merged ? kept : face - (face > merged);
    };

    FlowNetwork network;
    network.supplies.resize(subdivided.faces.size() - 1);
    for (const OEdge* edge : firstHalves)
        network.arcs.push_back({nodeOf(edge->sourceAdj), nodeOf(edge->targetAdj), 1, FlowNetwork::UNLIMITED, 1});
    return network;
}

/// Adds the lengths up, from the first vertex at 0.
std::vector<int> assignPositions(const CompactionGraph& pass, const std::vector<std::int64_t>& lengths)
{
    std::vector<std::vector<std::pair<int, int>>> steps(pass.vertexCount());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const auto [source, target] = pass.arcs()[i];
        steps[source].emplace_back(target, static_cast<int>(lengths[i]));
        steps[target].emplace_back(source, -static_cast<int>(lengths[i]));
    }

    std::vector<int> positions(pass.vertexCount());
    std::vector<bool> isPlaced(pass.vertexCount());
    isPlaced[0] = true;
    for (std::vector<int> pending{0}; !pending.empty();) {
        const int vertex = pending.back();
        pending.pop_back();
        for (const auto& [other, distance] : steps[vertex]) {
            if (!isPlaced[other]) {
                isPlaced[other] = true;
                positions[other] = positions[vertex] + distance;
                pending.push_back(other);
            }
        }
    }
    return positions;
}

bool compact(OGraph& graph, Direction direction, int ONode::*coordinate)
{
    const CompactionGraph pass(graph, direction);
    std::vector<int> positions(pass.vertexCount());
    if (!pass.arcs().empty()) {
        const auto network = buildDualNetwork(pass);
        const auto solution = network ? MinimumCostFlow::run(*network) : std::nullopt;
        if (!solution)
            return false;
        positions = assignPositions(pass, solution->flows);
    }
    for (ONode& node : graph.nodes)
        node.*coordinate = positions[pass.pathVertexOf(node)];
    return true;
}

} // namespace

bool FlowCompaction::constructiveHeuristics(OGraph& graph)
{
    return compact(graph, Direction::DIR_WEST, &ONode::x) && compact(graph, Direction::DIR_SOUTH, &ONode::y);
}

} // namespace dravlo::diagram::layouts
