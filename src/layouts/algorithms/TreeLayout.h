#pragma once

#include "layouts/algorithms/Layout.h"

namespace dravlo::diagram::layouts {

class Node;
class SpanningTree;

/// The base of the layouts that place a spanning tree. It chooses the root, builds the tree, lets the subclass place
/// the nodes, shifts and centres them, and draws the edges, asking the subclass for the bends of the tree's edges.
class TreeLayout : public Layout {
public:
    /// The first two ignore edge directions and act alike: the caller's root wins, else the node with the most edges.
    /// The third follows the directions and wants a graph with one edge fewer than nodes.
    enum class RootSelection : std::uint32_t {
        MOST_WEIGHTED_ROOT_SELECTION,
        MANUAL_SELECTION,
        DIRECTED_ROOT_SELECTION
    };

    bool testGraph() override;

    /// The root for the next run, after which it is forgotten. A node outside the graph counts as none.
    Node* rootNode() const { return m_rootNode.get(); }
    void setRootNode(Node* root);
    RootSelection rootSelectionPolicy() const { return m_rootSelection; }
    void setRootSelectionPolicy(RootSelection policy) { change(m_rootSelection, checkedRootSelection(policy)); }
    EdgeType edgeDrawing() const { return m_edgeDrawing; }
    void setEdgeDrawing(EdgeType drawing) { change(m_edgeDrawing, checkedEdgeDrawing(drawing)); }

    /// Whether the node has edges to follow and, in a directed graph, none that lead to it. A lone node qualifies too.
    static bool nodeIsRoot(const Graph& graph, const Node* node);
    static std::vector<Node*> getPossibleRoots(const Graph& graph);
    /// The only possible root; null when there is none or more than one.
    static Node* findRootNode(const Graph& graph);
    /// The first of the nodes with the most outgoing edges.
    static Node* getMostWeightedNode(const Graph& graph);
    /// Whether the graph has one edge fewer than nodes and no directed cycle.
    static bool graphIsATree(const Graph& graph);

protected:
    /// An edge between a parent and its child, whichever way it points.
    struct TreeEdge {
        int parent;
        int child;
        Point parentEnd;
        Point childEnd;
        bool startsAtParent;
    };

    TreeLayout(Graph& graph, Options options, LayoutType type, RootSelection rootSelection);

    /// Called for a working graph of two nodes or more.
    virtual void placeNodes() = 0;
    virtual void updateEdges();
    /// The bends from the parent to the child, on the final positions: one for a polyline, two when orthogonal, or
    /// none.
    virtual Path bendsOf(const TreeEdge&, bool /*orthogonal*/) const { return {}; }

    const SpanningTree& tree() const;
    Parameter rootSelectionParameter() const;
    static RootSelection checkedRootSelection(RootSelection policy);
    /// Stores checked values without telling the listener.
    void storeTreeSettings(RootSelection policy, EdgeType drawing);

private:
    void preLayoutProcessing() final;
    void performComputation() final;
    void postLayoutProcessing() final;

    WeakRef<Node> m_rootNode;
    RootSelection m_rootSelection;
    EdgeType m_edgeDrawing = EdgeType::STRAIGHT_LINE;
};

} // namespace dravlo::diagram::layouts
