#pragma once

#include "layouts/utils/SpanningTree.h"

#include <span>
#include <vector>

namespace dravlo::diagram::layouts {

/// Finds where the nodes of a tree stand along their levels: Walker's method in the linear form of Buchheim, Jünger and
/// Leipert. Subtrees are pushed together along their contours, and the shifts are recorded and applied once a family.
class TidyTree final {
public:
    /// `extents` holds, by slot, each node's size along its level.
    TidyTree(const SpanningTree& tree, std::span<const double> extents, double nodeDistance);

    /// By slot, with the root at 0.
    std::vector<double> breadths() const;

private:
    struct Record {
        /// The breadth relative to the siblings.
        double prelim = 0;
        /// What the whole subtree below is moved by.
        double modifier = 0;
        double shift = 0;
        double change = 0;
        int ancestor = NO_INDEX;
        /// Where a contour goes on below a leaf.
        int thread = NO_INDEX;
    };

    void arrangeChildren(int parent);
    int doApportion(int node, int defaultAncestor);
    void moveSubtree(int left, int right, double shift);
    void executeShifts(int parent);
    int getNextLeft(int node) const;
    int getNextRight(int node) const;
    double getSpacing(int left, int right) const;

    const SpanningTree& m_tree;
    std::span<const double> m_extents;
    double m_nodeDistance;
    std::vector<Record> m_records;
};

} // namespace dravlo::diagram::layouts
