/*
 * Keeps a rooted tree as records that link parent, first child and siblings by number, so that
 * subtrees can be moved without allocating. Attaching adds up subtree sizes; an exchange corrects
 * them along the cycle and then re-roots the moved part.
 */
#include "layouts/utils/SimplexTree.h"

namespace dravlo::diagram::layouts {

SimplexTree::SimplexTree(int nodeCount, int root) : m_nodes(nodeCount), m_root(root) {}

void SimplexTree::attach(int node, int parent, int arc)
{
    link(node, parent, arc);
    m_nodes[parent].size += size(node);
}

void SimplexTree::collect(int top, std::vector<int>& nodes, int without) const
{
    nodes.assign(1, top);
    // The list is also the queue of nodes still to expand. It is read by index because push_back()
    // may move its storage.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (int child = m_nodes[nodes[i]].firstChild; child != NO_INDEX; child = m_nodes[child].nextSibling) {
            if (child != without)
                nodes.push_back(child);
        }
    }
}

void SimplexTree::exchange(int cut, int inner, int outer, int arc)
{
    // `cut` must not be the root, `inner` must lie in its subtree and `outer` outside it.
    const int moved = size(cut);
    // The walk compares the sizes of the nodes ahead of it only, so those behind it may change.
    forEachOnCycle(parent(cut), outer, [&](int node, bool loses) { m_nodes[node].size += loses ? -moved : moved; });

    // Turn the path from `inner` up to `cut` upside down.
    int sizeBelow = 0;
    // Each node on the path takes its former child as parent, along with the arc that joined them.
    // With sizes 1, 3 and 5 from `inner` up to `cut`, the new sizes are 5, 4 and 2.
    for (int node = inner, newParent = outer; newParent != cut;) {
        // A copy, because link() overwrites the old parent and arc that the next step needs.
        const Record old = m_nodes[node];
        unlink(node);
        link(node, newParent, arc);
        m_nodes[node].size = moved - sizeBelow;
        sizeBelow = old.size;
        arc = old.arc;
        newParent = node;
        node = old.parent;
    }
}

void SimplexTree::link(int node, int parent, int arc)
{
    Record& record = m_nodes[node];
    record.parent = parent;
    record.arc = arc;
    record.previousSibling = NO_INDEX;
    record.nextSibling = m_nodes[parent].firstChild;
    if (record.nextSibling != NO_INDEX)
        m_nodes[record.nextSibling].previousSibling = node;
    m_nodes[parent].firstChild = node;
}

void SimplexTree::unlink(int node)
{
    // The node's own links stay stale until link() sets them again.
    const Record& record = m_nodes[node];
    if (record.previousSibling == NO_INDEX)
        m_nodes[record.parent].firstChild = record.nextSibling;
    else
        m_nodes[record.previousSibling].nextSibling = record.nextSibling;
    if (record.nextSibling != NO_INDEX)
        m_nodes[record.nextSibling].previousSibling = record.previousSibling;
}

} // namespace dravlo::diagram::layouts
