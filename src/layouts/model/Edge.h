#pragma once

#include "layouts/model/Node.h"

namespace dravlo::diagram::layouts {

/// Joins two direct nodes of its parent graph. A link into or out of a group ends at the group's nested graph and
/// remembers the inner node at which it really ends. An edge keeps its ends alive.
class Edge final : public GraphItem {
public:
    /// Makes an edge and adds it to the parent and to both ends. Throws a LayoutError unless both ends are direct
    /// nodes of the parent; Graph::getCommonContainer() finds the three for any two nodes.
    static std::shared_ptr<Edge> create(Graph& parent, std::string uid, Node& source, Node& target,
                                        EdgeType type = EdgeType::FREE_POLYLINE_EDGE, Node* innerSource = nullptr,
                                        Node* innerTarget = nullptr);
    Edge(Key, Graph& parent, std::string uid, EdgeType type);
    ~Edge() override;

    Edge* asEdge() override { return this; }

    Node* source() const { return m_source.get(); }
    Node* target() const { return m_target.get(); }
    /// The node inside the source, at any depth, from which the edge really starts. Null unless the source is a graph.
    Node* innerSource() const { return m_innerEnds ? m_innerEnds->source.get() : nullptr; }
    Node* innerTarget() const { return m_innerEnds ? m_innerEnds->target.get() : nullptr; }
    bool isLoop() const { return m_source == m_target; }
    /// Null for a node that is no end of the edge.
    Node* getOtherNode(const Node* node) const;

    /// Takes the edge from its present ends to new ones, which must be direct nodes of the parent.
    void initEdge(Node& source, Node& target, Node* innerSource = nullptr, Node* innerTarget = nullptr);
    void setSource(Node& source) { initEdge(source, *m_target, nullptr, innerTarget()); }
    void setTarget(Node& target) { initEdge(*m_source, target, innerSource(), nullptr); }

    EdgeType type() const { return m_type; }
    void setType(EdgeType type) { m_type = type; }

    /// From the source end to the target end, both included, in the frame of the parent graph.
    const Path& path() const { return m_path; }
    void setPath(Path path) { m_path = std::move(path); }
    /// Shifts a path of at least two points.
    void movePathBy(Point shift);

    /// Inserts before the index; appends when the index is negative or past the end.
    void addControlPoint(Point point, int index = NO_INDEX) { addControlPoints({point}, index); }
    void addControlPoints(const Path& points, int index = NO_INDEX);
    /// Does nothing for an index outside the path.
    void modifyControlPoint(Point point, std::size_t index);
    /// Removes the first point of the path that lies there, if any.
    void removeControlPoint(Point point);
    void removeControlPoints(const Path& points);

private:
    friend class Graph;
    friend class Node;

    /// Leaves the lists of both ends and forgets the inner nodes.
    void unhook();
    /// Null unless the end is a group and the inner node another node.
    static std::shared_ptr<Node> innerEnd(Node& end, Node* inner);

    /// Only links into or out of groups have inner ends, so they are kept apart, made for the first.
    struct InnerEnds {
        std::shared_ptr<Node> source;
        std::shared_ptr<Node> target;
    };
    InnerEnds& innerEnds();

    std::shared_ptr<Node> m_source;
    std::shared_ptr<Node> m_target;
    std::unique_ptr<InnerEnds> m_innerEnds;
    EdgeType m_type;
    Path m_path;
};

} // namespace dravlo::diagram::layouts
