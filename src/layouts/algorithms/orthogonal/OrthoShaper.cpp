#include "layouts/algorithms/orthogonal/OrthoShaper.h"

#include "layouts/algorithms/orthogonal/mincostflow/MinimumCostFlow.h"
#include "layouts/algorithms/planarity/CombinatorialEmbedding.h"

namespace dravlo::diagram::layouts {

namespace {

constexpr int FULL_TURN = 4;

Face* largestFace(BlockList<Face>& faces)
{
    Face* largest = nullptr;
    int largestSize = -1;
    for (Face& face : faces) {
        // The inside of a ring is where its node goes.
        if (face.highDegreeNode)
            continue;
        if (const int size = face.getActualSize(); size > largestSize) {
            largest = &face;
            largestSize = size;
        }
    }
    return largest;
}

/// The graph's nodes and then its faces; for each half-edge of each face, an angle arc and a bend arc.
FlowNetwork buildNetwork(const CombinatorialEmbedding& embedding)
{
    const int nodeCount = static_cast<int>(embedding.graph().nodes.size());
    FlowNetwork network;
    std::size_t sideCount = 0;
    for (const Face& face : embedding.faces())
        sideCount += face.adjacencies.size();
    network.supplies.reserve(nodeCount + embedding.faces().size());
    network.supplies.assign(nodeCount, FULL_TURN);
    network.arcs.reserve(2 * sideCount);
    for (const Face& face : embedding.faces()) {
        network.supplies.push_back(-2 * face.size() + (&face == embedding.externalFace() ? -FULL_TURN : FULL_TURN));
        for (const Adjacency* side : face.adjacencies) {
            // A ring is drawn as a rectangle: its corners turn, its other nodes send their edges straight out.
            const int least = face.highDegreeNode ? (side->node->isRingCorner ? 1 : 2) : 1;
            const int most = face.highDegreeNode ? least : FULL_TURN;
            network.arcs.push_back({side->node->index, nodeCount + face.index, least, most, 0});
            network.arcs.push_back({nodeCount + side->twin->rightFace->index, nodeCount + face.index, 0,
                                    side->edge->highDegreeNode ? 0 : FlowNetwork::UNLIMITED, 1});
        }
    }
    return network;
}

} // namespace

bool OrthoShaper::run(CombinatorialEmbedding& embedding)
{
    if (embedding.faces().empty())
        return false;
    embedding.setExternalFace(largestFace(embedding.faces()));
    const auto solution = MinimumCostFlow::run(buildNetwork(embedding));
    if (!solution)
        return false;

    auto flow = solution->flows.begin();
    for (const Face& face : embedding.faces()) {
        for (Adjacency* side : face.adjacencies) {
            side->angle = static_cast<int>(*flow++);
            // Each unit that crosses into this face is a corner of 270 degrees on its side.
            if (const auto bends = static_cast<int>(*flow++); bends > 0) {
                side->bends = -bends;
                side->twin->bends = bends;
            }
        }
    }
    return true;
}

} // namespace dravlo::diagram::layouts
