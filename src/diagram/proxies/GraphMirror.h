#pragma once

#include "diagram/view/DiagramLinkType.h"
#include "layouts/model/Edge.h"
#include "layouts/model/Graph.h"
#include "runtime/Trackable.h"

#include <QHash>
#include <QRectF>

namespace runtime {
class DisplayObject;
}

namespace dravlo::diagram {

class DiagramGroup;
class DiagramLink;
class DiagramObject;

/// Which item of a layout graph stands for which object of a drawing, and how the geometry of the one reads into the
/// other: a sprite is a node, a group a nested graph, a link an edge.
///
/// A node lies in the *frame* of its object, which is the object's layer or lasting group. An edge lies in the frame of
/// its source node. The mirror keeps its items alive, but not their objects.
class GraphMirror final {
public:
    /// Each is null when there is none.
    layouts::Node* nodeOf(const DiagramObject* object) const;
    layouts::Edge* edgeOf(const DiagramLink* link) const;
    DiagramObject* objectOf(const layouts::GraphItem* item) const;
    DiagramLink* linkOf(const layouts::Edge* edge) const;
    /// Whether the item has been bound, be its object gone by now.
    bool knows(const layouts::GraphItem* item) const { return m_objects.contains(item); }

    /// An object that is bound again names the newer item; both items still name the object.
    void bind(DiagramObject* object, layouts::GraphItem& item);
    void unbind(const layouts::GraphItem* item);

    layouts::Node* addNode(DiagramObject& sprite, layouts::Graph& graph);
    layouts::Graph* addMetaNode(DiagramGroup& group, layouts::Graph& graph);
    /// Makes the edge in the innermost graph that holds both ends, which must be `graph` or lie inside it. Null for a
    /// link that leads back to where it starts or touches an affiliated sprite. Throws when an end has no node.
    layouts::Edge* addEdge(DiagramLink& link, layouts::Graph& graph);
    /// The same, for a caller that has found the nodes of the link's ends already.
    layouts::Edge* addEdge(DiagramLink& link, layouts::Graph& graph, layouts::Node& source, layouts::Node& target);
    /// Room for this many more bindings, so that mirroring a whole drawing does not grow the maps step by step.
    void reserve(std::size_t count);

    /// This and the next throw for an item that stands for nothing.
    void updateNodePropertiesFromSprite(layouts::Node& node) const;
    /// A link without a usable route counts as a straight one.
    void updateEdgePointsFromLink(layouts::Edge& edge) const;
    /// Replaces the path by the shortest one of the edge's type between the centres of its real end nodes.
    void updateEdgeExtremities(layouts::Edge& edge) const;
    /// Where the edge really starts and ends, in its frame, once every node is where the graph has it.
    std::pair<QPointF, QPointF> realEnds(const layouts::Edge& edge) const;

    static const runtime::DisplayObject* frameOf(const DiagramObject& object);
    /// Null when the node's object is gone.
    const runtime::DisplayObject* frameOf(const layouts::Node* node) const;
    /// The object's inner box in its frame.
    static QRectF boxOf(const DiagramObject& object);
    static QRectF boxOf(const layouts::Node& node);
    static void setBox(layouts::Node& node, const QRectF& box);

    /// Both throw for a type that the other side lacks.
    static layouts::EdgeType getEdgeTypeFromLinkType(const DiagramLinkType& type);
    /// Whether a link of the type can have an edge at all.
    static bool hasEdgeType(const DiagramLinkType& type);
    static DiagramLinkType getLinkTypeFromEdge(layouts::EdgeType type);

private:
    struct Binding {
        std::shared_ptr<layouts::GraphItem> item;
        runtime::Weak<DiagramObject> object;
        /// Under which `m_items` lists the item, also after the object has ended.
        const DiagramObject* key = nullptr;
    };

    layouts::GraphItem* itemOf(const DiagramObject* object) const;
    /// Takes the object's entry out of `m_items` if it still names this item.
    void forgetKey(const Binding& binding, const layouts::GraphItem* item);

    // Both are flat tables: a drawing's tens of thousands of bindings are walked in a row, not node by node, when the
    // mirror ends with the drawing.
    QHash<const layouts::GraphItem*, Binding> m_objects;
    /// The item that each object was last bound to.
    QHash<const DiagramObject*, const layouts::GraphItem*> m_items;
};

inline QPointF toPoint(layouts::Point point)
{
    return {point.x, point.y};
}

inline layouts::Point toLayoutPoint(QPointF point)
{
    return {point.x(), point.y()};
}

} // namespace dravlo::diagram
