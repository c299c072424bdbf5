/*
 * Pairs the objects of a drawing with the nodes and edges of a layout graph, and translates names,
 * boxes, paths and link types between the two. Two maps are kept in step, one from object to item
 * and one from item to a binding that shares ownership of the item. Adding an item follows a fixed
 * order: create it, bind it, then read its geometry, because the reading finds the object through
 * the binding. Edges need the nodes of their ends first. Node boxes are given in the frame of
 * their object, and an edge's path in the frame of its source node, so ends from elsewhere are
 * converted.
 */
#include "diagram/proxies/GraphMirror.h"

#include "diagram/anim/PathTweener.h"
#include "diagram/layers/DiagramLayer.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramSprite.h"
#include "runtime/Cast.h"
#include "runtime/Trace.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace dravlo::diagram {

using layouts::Edge;
using layouts::EdgeType;
using layouts::Graph;
using layouts::Node;

namespace {

/// The name that the graph gives an element, the UTF-8 of its id. Ids are nearly always ASCII, which narrows unit for
/// unit without the array that the general conversion makes first.
std::string graphName(const QString& id)
{
    // Narrowing is right only below 0x80: "é" is one unit, 0xE9, but takes two bytes in UTF-8.
    if (!std::all_of(id.begin(), id.end(), [](QChar unit) { return unit.unicode() < 0x80; }))
        return id.toStdString();
    std::string name(static_cast<std::size_t>(id.size()), '\0');
    std::transform(id.begin(), id.end(), name.begin(), [](QChar unit) { return static_cast<char>(unit.unicode()); });
    return name;
}

struct TypePair {
    EdgeType edge;
    DiagramLinkType::Behaviour behaviour;
    DiagramLinkType::Geometry geometry;
};

// The table is searched by link type and by edge type, and the first match wins. A new row must
// therefore repeat neither an edge type nor a pair of behaviour and geometry.
constexpr TypePair typePairs[] = {
    {EdgeType::ORTHOGONAL_POLYLINE_EDGE, DiagramLinkType::ORTHOGONAL_BEHAVIOUR, DiagramLinkType::POLYLINE_GEOMETRY},
    {EdgeType::ORTHOGONAL_CURVE_EDGE, DiagramLinkType::ORTHOGONAL_BEHAVIOUR, DiagramLinkType::QUADRICS_GEOMETRY},
    {EdgeType::FREE_POLYLINE_EDGE, DiagramLinkType::FREE_BEHAVIOUR, DiagramLinkType::POLYLINE_GEOMETRY},
    {EdgeType::FREE_CURVE_EDGE, DiagramLinkType::FREE_BEHAVIOUR, DiagramLinkType::QUADRICS_GEOMETRY},
};
constexpr const char* invalidLinkType = "Link Type Error: Invalid Link Type";

bool isAffiliated(const DiagramObject* object)
{
    const auto* sprite = runtime::fastCast<const DiagramSprite>(object);
    return sprite && sprite->ownerSprite();
}

// Climbs from `inner` through its parents. With B nested in A and A in the root, B lies within the
// root, but the root does not lie within A. A graph lies within itself, and null lies nowhere.
bool liesWithin(const Graph* inner, const Graph& outer)
{
    while (inner && inner != &outer)
        inner = inner->parent();
    return inner;
}

} // namespace

// ---- The two maps ----

layouts::GraphItem* GraphMirror::itemOf(const DiagramObject* object) const
{
    // An object that has ended unannounced may have left its entry at this address.
    const auto named = m_items.constFind(object);
    if (named == m_items.cend())
        return nullptr;
    const auto binding = m_objects.constFind(*named);
    // The binding is asked for its live object and not for its key, so a new object that happens
    // to get the address of an ended one is not given the old item.
    return binding != m_objects.cend() && binding->object.get() == object ? binding->item.get() : nullptr;
}

Node* GraphMirror::nodeOf(const DiagramObject* object) const
{
    layouts::GraphItem* item = itemOf(object);
    return item ? item->asNode() : nullptr;
}

Edge* GraphMirror::edgeOf(const DiagramLink* link) const
{
    layouts::GraphItem* item = itemOf(link);
    return item ? item->asEdge() : nullptr;
}

DiagramObject* GraphMirror::objectOf(const layouts::GraphItem* item) const
{
    const auto found = m_objects.constFind(item);
    // Null also when the item is still bound but its object has ended.
    return found == m_objects.cend() ? nullptr : found->object.get();
}

DiagramLink* GraphMirror::linkOf(const Edge* edge) const
{
    // The cast is unchecked and relies on edges being bound to links only, as `addEdge` does.
    return static_cast<DiagramLink*>(objectOf(edge));
}

