/*
 * Walks the graph depth first with an explicit stack and reverses each edge that leads back to a
 * node on the current path, as 2 to 0 does in 0 to 1 to 2 to 0.
 */
#include "layouts/algorithms/sugiyama/CycleRemover.h"

#include "layouts/algorithms/sugiyama/graph/SGraph.h"

namespace dravlo::diagram::layouts {

void removeCycles(SGraph& graph)
{
    enum class State { Unseen, OnPath, Done };
    struct Visit {
        int node;
        std::size_t nextEdge = 0;
    };
    std::vector<State> states(graph.nodes.size(), State::Unseen);
    std::vector<Visit> path;
    const auto visit = [&](int node) {
        if (states[node] == State::Unseen) {
            states[node] = State::OnPath;
            path.push_back({node});
        }
    };

    for (int start = 0; start < graph.nodeCount(); ++start) {
        for (visit(start); !path.empty();) {
            auto& [node, nextEdge] = path.back();
            const std::vector<int>& outEdges = graph.nodes[node].outEdges;
            if (nextEdge == outEdges.size()) {
                states[node] = State::Done;
                path.pop_back();
                continue;
            }
            const int target = graph.edges[outEdges[nextEdge]].target;
            if (states[target] == State::OnPath) {
                // It leaves the list, and the next edge moves up into its place.
                graph.reverse(outEdges[nextEdge]);
            } else {
                // The step comes before the visit, because a push onto path may move the entry
                // that nextEdge refers to.
                ++nextEdge;
                visit(target);
            }
        }
    }
}

} // namespace dravlo::diagram::layouts
