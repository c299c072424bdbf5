#pragma once

#include "layouts/Packer.h"
#include "layouts/model/Edge.h"
#include "layouts/model/ItemList.h"
#include "layouts/model/Node.h"

#include <optional>
#include <unordered_map>

namespace dravlo::diagram::layouts {

class Layout;
class SpanningTree;

/// A node that holds nodes and edges: what a layout works on.
///
/// A graph made inside another is a meta-node and stands for a group; the frame of its content has its origin at its
/// top-left corner. A graph splits itself into connected sets, which share its items, so that a layout of a set moves
/// the graph's own nodes. A clone is a working copy, written back with commit(). The order of the lists decides the
/// result of every layout.
class Graph final : public Node {
public:
    /// The deepest graph that holds two nodes, and its direct nodes on the way down to each of them.
    struct CommonContainer {
        Graph* container = nullptr;
        Node* first = nullptr;
        Node* second = nullptr;
    };

    struct Extremities {
        Point start;
        Point end;
    };

    /// Makes a graph that holds a plain Layout. With a parent it is added there as a meta-node.
    static std::shared_ptr<Graph> create(Graph* parent = nullptr, std::string uid = {}, double x = 0, double y = 0,
                                         double width = 0, double height = 0);
    Graph(Key, Graph* parent, std::string uid, double x, double y, double width, double height);
    ~Graph() override;

    Graph* asGraph() override { return this; }

    // Content

    /// The graph's own nodes: meta-nodes are among them, their content is not.
    const std::vector<Node*>& nodes() const { return m_nodes.items(); }
    const std::vector<Edge*>& edges() const { return m_edges.items(); }
    const std::vector<Graph*>& metaNodes() const { return m_metaNodes; }
    int numberOfNodes() const { return static_cast<int>(nodes().size()); }
    int numberOfEdges() const { return static_cast<int>(edges().size()); }
    bool contains(const Node* node) const { return m_nodes.contains(node); }
    bool contains(const Edge* edge) const { return m_edges.contains(edge); }
    /// The position in nodes(), or NO_INDEX. Constant time.
    int indexOf(const Node* node) const { return m_nodes.indexOf(node); }
    int indexOf(const Edge* edge) const { return m_edges.indexOf(edge); }

    /// Lists an item without changing its parent. Null and items listed already are ignored.
    void addNode(Node* node);
    void addEdge(Edge* edge);
    /// Removes the node with its edges. Null and items not listed are ignored.
    void removeNode(Node* node);
    void removeEdge(Edge* edge);

    bool isMetaNode() const { return m_isMetaNode; }
    bool isDirectional() const { return m_isDirectional; }
    /// Counts for the edges made from now on.
    void setDirectional(bool directional) { m_isDirectional = directional; }

    // Searches

    /// Answers three nulls for nodes that do not lie in one tree of graphs.
    static CommonContainer getCommonContainer(Node& node1, Node& node2);
    /// Searches the own nodes first and then the meta-nodes' content.
    Node* getNodeByUID(const std::string& uid) const;
    /// Searches the own edges only.
    Edge* getEdgeByUID(const std::string& uid) const;
    Edge* getEdge(const Node& from, const Node& to) const;
    /// The graph that lists the item: this one or, when deep, one nested in it.
    Graph* searchForElementParent(GraphItem& item, bool deep);
    /// The outer edges that end at this meta-node, each with the inner node at which it really ends.
    std::unordered_map<const Edge*, Node*> groupSourceMap() const { return innerEnds(inEdges()); }
    /// The outer edges that start at this meta-node, each with the inner node from which it really starts.
    std::unordered_map<const Edge*, Node*> groupTargetMap() const { return innerEnds(outEdges()); }

    // Geometry

    /// The node's centre in this graph's frame, through any meta-nodes between; none for a node outside this graph.
    /// When not nested, its centre in its parent's frame; none when the parent no longer lists it.
    std::optional<Point> getNodePosition(const Node& node, bool nested = true) const;
    /// Where the edge really starts and ends, in this graph's frame.
    Extremities getEdgeExtremities(const Edge& edge) const;
    /// The box around the own nodes and, on request, the bends of the own edges.
    Box contentBox(bool withEdges = false) const;
    /// Makes the content's box the graph's own and answers it: for a meta-node in its own frame, from (0, 0).
    /// A graph without nodes stays as it is and answers none.
    std::optional<Box> updateGraphBounds(bool withEdges = false);
    void synchronizeProperties(bool withEdges = false) { updateGraphBounds(withEdges); }
    /// Shifts the own nodes and the paths of the own edges.
    void moveGraphItemsBy(double dx, double dy);

    /// The radius of the circle on which two nodes, at angles in radians, are `spacing` apart. Infinite for equal
    /// angles.
    static double getBestRadius(const Node& node1, const Node& node2, double angle1, double angle2,
                                OverlapMethod method, double spacing);
    /// `box` united with the leaves below the node in the spanning tree; a leaf answers its own box.
    Box computeSubtreeBox(const Node& node, Box box = {}) const;