void GraphMirror::bind(DiagramObject* object, layouts::GraphItem& item)
{
    // For a new item this makes an empty binding. The reference stays usable below, since
    // `forgetKey` changes only the other map.
    Binding& binding = m_objects[&item];
    // The object that the item stood for no longer finds it.
    if (binding.key != object)
        forgetKey(binding, &item);
    binding = Binding{layouts::shared(item), object, object};
    m_items.insert(object, &item);
}

// Erases the object's entry only while it still names this item. If a sprite was bound to N1 and
// then to N2, its entry names N2, and unbinding N1 must leave that alone.
void GraphMirror::forgetKey(const Binding& binding, const layouts::GraphItem* item)
{
    if (const auto named = m_items.find(binding.key); named != m_items.end() && *named == item)
        m_items.erase(named);
}

void GraphMirror::reserve(std::size_t count)
{
    // `count` is the number of items to come, on top of those already held.
    const auto more = static_cast<qsizetype>(count);
    m_objects.reserve(m_objects.size() + more);
    m_items.reserve(m_items.size() + more);
}

void GraphMirror::unbind(const layouts::GraphItem* item)
{
    const auto binding = m_objects.find(item);
    if (binding == m_objects.end())
        return;
    forgetKey(*binding, item);
    // This may release the last share of the item, so the caller should not use the pointer
    // afterwards unless something else holds it.
    m_objects.erase(binding);
}

// ---- New items ----

Node* GraphMirror::addNode(DiagramObject& sprite, Graph& graph)
{
    // The zeros are placeholders until the box is read from the sprite. They remain if that box is
    // not finite.
    const auto node = Node::create(&graph, graphName(sprite.did()), 0, 0, 0, 0);
    bind(&sprite, *node);
    updateNodePropertiesFromSprite(*node);
    return node.get();
}

Graph* GraphMirror::addMetaNode(DiagramGroup& group, Graph& graph)
{
    const auto metaNode = Graph::create(&graph, graphName(group.did()));
    bind(&group, *metaNode);
    updateNodePropertiesFromSprite(*metaNode);
    return metaNode.get();
}

Edge* GraphMirror::addEdge(DiagramLink& link, Graph& graph)
{
    // An end that follows an owner is an expected case and yields null, whereas an end without a
    // node is an error and throws. Testing in this order keeps a followed sprite, which may have
    // no node, from throwing.
    if (isAffiliated(link.sourceobject()) || isAffiliated(link.targetobject()))
        return nullptr;
    Node* source = nodeOf(link.sourceobject());
    Node* target = nodeOf(link.targetobject());
    if (!source || !target)
        throw std::runtime_error("Nodes haven't been added");
    return addEdge(link, graph, *source, *target);
}

Edge* GraphMirror::addEdge(DiagramLink& link, Graph& graph, Node& sourceNode, Node& targetNode)
{
    if (isAffiliated(link.sourceobject()) || isAffiliated(link.targetobject()))
        return nullptr;
    Node* const source = &sourceNode;
    Node* const target = &targetNode;

    // An edge joins two items of the same graph, so each end is lifted to the item that stands for
    // it in the common container. For a link from sprite S in group G to a top-level sprite T, the
    // container is the top-level graph and the edge runs from G to T.
    const auto [container, outerSource, outerTarget] = Graph::getCommonContainer(*source, *target);
    if (!liesWithin(container, graph))
        throw std::runtime_error("Link cannot be added to this proxy");
    if (outerSource == outerTarget) {
        runtime::trace("addDiagramLinkAsEdge", "Warning : Cannot link a node to itself, Option not yet handled");
        return nullptr;
    }

    // The last two arguments keep the real ends where these differ from the lifted ones. In the
    // example above that is S for the source and null for the target.
    const auto edge = Edge::create(*container, graphName(link.did()), *outerSource, *outerTarget,
                                   getEdgeTypeFromLinkType(link.linktype()), source == outerSource ? nullptr : source,
                                   target == outerTarget ? nullptr : target);
    bind(&link, *edge);
    updateEdgePointsFromLink(*edge);
    return edge.get();
}

// ---- Geometry ----

const runtime::DisplayObject* GraphMirror::frameOf(const DiagramObject& object)
{
    // An object that has a parent group without being grouped is measured in its layer; any other,
    // or one without a layer, in its parent.
    const bool isCarried = object.parentGroup() && !object.grouped() && object.layer();
    return isCarried ? object.layer() : object.parent();
}

const runtime::DisplayObject* GraphMirror::frameOf(const Node* node) const
{
    const DiagramObject* object = objectOf(node);
    return object ? frameOf(*object) : nullptr;
}

