#pragma once

#include "layouts/utils/Codes.h"

#include <span>
#include <vector>

namespace dravlo::diagram::layouts {

class Graph;
class Node;

/// The breadth-first tree of a graph from a root, following outgoing edges. It describes the graph as it was when the
/// tree was built; the graph drops its own tree when its content changes.
///
/// The nodes reached are numbered in the order of the walk. These numbers, called slots, let a layout do without
/// recursion: counting up meets parents before their children, counting down children before their parents, and
/// siblings have consecutive slots.
class SpanningTree final {
public:
    static constexpr int ROOT = 0;

    struct Slot {
        /// The node's position in the graph.
        int index = NO_INDEX;
        int parent = NO_INDEX;
        int firstChild = 0;
        int childCount = 0;
        int depth = 0;

        bool isLeaf() const { return childCount == 0; }
        int lastChild() const { return firstChild + childCount - 1; }
    };

    /// The root must be one of the graph's own nodes.
    SpanningTree(const Graph& graph, Node& root);

    Node* rootNode() const { return m_nodes.front(); }
    /// A tree layout replaces a tree that has been marked invalid.
    bool isValid() const { return m_isValid; }
    void setValid(bool valid) { m_isValid = valid; }

    /// The number of nodes reached.
    int size() const { return static_cast<int>(m_nodes.size()); }
    const Slot& operator[](int slot) const { return m_slots[slot]; }
    Node& nodeAt(int slot) const { return *m_nodes[slot]; }
    /// NO_INDEX for a node that the walk did not reach.
    int slotOf(const Node* node) const;
    /// The slot of the node at a position in the graph, or NO_INDEX. A pass that goes through the graph's nodes in
    /// their order reads them from memory one after the other, where a pass in slot order jumps about.
    int slotAt(int index) const
    {
        return index >= 0 && index < std::ssize(m_slotByIndex) ? m_slotByIndex[index] : NO_INDEX;
    }

    // A node that was not reached answers like a root without children.
    Node* getNodeParent(const Node* node) const;
    std::span<Node* const> getChildren(const Node* node) const;
    int getNumberOfChildren(const Node* node) const { return record(node).childCount; }
    int getChildIndex(const Node* node) const;
    int getDistance(const Node* node) const { return record(node).depth; }
    bool areSiblingNodes(const Node* node1, const Node* node2) const;

    /// Null outside the list of children. Throws a LayoutError when the node has none.
    Node* getChildNodeAt(const Node* node, int index) const;
    /// Throws a LayoutError for a node without a parent.
    Node* getLeftSibling(const Node* node) const;
    Node* getRightSibling(const Node* node) const;

    /// In the graph's order.
    std::vector<Node*> getNodesPerLayer(int depth) const;
    int getSpanningTreeDepth() const { return m_slots.back().depth; }

private:
    Slot record(const Node* node) const;

    const Graph& m_graph;
    std::vector<Node*> m_nodes;
    std::vector<Slot> m_slots;
    std::vector<int> m_slotByIndex;
    bool m_isValid = true;
};

} // namespace dravlo::diagram::layouts
