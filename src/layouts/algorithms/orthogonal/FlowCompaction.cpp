#include "layouts/algorithms/orthogonal/FlowCompaction.h"

#include "layouts/algorithms/orthogonal/CompactionGraph.h"
#include "layouts/algorithms/orthogonal/mincostflow/MinimumCostFlow.h"
#include "layouts/utils/Codes.h"

#include <algorithm>
#include <numeric>

namespace dravlo::diagram::layouts {

namespace {

using BasicArc = CompactionGraph::BasicArc;

/// One arc across each basic arc, in their order, between the faces of the drawing on its two sides. The lines of the
/// pass are the drawing with the edges across the pass drawn together into points, which keeps its faces and the sides
/// of every basic arc; so these are the faces of the pass, and a flow between them is a set of lengths that meets at
/// every line. Around the outside face the flow returns from the end of the drawing to its start.
FlowNetwork buildDualNetwork(const CompactionGraph& pass)
{
    // A pass whose arcs run in a circle has no first or last line.
    pass.closingArc();
    FlowNetwork network;
    network.supplies.resize(pass.faceCount());
    network.arcs.reserve(pass.sides().size());
    for (const CompactionGraph::Sides& sides : pass.sides())
        network.arcs.push_back({sides.right, sides.left, 1, FlowNetwork::UNLIMITED, 1});
    return network;
}

/// A tree of the network to start its flow from, by arc. Each vertex of the pass is put as early as its arcs allow, one
/// unit after the latest vertex that an arc leads from, and that arc stays as short as it can be. With a single vertex
/// that no arc enters, those arcs are a spanning tree of the pass, and the arcs across all others a spanning tree of
/// the faces: the flow starts from lengths that are already consistent and close to the shortest, and the solver needs
/// few pivots to finish. With several such vertices the tree is not whole; the solver fills the gaps.
std::vector<bool> earliestPlacementTree(const CompactionGraph& pass)
{
    const int vertexCount = pass.vertexCount();
    const std::vector<BasicArc>& arcs = pass.arcs();
    std::vector<int> firstOut(vertexCount + 1);
    std::vector<int> waitingFor(vertexCount);
    for (const BasicArc& arc : arcs) {
        ++firstOut[arc.source + 1];
        ++waitingFor[arc.target];
    }
    std::partial_sum(firstOut.begin(), firstOut.end(), firstOut.begin());
    std::vector<int> outgoing(arcs.size());
    std::vector<int> filled(firstOut.begin(), firstOut.end() - 1);
    for (int arc = 0; arc < std::ssize(arcs); ++arc)
        outgoing[filled[arcs[arc].source]++] = arc;

    std::vector<int> position(vertexCount);
    std::vector<int> tightArc(vertexCount, NO_INDEX);
    std::vector<int> ready;
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        if (waitingFor[vertex] == 0)
            ready.push_back(vertex);
    }
    while (!ready.empty()) {
        const int vertex = ready.back();
        ready.pop_back();
        for (int at = firstOut[vertex]; at < firstOut[vertex + 1]; ++at) {
            const int arc = outgoing[at];
            const int target = arcs[arc].target;
            if (tightArc[target] == NO_INDEX || position[vertex] + 1 > position[target]) {
                position[target] = position[vertex] + 1;
                tightArc[target] = arc;
            }
            if (--waitingFor[target] == 0)
                ready.push_back(target);
        }
    }

