#pragma once

#include "layouts/algorithms/sugiyama/graph/SGraph.h"
#include "layouts/utils/SimplexTree.h"

namespace dravlo::diagram::layouts {

/// Ranks the nodes of an acyclic graph by network simplex, so that every edge has its least length and the weighted
/// sum of the lengths is minimal. The least rank is 0.
///
/// Taking an edge out of the spanning tree splits the graph in two. The edge's cut value is the weight that crosses in
/// its direction less the weight that crosses against it; while one is negative, stretching that edge pays.
class Layerer final {
public:
    /// The graph must have a node.
    explicit Layerer(SGraph& graph);

    /// Throws a LayoutError when the graph is not connected. Starts from the ranks that the nodes hold when they are
    /// said to be feasible (every edge at least its least length), else from a longest-path ranking. Answers whether
    /// the ranking is optimal; false when the exchanges ran out of time first, leaving a feasible one.
    bool assignLayers(bool ranksAreFeasible = false);

private:
    /// Roots the feasible tree and computes its cut values.
    void plantTree();
    /// A position in the list of tree edges, or NO_INDEX when the ranking is optimal.
    int findLeavingEdge();
    int findFirstNegativeEdge() const;
    /// Exchanges the leaving edge for the shortest that crosses its cut the other way, and answers whether ranks moved.
    bool exchange(int leavingPosition);
    /// Lists and marks the smaller side of the cut above a node, and answers whether that is the node's subtree.
    bool markSmallerSide(int below);
    int findEnteringEdge(bool sideIsHead) const;
    void normalise();

    SGraph& m_graph;
    SimplexTree m_tree;
    std::vector<Rank> m_ranks;
    /// In the order in which the search for a leaving edge goes round.
    std::vector<int> m_treeEdges;
    /// By edge.
    std::vector<std::int64_t> m_cutValues;
    int m_searchPosition = 0;
    std::vector<int> m_side;
    /// By node: equal to m_mark for the nodes of m_side.
    std::vector<int> m_marks;
    int m_mark = 0;
    /// Nodes that exchanges may still visit.
    std::int64_t m_workLeft = 0;
};

} // namespace dravlo::diagram::layouts
