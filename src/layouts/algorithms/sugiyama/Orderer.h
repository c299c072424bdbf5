#pragma once

#include "layouts/algorithms/sugiyama/graph/SGraph.h"

#include <span>

namespace dravlo::diagram::layouts {

/// Chooses the order within each layer of a graph whose edges all join adjacent layers: a depth-first start, then
/// sweeps that sort by the neighbours' median position and exchange adjacent nodes. The order with the fewest
/// crossings becomes the graph's.
class Orderer final {
public:
    explicit Orderer(SGraph& graph);

    void reduceCrossings();

    /// The weighted median of ascending positions; -1 for none. NaN when each half holds one position only.
    static double median(std::span<const int> positions);

private:
    enum Side { Above, Below };

    std::span<const int> neighbours(int node, Side side) const;
    void buildInitialOrder();
    void sortByMedians(int rank, Side reference);
    void exchangeAdjacent();
    bool exchangeWithin(int rank);
    /// How many crossings are saved by putting `right` before `left`.
    std::int64_t gainOfSwap(int left, int right) const;
    std::int64_t countCrossings() const;

    SGraph& m_graph;
    std::vector<std::vector<int>> m_order;
    /// By node.
    std::vector<int> m_positions;
    /// The other ends of all nodes' edges, one run for each node and side.
    std::vector<int> m_neighbours;
    std::vector<int> m_runStarts;
    /// By node: whether a swap with its right-hand neighbour is known not to pay.
    std::vector<char> m_isSettled;
};

} // namespace dravlo::diagram::layouts
