/*
 * Orders the nodes within each layer to lower the number of edge crossings. Starting from a
 * depth-first order, it alternates downward and upward median sweeps, each followed by swaps of
 * adjacent nodes, and copies the working order to the graph only when the crossings fall.
 * Throughout, m_positions must stay the inverse of m_order, since medians, swap gains and crossing
 * counts all read it. Edges are expected to lead from one rank to the next, because crossings are
 * counted between consecutive layers only.
 */
#include "layouts/algorithms/sugiyama/Orderer.h"

#include <algorithm>
#include <cmath>

namespace dravlo::diagram::layouts {

namespace {

constexpr int MAX_ITERATIONS = 12;
constexpr double NO_MEDIAN = -1;

/// Counts, among the positions added so far, those beyond a given one.
class PositionCounter final {
public:
    explicit PositionCounter(std::size_t size) : m_sums(size + 1) {}

    void add(int position)
    {
        ++m_total;
        // A binary indexed tree, whose indices start at 1 because the step i & -i is 0 at index 0
        // and the loop would not advance.
        for (std::size_t i = position + 1; i < m_sums.size(); i += i & -i)
            ++m_sums[i];
    }

    int beyond(int position) const
    {
        // Subtracts the positions up to and including the given one from the total. After adding
        // 0, 2 and 2, beyond(1) is 3 - 1 = 2.
        int count = m_total;
        for (int i = position + 1; i > 0; i -= i & -i)
            count -= m_sums[i];
        return count;
    }

private:
    std::vector<int> m_sums;
    int m_total = 0;
};

} // namespace

// Flattens the adjacency into one array with two runs per node, predecessors before successors.
// The leading 0 in m_runStarts lets each run end where the next starts.
Orderer::Orderer(SGraph& graph) : m_graph(graph), m_positions(graph.nodes.size()), m_runStarts{0}
{
    for (const SNode& node : graph.nodes) {
        for (const int edge : node.inEdges)
            m_neighbours.push_back(graph.edges[edge].source);
        m_runStarts.push_back(static_cast<int>(m_neighbours.size()));
        for (const int edge : node.outEdges)
            m_neighbours.push_back(graph.edges[edge].target);
        m_runStarts.push_back(static_cast<int>(m_neighbours.size()));
        m_order.resize(std::max<std::size_t>(m_order.size(), node.rank + 1));
    }
}

std::span<const int> Orderer::neighbours(int node, Side side) const
{
    // Node 3 has its predecessors in run 6 and its successors in run 7, which relies on Above
    // being 0 and Below being 1.
    const int run = 2 * node + side;
    return {m_neighbours.data() + m_runStarts[run], m_neighbours.data() + m_runStarts[run + 1]};
}

void Orderer::reduceCrossings()
{
    buildInitialOrder();
    m_graph.order = m_order;
    const int layerCount = static_cast<int>(m_order.size());

    std::int64_t fewest = countCrossings();
    for (int pass = 0; pass < MAX_ITERATIONS && fewest > 0; ++pass) {
        const bool downwards = pass % 2 == 0;
        // The first layer in the sweep's direction stays as the reference. With three layers, a
        // downward pass sorts ranks 1 and 2, an upward one ranks 1 and 0.
        for (int step = 1; step < layerCount; ++step)
            sortByMedians(downwards ? step : layerCount - 1 - step, downwards ? Above : Below);
        exchangeAdjacent();
        // A worse pass is not undone: the next one continues from it, while the graph keeps the
        // best order found.
        if (const std::int64_t crossings = countCrossings(); crossings < fewest) {
            fewest = crossings;
            m_graph.order = m_order;
        }
    }
}

// A node is placed after all its predecessors, and is followed by its successors.
void Orderer::buildInitialOrder()
{
    std::vector<bool> isPlaced(m_graph.nodes.size());
    std::vector<std::size_t> predecessorsTried(m_graph.nodes.size());
    std::vector<int> pending;
    for (int start = 0; start < m_graph.nodeCount(); ++start) {
        for (pending.push_back(start); !pending.empty();) {
            const int node = pending.back();
            const auto predecessors = neighbours(node, Above);
            // Remembers how far the predecessors were checked, so that a node returned to does not
            // scan them again. The graph must be acyclic, or nodes would wait for one another
            // without end.
            std::size_t& tried = predecessorsTried[node];
            while (tried < predecessors.size() && isPlaced[predecessors[tried]])
                ++tried;
            if (tried < predecessors.size()) {
                pending.push_back(predecessors[tried]);
                continue;
            }

            pending.pop_back();
            // A node can be pending several times, once for each edge that led to it, but is
            // placed only once.
            if (isPlaced[node])
                continue;
            isPlaced[node] = true;
            std::vector<int>& layer = m_order[m_graph.nodes[node].rank];
            m_positions[node] = static_cast<int>(layer.size());
            layer.push_back(node);
            const auto successors = neighbours(node, Below);
            // Pushed in reverse so that the first successor is on top and handled first.
            pending.insert(pending.end(), successors.rbegin(), successors.rend());
        }
    }
}

// Expects sorted positions. For an even count above two, the result leans to the side whose
// positions lie closer together: 0, 1, 4, 8 give left 1 and right 4, so (1 * 4 + 4 * 1) / 5 = 1.6.
double Orderer::median(std::span<const int> positions)
{
    if (positions.empty())
        return NO_MEDIAN;
    const std::size_t middle = positions.size() / 2;
    if (positions.size() % 2 == 1)
        return positions[middle];
    if (positions.size() == 2)
        return (positions[0] + positions[1]) / 2.0;
    const double left = positions[middle - 1] - positions.front();
    const double right = positions.back() - positions[middle];
    return left + right == 0 ? std::nan("")
                             : (positions[middle - 1] * right + positions[middle] * left) / (left + right);
}

void Orderer::sortByMedians(int rank, Side reference)
{
    // Nodes without a median keep their places; the others are sorted among theirs.
    std::vector<int>& layer = m_order[rank];
    std::vector<int> places;
    std::vector<double> medians;
    std::vector<int> positions;
    for (const int node : layer) {
        positions.clear();
        for (const int neighbour : neighbours(node, reference))
            positions.push_back(m_positions[neighbour]);
        std::sort(positions.begin(), positions.end());
        // NaN fails this comparison as NO_MEDIAN does, so a node with neighbours at 2, 2, 5, 5
        // also keeps its place.
        if (const double value = median(positions); value >= 0) {
            places.push_back(m_positions[node]);
            medians.push_back(value);
        }
    }

    // Not a library sort: how this one shuffles equal medians is part of the result.
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Medians 2, 2, 1 for nodes a, b, c end as c, b, a: swapping a with c also reverses the
        // equal pair.
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            if (medians[j] < medians[i]) {
                std::swap(medians[i], medians[j]);
                std::swap(layer[places[i]], layer[places[j]]);
            }
        }
        m_positions[layer[places[i]]] = places[i];
    }
}