    // Derived graphs

    /// One graph for each connected component. They are built on demand and dropped as soon as the content changes.
    const std::vector<std::shared_ptr<Graph>>& connectedSets();
    /// Whether the sets are built, and so not dropped since by a change.
    bool hasConnectedSets() const { return !m_connectedSets.empty(); }
    /// Whether there is at most one set. It is far cheaper than building them.
    bool isConnected() const;
    bool isAConnectedSet() const { return m_isAConnectedSet; }

    /// Copies nodes, meta-nodes and edges with uid, box and type. Paths, angles and records are not copied.
    std::shared_ptr<Graph> clone(bool directional, Graph* parent = nullptr);
    /// On a clone: the graph it copies.
    Graph* originalGraph() const { return m_originalGraph.get(); }
    /// On a clone: the copies of its original's edges and, on the outermost graph, of the nodes of every depth.
    std::unordered_map<const GraphItem*, GraphItem*> cloneMap() const;
    /// Takes boxes, edge types and paths back from a clone of this graph. Throws a LayoutError for any other graph.
    void commit(const Graph& clone);

    /// A graph that shares the given nodes and the edges among them. Null for no nodes and, when validating, for a
    /// node that this graph does not list.
    std::shared_ptr<Graph> extractSubGraph(const std::vector<Node*>& nodes, std::string uid,
                                           bool skipValidation = true) const;

    // Layout settings

    /// The layout last chosen for this graph.
    const std::shared_ptr<Layout>& layout() const { return m_layout; }
    void setLayout(std::shared_ptr<Layout> layout) { m_layout = std::move(layout); }
    bool preventLayout() const { return m_preventLayout; }
    void setPreventLayout(bool prevent) { m_preventLayout = prevent; }

    /// The tree of the last tree layout that followed the edges' directions. It is dropped when the content changes.
    SpanningTree* spanningTree() const { return m_spanningTree.get(); }
    void setSpanningTree(std::unique_ptr<SpanningTree> tree);

    /// Places the connected sets, and holds the packing policy, the sort policy and the position limits.
    Packer& packingManager() { return m_packer; }
    const Packer& packingManager() const { return m_packer; }

    // The packing settings, as the graph's own. A graph always has its packer, so each goes straight to it.
    PackingPolicy packingPolicy() const { return m_packer.packingPolicy(); }
    void setPackingPolicy(PackingPolicy policy) { m_packer.setPackingPolicy(policy); }
    PackingSortPolicy packingSortPolicy() const { return m_packer.sortPolicy(); }
    void setPackingSortPolicy(PackingSortPolicy policy) { m_packer.setSortPolicy(policy); }
    double limitXPosition() const { return m_packer.limitXPosition(); }
    void setLimitXPosition(double limit) { m_packer.setLimitXPosition(limit); }
    double limitYPosition() const { return m_packer.limitYPosition(); }
    void setLimitYPosition(double limit) { m_packer.setLimitYPosition(limit); }

private:
    friend class Edge;
    friend class Packer;
    friend class WeakRef<Graph>;

    template <typename Item>
    struct Copy {
        std::shared_ptr<Item> original;
        std::shared_ptr<Item> counterpart;
    };

    void contentChanged();
    void buildConnectedSubGraphs();
    std::unordered_map<const Edge*, Node*> innerEnds(const std::vector<Edge*>& edges) const;
    std::shared_ptr<Graph> cloneNodes(bool directional, Graph* parent, Graph* outermost);
    void cloneEdges(Graph& copy) const;
    /// Finds a node of any depth in a copy whose lists are still in step with this graph's. Null for any other node.
    Node* counterpartIn(const Graph& copy, const Node* node) const;

    struct LifelineRelease {
        void operator()(Lifeline* line) const { Lifeline::release(line); }
    };

    /// Ended as the destruction starts and let go of as it ends; the references to the graph may keep it longer.
    std::unique_ptr<Lifeline, LifelineRelease> m_lifeline;
    ItemList<Node> m_nodes;
    ItemList<Edge> m_edges;
    std::vector<Graph*> m_metaNodes;
    std::vector<std::shared_ptr<Graph>> m_connectedSets;
    std::vector<Copy<Node>> m_nodeCopies;
    std::vector<Copy<Edge>> m_edgeCopies;
    WeakRef<Graph> m_originalGraph;
    std::unique_ptr<SpanningTree> m_spanningTree;
    Packer m_packer;
    std::shared_ptr<Layout> m_layout;
    bool m_isMetaNode;
    bool m_isDirectional = true;
    bool m_isAConnectedSet = false;
    bool m_preventLayout = false;
};

} // namespace dravlo::diagram::layouts
