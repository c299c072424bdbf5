#pragma once

#include "layouts/model/GraphItem.h"
#include "layouts/utils/Geometry.h"

namespace dravlo::diagram::layouts {

/// A rectangle, given by its centre in the frame of its parent graph and by its size. Edges enter themselves into the
/// lists of their ends; under an undirected parent every edge stands in both lists of both.
class Node : public GraphItem {
public:
    /// Makes a node and adds it to the parent, if there is one.
    static std::shared_ptr<Node> create(Graph* parent, std::string uid, double x, double y, double width,
                                        double height);
    Node(Key, Graph* parent, std::string uid, double x, double y, double width, double height);

    Node* asNode() override { return this; }

    double x() const { return m_center.x; }
    double y() const { return m_center.y; }
    Point center() const { return m_center; }
    void setX(double x) { m_center.x = x; }
    void setY(double y) { m_center.y = y; }
    void setCenter(Point center) { m_center = center; }
    void moveBy(Point shift) { m_center += shift; }

    double width() const { return m_size.x; }
    double height() const { return m_size.y; }
    /// Width and height as x and y.
    Point size() const { return m_size; }
    void setWidth(double width) { m_size.x = width; }
    void setHeight(double height) { m_size.y = height; }
    void setSize(Point size) { m_size = size; }

    Box box() const { return Box::around(m_center, width(), height()); }
    /// The length of the diagonal.
    double diameter() const { return m_size.length(); }
    /// The room that the node takes on a circle.
    double extent(OverlapMethod method) const;
    /// This node's centre as seen from the other's.
    Point getRelativeCoordinates(const Node& other) const { return m_center - other.m_center; }

    const std::vector<Edge*>& outEdges() const { return m_outEdges; }
    const std::vector<Edge*>& inEdges() const { return m_inEdges; }
    /// The other end of each outgoing edge.
    std::vector<Node*> successors() const;
    /// The other end of each incoming edge.
    std::vector<Node*> predecessors() const;
    /// The outgoing edges and, under a directed parent, the incoming ones after them.
    std::vector<Edge*> connections() const;

    /// Enter an edge of which this node is an end into the outgoing or incoming list, once, and record the node
    /// inside the edge's source or target group at which it really ends, even when the edge was listed already. Do
    /// nothing for an edge that does not end here.
    void addOutEdge(Edge& edge, Node* innerSource = nullptr);
    void addInEdge(Edge& edge, Node* innerTarget = nullptr);
    /// Take an edge out of the outgoing or incoming list, if listed, and forget the inner nodes of both its ends. The
    /// graph still lists the edge; Graph::removeEdge() takes it out everywhere.
    void removeOutEdge(Edge& edge);
    void removeInEdge(Edge& edge);
    /// Records the inner nodes given for the ends that are groups, or with `add` false forgets both.
    static void handleGroupEdges(bool add, Edge& edge, Node* innerSource = nullptr, Node* innerTarget = nullptr);

private:
    friend class Edge;
    friend class Graph;

    std::vector<Node*> otherEnds(const std::vector<Edge*>& edges) const;
    /// Lists an edge that ends here once in one of the node's two lists, and notes its inner ends at a group.
    void hookEdge(std::vector<Edge*>& edges, Edge& edge, Node* innerSource, Node* innerTarget);
    /// Room for three edges costs no more memory than room for one, and spares most nodes ever moving their lists.
    static constexpr std::size_t FIRST_ROOM = 3;

    /// Makes room for one more edge, at least the first room: a list that was emptied and shrunk gets it again.
    static void makeRoom(std::vector<Edge*>& list);
    static void append(std::vector<Edge*>& list, Edge* edge);

    Point m_center;
    Point m_size;
    std::vector<Edge*> m_outEdges;
    std::vector<Edge*> m_inEdges;
};

} // namespace dravlo::diagram::layouts
