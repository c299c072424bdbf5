// How a proxy follows the drawing. Its layouts and their playback are in DiagramProxyLayouts.cpp.

#include "diagram/proxies/DiagramProxy.h"

#include "diagram/proxies/GroupDiagramProxy.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "layouts/algorithms/SingleCycleCircularLayout.h"
#include "runtime/Cast.h"
#include "runtime/Trace.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

using layouts::Edge;
using layouts::Graph;
using layouts::Node;

// A proxy made without a parent is its own top level, so the other methods can go through
// `m_topLevel` without a null check.
DiagramProxy::DiagramProxy(DiagramProxy* topLevel) : m_topLevel(topLevel ? topLevel : this) {}

DiagramProxy::~DiagramProxy()
{
    initLayouts();
}

DiagramView* DiagramProxy::view() const
{
    return dynamic_cast<DiagramView*>(m_topLevel->source());
}

void DiagramProxy::setGraph(std::shared_ptr<Graph> graph)
{
    // The group proxies and the mirror refer to nodes of the old graph, so they are cleared while
    // `m_graph` still holds it. The new graph must not be null, as it gets its default layout at
    // once.
    initLayouts();
    m_groupProxies.clear();
    m_mirror = {};
    m_awaitsImport = false;
    m_graph = std::move(graph);
    m_graph->setLayout(std::make_shared<layouts::SingleCycleCircularLayout>(*m_graph));
}

GroupDiagramProxy* DiagramProxy::getGroupProxy(const DiagramGroup* group) const
{
    // The proxies are keyed by meta-node, so a group without a node has none and the answer is
    // null.
    const auto found = m_topLevel->m_groupProxies.find(mirror().nodeOf(group));
    return found == m_topLevel->m_groupProxies.end() ? nullptr : found->second.get();
}

DiagramProxy* DiagramProxy::getObjectProxy(const DiagramObject* object) const
{
    // The search starts at the parent group, so for a group this gives the proxy of whatever holds
    // it, not the group's own.
    DiagramProxy* proxy = getGroupProxy(object->parentGroup());
    return proxy ? proxy : m_topLevel;
}

bool DiagramProxy::isFreeSprite(const DiagramObject* object)
{
    return runtime::fastCast<const DiagramSprite>(object) && !runtime::fastCast<const DiagramAnnotation>(object)
           && !object->masterobject();
}

// ---- Adding ----

Node* DiagramProxy::addDiagramSpriteAsNode(DiagramSprite& sprite)
{
    return editMirror().addNode(sprite, *m_graph);
}

Edge* DiagramProxy::addDiagramLinkAsEdge(DiagramLink& link)
{
    return editMirror().addEdge(link, *m_graph);
}

void DiagramProxy::addLinkIfPossible(DiagramLink& link)
{
    // This makes repeated calls harmless: `addLinksOf` meets a link between two members twice,
    // once as an output and once as an input.
    if (mirror().edgeOf(&link))
        return;
    layouts::Node* source = mirror().nodeOf(link.sourceobject());
    layouts::Node* target = source ? mirror().nodeOf(link.targetobject()) : nullptr;
    // The edge is handed to the top-level graph even when its ends lie inside groups.
    if (source && target)
        m_topLevel->editMirror().addEdge(link, *m_topLevel->m_graph, *source, *target);
    else
        runtime::trace("addDiagramLinkAsEdge", "an end has no node: " + link.did());
}

Graph* DiagramProxy::addDiagramGroupAsMetaNode(DiagramGroup& group, bool withExternalLinks)
{
    // All members need their nodes before any link is tried, since `addLinkIfPossible` skips a
    // link with an end that has none. The meta-node is held because `pick` sends a click, and its
    // handlers run before this method is done.
    const auto metaNode = layouts::shared(*addSpritesToMetaNode(group));
    addGroupInternalLinks(group);
    if (withExternalLinks)
        addLinksOf(group);
    pick(group);
    return metaNode.get();
}