QRectF GraphMirror::boxOf(const DiagramObject& object)
{
    const runtime::DisplayObject* frame = frameOf(object);
    // The inner box is in the parent's coordinates, so it needs converting only when the frame is
    // something else.
    return frame == object.parent() ? object.innerbox() : Utils::convert(object.parent(), frame, object.innerbox());
}

QRectF GraphMirror::boxOf(const Node& node)
{
    // Nodes store their centre, boxes their top left corner: centre (50, 40) with size 20 by 10
    // gives a box at (40, 35). `setBox` goes the other way.
    return {toPoint(node.center() - node.size() / 2), QSizeF(node.width(), node.height())};
}

void GraphMirror::setBox(Node& node, const QRectF& box)
{
    node.setCenter(toLayoutPoint(box.center()));
    node.setSize({box.width(), box.height()});
}

void GraphMirror::updateNodePropertiesFromSprite(Node& node) const
{
    const DiagramObject* object = objectOf(&node);
    if (!object)
        throw std::runtime_error("No sprite reference for node");
    // One box that is nowhere would take the whole layout with it.
    if (const QRectF box = boxOf(*object); runtime::isFinite(box))
        setBox(node, box);
}

void GraphMirror::updateEdgePointsFromLink(Edge& edge) const
{
    const DiagramLink* link = linkOf(&edge);
    if (!link)
        throw std::runtime_error("No link reference to this edge");
    // The type is set before the path because `updateEdgeExtremities`, the fallback below, looks
    // at it to decide on a corner.
    edge.setType(getEdgeTypeFromLinkType(link->linktype()));
    const QTransform toFrame = link->matrixTo(frameOf(edge.source()));
    layouts::Path path;
    path.reserve(link->points().size());
    for (const QPointF point : link->points()) {
        if (const QPointF inFrame = toFrame.map(point); runtime::isFinite(inFrame))
            path.push_back(toLayoutPoint(inFrame));
    }
    // Points that are not finite have been left out, so a link of three points can end up with
    // one. A path needs two, and is then drawn afresh from the ends.
    if (path.size() < 2)
        updateEdgeExtremities(edge);
    else
        edge.setPath(std::move(path));
}

std::pair<QPointF, QPointF> GraphMirror::realEnds(const Edge& edge) const
{
    // For a lifted end the position of the inner node is looked up from the graph that holds the
    // outer one, with the outer centre as substitute if there is none. The result is converted
    // from that end's frame to the source's, so both points can be used in one path.
    const auto positionOf = [&](const Node* end, const Node* inner) {
        const layouts::Point position =
            inner ? end->parent()->getNodePosition(*inner).value_or(end->center()) : end->center();
        return Utils::convert(frameOf(end), frameOf(edge.source()), toPoint(position));
    };
    return {positionOf(edge.source(), edge.innerSource()), positionOf(edge.target(), edge.innerTarget())};
}

void GraphMirror::updateEdgeExtremities(Edge& edge) const
{
    const auto [start, end] = realEnds(edge);
    layouts::Path path{toLayoutPoint(start), toLayoutPoint(end)};
    // An orthogonal edge gets a corner between its ends, which makes the path start, corner, end.
    // The corner depends on the link, so without one the path stays straight.
    if (const DiagramLink* link = linkOf(&edge); link && layouts::isOrthogonal(edge.type()))
        path.insert(path.begin() + 1, toLayoutPoint(PathTweener::cornerFor(*link, start, end)));
    edge.setPath(std::move(path));
}

// ---- Types ----

namespace {

const TypePair* pairOf(const DiagramLinkType& type)
{
    const auto found = std::find_if(std::begin(typePairs), std::end(typePairs), [&](const TypePair& pair) {
        return pair.behaviour == type.behaviour && pair.geometry == type.geometry;
    });
    return found == std::end(typePairs) ? nullptr : found;
}

} // namespace

bool GraphMirror::hasEdgeType(const DiagramLinkType& type)
{
    // Lets a caller ask first, where `getEdgeTypeFromLinkType` would throw for a combination that
    // the table lacks.
    return pairOf(type) != nullptr;
}

EdgeType GraphMirror::getEdgeTypeFromLinkType(const DiagramLinkType& type)
{
    if (const TypePair* pair = pairOf(type))
        return pair->edge;
    throw std::runtime_error(invalidLinkType);
}

DiagramLinkType GraphMirror::getLinkTypeFromEdge(EdgeType type)
{
    for (const TypePair& pair : typePairs) {
        // `ORTHOGONAL_CURVE_EDGE`, for one, gives orthogonal behaviour with quadrics geometry. An
        // edge type outside the table reaches the throw.
        if (pair.edge == type)
            return {.behaviour = pair.behaviour, .geometry = pair.geometry};
    }
    throw std::runtime_error(invalidLinkType);
}

} // namespace dravlo::diagram