// Ends because a swap is made only when it removes crossings, so their total falls strictly with
// each one.
void Orderer::exchangeAdjacent()
{
    m_isSettled.assign(m_graph.nodes.size(), false);
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int rank = 0; rank < std::ssize(m_order); ++rank)
            swapped |= exchangeWithin(rank);
    }
}

bool Orderer::exchangeWithin(int rank)
{
    std::vector<int>& layer = m_order[rank];
    bool swapped = false;
    for (int position = 0; position + 1 < std::ssize(layer); ++position) {
        const int left = layer[position];
        const int right = layer[position + 1];
        if (m_isSettled[left])
            continue;
        // Settled means that swapping the node with its present right neighbour is known to gain
        // nothing, so later rounds skip the pair until something near it changes.
        m_isSettled[left] = true;
        if (gainOfSwap(left, right) <= 0)
            continue;

        swapped = true;
        std::swap(layer[position], layer[position + 1]);
        std::swap(m_positions[left], m_positions[right]);
        // The swap matters to the pairs beside it, and to those that join a neighbour of each of the two nodes.
        m_isSettled[right] = true;
        // The left node now has a new right neighbour, as has the node before the pair, so both
        // must be tried again. The pair itself is settled, since swapping back would lose.
        m_isSettled[left] = false;
        if (position > 0)
            m_isSettled[layer[position - 1]] = false;
        for (const int node : {left, right}) {
            for (const Side side : {Above, Below}) {
                for (const int neighbour : neighbours(node, side))
                    m_isSettled[neighbour] = false;
            }
        }
    }
    return swapped;
}

// Crossings removed less crossings added if the two trade places. Left neighbours at 0 and 3
// against a right neighbour at 1 give -1 + 1 = 0, and a shared neighbour counts nothing.
std::int64_t Orderer::gainOfSwap(int left, int right) const
{
    std::int64_t gain = 0;
    for (const Side side : {Above, Below}) {
        for (const int ofLeft : neighbours(left, side)) {
            for (const int ofRight : neighbours(right, side))
                gain += (m_positions[ofLeft] > m_positions[ofRight]) - (m_positions[ofLeft] < m_positions[ofRight]);
        }
    }
    return gain;
}

std::int64_t Orderer::countCrossings() const
{
    std::int64_t crossings = 0;
    for (std::size_t rank = 0; rank + 1 < m_order.size(); ++rank) {
        PositionCounter ends(m_order[rank + 1].size());
        for (const int node : m_order[rank]) {
            // All of a node's edges are counted before any is added, since edges from one node do
            // not cross each other. If an earlier node reaches position 2 and this one position 0,
            // that is one crossing.
            for (const int successor : neighbours(node, Below))
                crossings += ends.beyond(m_positions[successor]);
            for (const int successor : neighbours(node, Below))
                ends.add(m_positions[successor]);
        }
    }
    return crossings;
}

} // namespace dravlo::diagram::layouts