Graph* DiagramProxy::addSpritesToMetaNode(DiagramGroup& group)
{
    removeGroupElementReferences(&group);
    Graph* metaNode = editMirror().addMetaNode(group, *getObjectProxy(&group)->graph());
    // Registered before the members are visited: an inner group looks up its parent's graph
    // through `getObjectProxy` and would otherwise land in the top-level one.
    m_topLevel->m_groupProxies[metaNode] = std::make_shared<GroupDiagramProxy>(*m_topLevel, *metaNode, group);

    for (const auto& member : group.members()) {
        if (auto* inner = runtime::fastCast<DiagramGroup>(member.get())) {
            addSpritesToMetaNode(*inner);
        } else if (isFreeSprite(member.get())) {
            // A member may already have a node in another graph. Removing it takes its edges
            // along, and the callers add the links again afterwards.
            removeSpriteElementReferences(static_cast<DiagramSprite*>(member.get()));
            editMirror().addNode(*member, *metaNode);
        }
    }
    return metaNode;
}

void DiagramProxy::addGroupInternalLinks(const DiagramGroup& group)
{
    for (const auto& member : group.members()) {
        if (auto* link = runtime::fastCast<DiagramLink>(member.get()))
            addLinkIfPossible(*link);
        else if (const auto* inner = runtime::fastCast<DiagramGroup>(member.get()))
            addGroupInternalLinks(*inner);
    }
}

void DiagramProxy::addLinksOf(const DiagramObject& object)
{
    for (const auto& links : {object.inputlinks(), object.outputlinks()}) {
        for (DiagramLink* link : links)
            addLinkIfPossible(*link);
    }
    if (const auto* group = runtime::fastCast<const DiagramGroup>(&object)) {
        for (const auto& member : group->members())
            addLinksOf(*member);
    }
}

void DiagramProxy::pick(DiagramGroup& group)
{
    group.setSelected(true);
    group.dispatchEvent(runtime::MouseEvent(runtime::MouseEvent::CLICK));
}

void DiagramProxy::addItem(IDiagramElement* element)
{
    // An annotation also passes for a sprite, as `isFreeSprite` shows, so it has to be turned away
    // before the sprite test.
    if (runtime::fastCast<DiagramAnnotation>(element))
        return;
    if (auto* link = runtime::fastCast<DiagramLink>(element))
        addLinkIfPossible(*link);
    else if (auto* sprite = runtime::fastCast<DiagramSprite>(element); sprite && !mirror().nodeOf(sprite))
        addDiagramSpriteAsNode(*sprite);
    // While a drawing is loading, elements arrive one by one, and a layout for each would be
    // wasted work.
    if (m_layoutOnDiagramChanged && view() && !view()->loading())
        exportGraph(m_defaultLayout);
}

// ---- Removing ----

void DiagramProxy::removeItem(IDiagramElement* element)
{
    // A group removed without being ungrouped first is dissolved, which gives those members that
    // are still in the drawing new nodes outside it.
    if (const auto* group = dynamic_cast<DiagramGroup*>(element)) {
        if (Node* metaNode = mirror().nodeOf(group); metaNode && !group->ungrouped())
            dissolve(*metaNode->asGraph());
    } else if (const auto* link = dynamic_cast<DiagramLink*>(element)) {
        removeLinkElementReferences(link);
    } else {
        removeSpriteElementReferences(dynamic_cast<DiagramSprite*>(element));
    }
}

void DiagramProxy::affilateItem(IDiagramElement* element)
{
    removeSpriteElementReferences(dynamic_cast<DiagramSprite*>(element));
}

void DiagramProxy::removeSpriteElementReferences(const DiagramSprite* sprite)
{
    if (Node* node = mirror().nodeOf(sprite))
        removeNode(*node);
}

void DiagramProxy::removeLinkElementReferences(const DiagramLink* link)
{
    if (Edge* edge = mirror().edgeOf(link))
        removeEdge(*edge);
}

void DiagramProxy::removeGroupElementReferences(const DiagramGroup* group)
{
    if (Node* metaNode = mirror().nodeOf(group))
        removeNode(*metaNode);
}

void DiagramProxy::updateReferences(const DiagramObject* object)
{
    // The edges lose their tie to the links but stay in the graph, unlike in
    // `removeLinkElementReferences`.
    if (const Node* node = mirror().nodeOf(object)) {
        for (const Edge* edge : node->connections())
            editMirror().unbind(edge);
    }
}

void DiagramProxy::ungroupGroupElement(DiagramGroup* group)
{
    Node* metaNode = mirror().nodeOf(group);
    if (!metaNode)
        return;
    // The holder is looked up and kept alive first, because after `dissolve` the meta-node can no
    // longer be asked for its parent. The click then goes to the view or the enclosing group.
    const auto holder = runtime::share(
        metaNode->parent() == m_topLevel->graph() ? m_topLevel->source() : mirror().objectOf(metaNode->parent()));
    dissolve(*metaNode->asGraph());
    if (holder)
        holder->dispatchEvent(runtime::MouseEvent(runtime::MouseEvent::CLICK));
}