    std::vector<bool> isAcross(arcs.size(), true);
    for (const int arc : tightArc) {
        if (arc != NO_INDEX)
            isAcross[arc] = false;
    }
    return isAcross;
}

/// Solves the network with every node that one arc enters and one leaves taken out of it: its two arcs carry the same
/// flow, so they become one arc of both their costs. Chains of such faces are common in a dissected drawing, and in the
/// solver they would make long paths of tree arcs, which every pivot walks. The joined arc belongs to the start tree
/// when both its parts do. Answers the flows by the given arcs.
std::optional<std::vector<std::int64_t>> solveWithoutChains(const FlowNetwork& network, std::vector<bool> startTree)
{
    const int nodeCount = static_cast<int>(network.supplies.size());
    // Each node taken out adds one joined arc.
    const std::size_t most = network.arcs.size() + network.supplies.size();
    std::vector<FlowNetwork::Arc> arcs;
    arcs.reserve(most);
    arcs.assign(network.arcs.begin(), network.arcs.end());
    std::vector<int> joinedInto(arcs.size());
    joinedInto.reserve(most);
    std::iota(joinedInto.begin(), joinedInto.end(), 0);
    startTree.reserve(most);
    // The arcs that enter and that leave each node, node after node in one list each; joining only replaces or drops
    // entries, so each node's share never grows.
    struct Lists {
        std::vector<int> first;
        std::vector<int> count;
        std::vector<int> arcs;

        int* begin(int node) { return arcs.data() + first[node]; }
    };
    Lists entering{std::vector<int>(nodeCount + 1), std::vector<int>(nodeCount), {}};
    Lists leaving{std::vector<int>(nodeCount + 1), std::vector<int>(nodeCount), {}};
    // Each arc's place in the lists of its two ends.
    std::vector<int> placeIn(arcs.size());
    std::vector<int> placeOut(arcs.size());
    placeIn.reserve(most);
    placeOut.reserve(most);
    // A node with a loop stays, so that the loop keeps its end.
    std::vector<bool> hasLoop(nodeCount);
    for (const FlowNetwork::Arc& arc : arcs) {
        if (arc.tail != arc.head) {
            ++leaving.first[arc.tail + 1];
            ++entering.first[arc.head + 1];
        }
    }
    std::partial_sum(leaving.first.begin(), leaving.first.end(), leaving.first.begin());
    std::partial_sum(entering.first.begin(), entering.first.end(), entering.first.begin());
    leaving.arcs.resize(leaving.first.back());
    entering.arcs.resize(entering.first.back());
    for (int arc = 0; arc < std::ssize(arcs); ++arc) {
        if (arcs[arc].tail == arcs[arc].head) {
            hasLoop[arcs[arc].tail] = true;
            continue;
        }
        placeOut[arc] = leaving.count[arcs[arc].tail]++;
        leaving.begin(arcs[arc].tail)[placeOut[arc]] = arc;
        placeIn[arc] = entering.count[arcs[arc].head]++;
        entering.begin(arcs[arc].head)[placeIn[arc]] = arc;
    }
    const auto drop = [&](Lists& lists, int node, std::vector<int>& places, int arc) {
        int* list = lists.begin(node);
        const int last = list[--lists.count[node]];
        list[places[arc]] = last;
        places[last] = places[arc];
    };

    std::vector<bool> isGone(nodeCount);
    for (int node = 0; node < nodeCount; ++node) {
        if (network.supplies[node] != 0 || hasLoop[node] || entering.count[node] != 1 || leaving.count[node] != 1)
            continue;
        const int first = entering.begin(node)[0];
        const int second = leaving.begin(node)[0];
        const int joined = static_cast<int>(arcs.size());
        arcs.push_back({arcs[first].tail, arcs[second].head, std::max(arcs[first].lowerBound, arcs[second].lowerBound),
                        std::min(arcs[first].upperBound, arcs[second].upperBound),
                        arcs[first].cost + arcs[second].cost});
        joinedInto.push_back(joined);
        joinedInto[first] = joinedInto[second] = joined;
        startTree.push_back(startTree[first] && startTree[second]);
        placeIn.push_back(placeIn[second]);
        placeOut.push_back(placeOut[first]);
        const int tail = arcs[joined].tail;
        const int head = arcs[joined].head;
        if (tail == head) {
            // A loop carries its lower bound and ties nothing.
            hasLoop[tail] = true;
            drop(leaving, tail, placeOut, first);
            drop(entering, head, placeIn, second);
        } else {
            leaving.begin(tail)[placeOut[joined]] = joined;
            entering.begin(head)[placeIn[joined]] = joined;
        }
        isGone[node] = true;
    }

    std::vector<int> newNode(nodeCount, NO_INDEX);
    FlowNetwork reduced;
    reduced.supplies.reserve(nodeCount);
    reduced.arcs.reserve(arcs.size());
    for (int node = 0; node < nodeCount; ++node) {
        if (!isGone[node]) {
            newNode[node] = static_cast<int>(reduced.supplies.size());
            reduced.supplies.push_back(network.supplies[node]);
        }
    }
    std::vector<int> newArc(arcs.size(), NO_INDEX);
    std::vector<bool> reducedStart;
    for (int arc = 0; arc < std::ssize(arcs); ++arc) {
        if (joinedInto[arc] == arc) {
            newArc[arc] = static_cast<int>(reduced.arcs.size());
            reducedStart.push_back(startTree[arc]);
            FlowNetwork::Arc kept = arcs[arc];
            kept.tail = newNode[kept.tail];
            kept.head = newNode[kept.head];
            reduced.arcs.push_back(kept);
        }
    }
    const auto solution = MinimumCostFlow::run(reduced, reducedStart);
    if (!solution)
        return std::nullopt;
    std::vector<std::int64_t> flows;
    for (int arc = 0; arc < std::ssize(network.arcs); ++arc) {
        int last = arc;
        while (joinedInto[last] != last)
            last = joinedInto[last];
        flows.push_back(solution->flows[newArc[last]]);
    }
    return flows;
}

/// Adds the lengths up, from the first vertex at 0.
std::vector<int> assignPositions(const CompactionGraph& pass, const std::vector<std::int64_t>& lengths)
{
    // The arcs at each vertex, vertex after vertex in one list, each with its length as seen from that vertex.
    std::vector<int> firstAt(pass.vertexCount() + 1);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        ++firstAt[pass.arcs()[i].source + 1];
        ++firstAt[pass.arcs()[i].target + 1];
    }
    std::partial_sum(firstAt.begin(), firstAt.end(), firstAt.begin());
    std::vector<std::pair<int, int>> steps(firstAt.back());
    std::vector<int> filled(firstAt.begin(), firstAt.end() - 1);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const auto [source, target] = pass.arcs()[i];
        steps[filled[source]++] = {target, static_cast<int>(lengths[i])};
        steps[filled[target]++] = {source, -static_cast<int>(lengths[i])};
    }

    std::vector<int> positions(pass.vertexCount());
    std::vector<bool> isPlaced(pass.vertexCount());
    isPlaced[0] = true;
    for (std::vector<int> pending{0}; !pending.empty();) {
        const int vertex = pending.back();
        pending.pop_back();
        for (int at = firstAt[vertex]; at < firstAt[vertex + 1]; ++at) {
            const auto [other, distance] = steps[at];
            if (!isPlaced[other]) {
                isPlaced[other] = true;
                positions[other] = positions[vertex] + distance;
                pending.push_back(other);
            }
        }
    }
    return positions;
}

bool compact(OGraph& graph, const CompactionGraph& pass, int ONode::*coordinate)
{
    std::vector<int> positions(pass.vertexCount());
    if (!pass.arcs().empty()) {
        const auto flows = solveWithoutChains(buildDualNetwork(pass), earliestPlacementTree(pass));
        if (!flows)
            return false;
        positions = assignPositions(pass, *flows);
    }
    for (ONode& node : graph.nodes)
        node.*coordinate = positions[pass.pathVertexOf(node)];
    return true;
}

} // namespace

bool FlowCompaction::constructiveHeuristics(OGraph& graph)
{
    // Neither pass reads the coordinates, so both are made before the first is solved.
    const auto passes = CompactionGraph::passes(graph, {Direction::DIR_WEST, Direction::DIR_SOUTH});
    return compact(graph, passes[0], &ONode::x) && compact(graph, passes[1], &ONode::y);
}

} // namespace dravlo::diagram::layouts
