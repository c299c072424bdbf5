/*
 * Computes the position of each tree node along its level in two passes. The constructor goes from
 * the last slot to the root, placing every family relative to itself and noting in modifiers how
 * far whole subtrees move. breadths() then goes from the root down and adds those modifiers up, so
 * no subtree is walked again each time it is pushed. Both passes need every child to have a higher
 * slot than its parent, and siblings to have consecutive slots.
 */
#include "layouts/algorithms/TidyTree.h"

namespace dravlo::diagram::layouts {

TidyTree::TidyTree(const SpanningTree& tree, std::span<const double> extents, double nodeDistance)
    : m_tree(tree), m_extents(extents), m_nodeDistance(nodeDistance), m_records(tree.size())
{
    for (int slot = tree.size() - 1; slot >= SpanningTree::ROOT; --slot) {
        m_records[slot].ancestor = slot;
        if (!tree[slot].isLeaf())
            arrangeChildren(slot);
    }
}

std::vector<double> TidyTree::breadths() const
{
    std::vector<double> offsets(m_records.size());
    std::vector<double> breadths(m_records.size());
    // Starting from minus the root's own position brings the root to 0. With two leaf children of
    // size 10 and a distance of 5, the children have prelim 0 and 15 and the root 7.5, so they end
    // at -7.5 and 7.5.
    offsets[SpanningTree::ROOT] = -m_records[SpanningTree::ROOT].prelim;
    for (int slot = SpanningTree::ROOT + 1; slot < m_tree.size(); ++slot) {
        const int parent = m_tree[slot].parent;
        offsets[slot] = offsets[parent] + m_records[parent].modifier;
        breadths[slot] = m_records[slot].prelim + offsets[slot];
    }
    return breadths;
}

// Each child arrives centred over its own children, and the parent leaves the same way.
void TidyTree::arrangeChildren(int parent)
{
    const int first = m_tree[parent].firstChild;
    const int last = m_tree[parent].lastChild();
    int defaultAncestor = first;
    for (int child = first + 1; child <= last; ++child) {
        Record& record = m_records[child];
        // Until now prelim was the middle of the child's own children. If that was 7.5 and the
        // child now goes to 20, its subtree has to follow by 12.5.
        const double middle = record.prelim;
        record.prelim = m_records[child - 1].prelim + getSpacing(child - 1, child);
        if (!m_tree[child].isLeaf())
            record.modifier = record.prelim - middle;
        defaultAncestor = doApportion(child, defaultAncestor);
    }
    // The shifts must be applied before the next family up is arranged, because its contour walks
    // read these positions and modifiers.
    executeShifts(parent);
    m_records[parent].prelim = (m_records[first].prelim + m_records[last].prelim) / 2;
}

// Pushes the subtree of node clear of all its left siblings, comparing the facing contours level
// by level. The outside contours are walked along only to find where threads must be attached. The
// result is the default ancestor for the next sibling.
int TidyTree::doApportion(int node, int defaultAncestor)
{
    /// A walk down one contour, with the sum of the modifiers above and at its node.
    struct Contour {
        int node;
        double sum;
    };
    const auto contourFrom = [this](int start) { return Contour{start, m_records[start].modifier}; };
    const int parent = m_tree[node].parent;
    Contour insideRight = contourFrom(node);
    Contour outsideRight = contourFrom(node);
    Contour insideLeft = contourFrom(node - 1);
    Contour outsideLeft = contourFrom(m_tree[parent].firstChild);

    while (getNextRight(insideLeft.node) != NO_INDEX && getNextLeft(insideRight.node) != NO_INDEX) {
        insideLeft.node = getNextRight(insideLeft.node);
        insideRight.node = getNextLeft(insideRight.node);
        outsideLeft.node = getNextLeft(outsideLeft.node);
        outsideRight.node = getNextRight(outsideRight.node);
        // A later sibling that meets this contour as its left neighbour learns from here which
        // subtree it hit.
        m_records[outsideRight.node].ancestor = node;

        // A positive shift is the room that is missing. With the left node at 20, the right at 12
        // and a spacing of 15, the subtree moves by 23.
        const double shift = (m_records[insideLeft.node].prelim + insideLeft.sum)
                             - (m_records[insideRight.node].prelim + insideRight.sum)
                             + getSpacing(insideLeft.node, insideRight.node);
        if (shift > 0) {
            const int ancestor = m_records[insideLeft.node].ancestor;
            // The recorded ancestor may date from a deeper family; it counts only if it is a
            // sibling of node.
            moveSubtree(m_tree[ancestor].parent == parent ? ancestor : defaultAncestor, node, shift);
            // These sums took in node's modifier before the move, so the shift has to be added by
            // hand.
            insideRight.sum += shift;
            outsideRight.sum += shift;
        }
        // A modifier moves only what is below its node, so it joins the sum after the comparison.
        for (Contour* contour : {&insideLeft, &insideRight, &outsideLeft, &outsideRight})
            contour->sum += m_records[contour->node].modifier;
    }

    if (getNextRight(insideLeft.node) != NO_INDEX && getNextRight(outsideRight.node) == NO_INDEX) {
        m_records[outsideRight.node].thread = getNextRight(insideLeft.node);
        // Makes the sum of a later walk right after it jumps along the thread: with sums of 30 and
        // 12, 18 is added. breadths() is not affected, since it reads the modifiers of parents
        // only and this node is a leaf.
        m_records[outsideRight.node].modifier += insideLeft.sum - outsideRight.sum;
    }
    if (getNextLeft(insideRight.node) != NO_INDEX && getNextLeft(outsideLeft.node) == NO_INDEX) {
        m_records[outsideLeft.node].thread = getNextLeft(insideRight.node);
        m_records[outsideLeft.node].modifier += insideRight.sum - outsideLeft.sum;
        return node;
    }
    return defaultAncestor;
}

void TidyTree::moveSubtree(int left, int right, double shift)
{
    const double sharePerSibling = shift / (right - left);
    m_records[left].change += sharePerSibling;
    Record& moved = m_records[right];
    moved.change -= sharePerSibling;
    moved.shift += shift;
    moved.prelim += shift;
    moved.modifier += shift;
}

// Spreads each push over the siblings in between, in one pass from right to left. If child 3 was
// pushed by 6 away from child 1, the share is 3: child 3 has moved already, child 2 gets 3 here
// and child 1 gets 0.
void TidyTree::executeShifts(int parent)
{
    double shift = 0;
    double change = 0;
    for (int child = m_tree[parent].lastChild(); child >= m_tree[parent].firstChild; --child) {
        Record& record = m_records[child];
        record.prelim += shift;
        record.modifier += shift;
        change += record.change;
        shift += record.shift + change;
    }
}

int TidyTree::getNextLeft(int node) const
{
    return m_tree[node].isLeaf() ? m_records[node].thread : m_tree[node].firstChild;
}

int TidyTree::getNextRight(int node) const
{
    return m_tree[node].isLeaf() ? m_records[node].thread : m_tree[node].lastChild();
}

double TidyTree::getSpacing(int left, int right) const
{
    // Measured from centre to centre, hence half of each size: 10 and 20 with a distance of 5 give
    // 20.
    return m_nodeDistance + (m_extents[left] + m_extents[right]) / 2;
}

} // namespace dravlo::diagram::layouts
