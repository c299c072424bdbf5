#pragma once

#include "layouts/utils/Codes.h"

#include <vector>

namespace dravlo::diagram::layouts {

/// The rooted spanning tree that a network simplex improves by exchanging one arc at a time. The ranking of the layered
/// layout and the flow solver of the orthogonal one both stand on it. Nodes and arcs are the caller's numbers.
class SimplexTree final {
public:
    /// The root alone; the other nodes wait to be attached.
    SimplexTree(int nodeCount, int root);

    /// Attach children before their parents, so that the sizes add up.
    void attach(int node, int parent, int arc);

    int root() const { return m_root; }
    int parent(int node) const { return m_nodes[node].parent; }
    /// The arc between the node and its parent.
    int arc(int node) const { return m_nodes[node].arc; }
    /// The number of nodes in the subtree, the node included.
    int size(int node) const { return m_nodes[node].size; }

    /// Climbs from two nodes to their nearest common ancestor, always from the smaller subtree (the first on a tie),
    /// calling visit(node, isOnFirstPath) for each node left behind.
    template <typename Visit>
    void forEachOnCycle(int first, int second, Visit visit) const
    {
        while (first != second) {
            const bool onFirst = size(first) <= size(second);
            int& cursor = onFirst ? first : second;
            visit(cursor, onFirst);
            cursor = parent(cursor);
        }
    }

    /// Replaces the list's content by the subtree of `top`, leaving out that of `without`.
    void collect(int top, std::vector<int>& nodes, int without = NO_INDEX) const;
    /// Walks the whole tree depth first from the root, calling enter(node) as it reaches a node and leave(node) as it
    /// goes back above it, the root included.
    template <typename Enter, typename Leave>
    void walk(Enter enter, Leave leave) const
    {
        int node = m_root;
        enter(node);
        for (;;) {
            if (const int child = m_nodes[node].firstChild; child != NO_INDEX) {
                node = child;
                enter(node);
                continue;
            }
            for (;;) {
                leave(node);
                if (node == m_root)
                    return;
                if (const int sibling = m_nodes[node].nextSibling; sibling != NO_INDEX) {
                    node = sibling;
                    enter(node);
                    break;
                }
                node = m_nodes[node].parent;
            }
        }
    }

    /// Cuts the arc above `cut` and hangs that subtree by its node `inner` from `outer`, through `arc`.
    void exchange(int cut, int inner, int outer, int arc);

private:
    struct Record {
        int parent = NO_INDEX;
        int arc = NO_INDEX;
        int size = 1;
        int firstChild = NO_INDEX;
        int previousSibling = NO_INDEX;
        int nextSibling = NO_INDEX;
    };

    void link(int node, int parent, int arc);
    void unlink(int node);

    std::vector<Record> m_nodes;
    int m_root;
};

} // namespace dravlo::diagram::layouts