void DiagramProxy::dissolve(Graph& metaNode)
{
    // The group's own proxy may be the one that was asked, and it goes with the group.
    DiagramProxy& top = *m_topLevel;
    // Members are collected before the meta-node goes, since removing it unbinds their nodes from
    // the mirror and `objectOf` could not find them afterwards.
    std::vector<std::shared_ptr<DiagramObject>> members;
    for (const Node* node : metaNode.nodes()) {
        if (!hasLeftDrawing(node))
            members.push_back(runtime::share(mirror().objectOf(node)));
    }
    top.removeNode(metaNode);

    for (const auto& member : members) {
        if (auto* inner = dynamic_cast<DiagramGroup*>(member.get()))
            top.addDiagramGroupAsMetaNode(*inner, false);
        else
            top.m_mirror.addNode(*member, *top.getObjectProxy(member.get())->graph());
    }
    // Links wait for a second pass, when each member has its node again; a link between two
    // members would fail if tried after the first one.
    for (const auto& member : members)
        top.addLinksOf(*member);
}

void DiagramProxy::removeEdge(Edge& edge)
{
    // Unbinding or leaving the graph may drop the last other reference, so the edge is held until
    // the method ends.
    const auto pinned = layouts::shared(edge);
    editMirror().unbind(&edge);
    if (Graph* holder = edge.parent())
        holder->removeEdge(&edge);
}

void DiagramProxy::removeNode(Node& node)
{
    const auto pinned = layouts::shared(node);
    DiagramProxy& top = *m_topLevel;
    if (const Graph* nested = node.asGraph()) {
        // The loop runs over a copy, because each call takes a node out of the nested graph.
        for (Node* inner : std::vector(nested->nodes()))
            removeNode(*inner);
    }
    // An edge that enters a group is listed at the group, not at the member where it really ends.
    for (const Node* level = &node; level; level = level->parent()) {
        for (Edge* edge : level->connections()) {
            // Say A lies in group G and is linked to B outside. Nothing is found at A itself, but
            // at G the edge matches by its inner source, while edges of G's other members are left
            // alone. The walk needs the parents, so the node leaves its graph only afterwards.
            if (level == &node || edge->innerSource() == &node || edge->innerTarget() == &node)
                removeEdge(*edge);
        }
    }
    if (Graph* holder = node.parent())
        holder->removeNode(&node);
    top.m_mirror.unbind(&node);
    // This may destroy the group proxy on which the method was called, so it comes last and goes
    // through the local `top`.
    top.m_groupProxies.erase(&node);
}

// ---- Reading the drawing again ----

void DiagramProxy::refreshWholeView()
{
    // Nodes go first: removing one takes its edges with it, so the second pass reads link points
    // just for edges that remain.
    m_topLevel->updateNodesFromSprites(*m_topLevel->graph());
    m_topLevel->updateEdgesFromLinks(*m_topLevel->graph());
}

bool DiagramProxy::hasLeftDrawing(const layouts::GraphItem* item) const
{
    const DiagramObject* object = mirror().objectOf(item);
    // An item that the mirror does not know never counts as gone, so nodes without an element
    // behind them survive a refresh. A known one counts as gone when its object no longer exists,
    // when the view does not contain it, or when there is no view.
    return mirror().knows(item) && !(object && view() && view()->contains(object));
}

void DiagramProxy::updateNodesFromSprites(Graph& graph)
{
    // A copy again, as `removeNode` changes the list being walked.
    for (Node* node : std::vector(graph.nodes())) {
        if (hasLeftDrawing(node)) {
            removeNode(*node);
            continue;
        }
        if (Graph* nested = node->asGraph())
            updateNodesFromSprites(*nested);
        mirror().updateNodePropertiesFromSprite(*node);
    }
}

void DiagramProxy::updateEdgesFromLinks(Graph& graph)
{
    // Each graph keeps its own edges, so the nested ones are visited by recursion before those of
    // this level.
    for (Graph* nested : graph.metaNodes())
        updateEdgesFromLinks(*nested);
    for (Edge* edge : std::vector(graph.edges())) {
        if (hasLeftDrawing(edge))
            removeEdge(*edge);
        else
            mirror().updateEdgePointsFromLink(*edge);
    }
}

} // namespace dravlo::diagram
