#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace dravlo::diagram::layouts {

/// A flow problem. Nodes are the positions in the list of supplies.
struct FlowNetwork {
    static constexpr std::int64_t UNLIMITED = 2'147'483'647;

    struct Arc {
        int tail;
        int head;
        std::int64_t lowerBound;
        std::int64_t upperBound;
        std::int64_t cost;
    };

    /// What leaves each node less what enters it. They must add up to 0.
    std::vector<std::int64_t> supplies;
    std::vector<Arc> arcs;
};

struct FlowSolution {
    /// By arc. A loop carries its lower bound.
    std::vector<std::int64_t> flows;
    /// By node, the proof of optimality: cost + p(head) - p(tail) is at least 0 where an arc could carry more, and at
    /// most 0 where it could carry less.
    std::vector<std::int64_t> potentials;
};

namespace MinimumCostFlow {

/// Finds a whole-numbered flow of least cost by primal network simplex. Answers none when there is no flow or a bound
/// is negative, and throws a LayoutError for crossed bounds and for supplies that do not add up.
///
/// `startTree`, when given (one flag per arc), names the tree to start from, every other arc at its lower bound. A
/// caller that knows a flow close to the cheapest saves most pivots by it. Any set of arcs will do: where they are no
/// spanning tree or cannot carry that flow, artificial arcs fill in as they do without a start, and the answer is as
/// cheap either way.
std::optional<FlowSolution> run(const FlowNetwork& network, const std::vector<bool>& startTree = {});

} // namespace MinimumCostFlow

} // namespace dravlo::diagram::layouts
