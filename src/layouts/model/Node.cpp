/*
 * Builds graph nodes and keeps, for each, one list of outgoing and one of incoming edges. Both
 * ways of adding an edge run through one routine, which refuses an edge that does not end here,
 * records the inner nodes at group ends and then lists the edge. Neighbours and connections are
 * worked out from the two lists at each call, in list order.
 */
#include "layouts/model/Node.h"

#include "layouts/model/Edge.h"
#include "layouts/model/Graph.h"

#include <algorithm>

namespace dravlo::diagram::layouts {

std::shared_ptr<Node> Node::create(Graph* parent, std::string uid, double x, double y, double width, double height)
{
    auto node = std::make_shared<Node>(Key(), parent, std::move(uid), x, y, width, height);
    // The parent hears of the node only once make_shared() has returned: until then
    // weak_from_this() is empty, and a WeakRef made to the node would count as expired.
    if (parent)
        parent->addNode(node.get());
    return node;
}

Node::Node(Key, Graph* parent, std::string uid, double x, double y, double width, double height)
    : GraphItem(parent, std::move(uid)), m_center{x, y}, m_size{width, height}
{
    // Made with the node, the lists lie next to it in memory, so that a pass over the nodes in their order reads them
    // in that order too; lists made later, with the first edge, would lie anywhere.
    m_outEdges.reserve(FIRST_ROOM);
    m_inEdges.reserve(FIRST_ROOM);
}

double Node::extent(OverlapMethod method) const
{
    // A node of 30 by 40 counts as 40 by its larger side and as 50 by its diagonal.
    return method == OverlapMethod::APPROXIMATE_OVERLAP_AVOID ? std::max(width(), height()) : diameter();
}

std::vector<Node*> Node::successors() const
{
    return otherEnds(m_outEdges);
}

std::vector<Node*> Node::predecessors() const
{
    return otherEnds(m_inEdges);
}

std::vector<Edge*> Node::connections() const
{
    std::vector<Edge*> edges = m_outEdges;
    // Under an undirected parent the outgoing list already holds each edge, so appending the
    // incoming ones would return them twice. A node without a parent is treated as directed.
    if (!parent() || parent()->isDirectional())
        edges.insert(edges.end(), m_inEdges.begin(), m_inEdges.end());
    return edges;
}

void Node::addOutEdge(Edge& edge, Node* innerSource)
{
    hookEdge(m_outEdges, edge, innerSource, nullptr);
}

void Node::addInEdge(Edge& edge, Node* innerTarget)
{
    hookEdge(m_inEdges, edge, nullptr, innerTarget);
}

void Node::hookEdge(std::vector<Edge*>& edges, Edge& edge, Node* innerSource, Node* innerTarget)
{
    if (!edge.getOtherNode(this))
        return;
    handleGroupEdges(true, edge, innerSource, innerTarget);
    if (std::find(edges.begin(), edges.end(), &edge) == edges.end())
        append(edges, &edge);
}

void Node::removeOutEdge(Edge& edge)
{
    handleGroupEdges(false, edge);
    std::erase(m_outEdges, &edge);
}

void Node::removeInEdge(Edge& edge)
{
    handleGroupEdges(false, edge);
    std::erase(m_inEdges, &edge);
}

void Node::handleGroupEdges(bool add, Edge& edge, Node* innerSource, Node* innerTarget)
{
    if (!add) {
        edge.m_innerEnds.reset();
        return;
    }
    // A null result leaves what was recorded for that end before, and innerEnds() is called only
    // when there is something to store.
    if (auto inner = edge.m_source ? Edge::innerEnd(*edge.m_source, innerSource) : nullptr)
        edge.innerEnds().source = std::move(inner);
    if (auto inner = edge.m_target ? Edge::innerEnd(*edge.m_target, innerTarget) : nullptr)
        edge.innerEnds().target = std::move(inner);
}

void Node::makeRoom(std::vector<Edge*>& list)
{
    // Doubling only a full list keeps repeated appends cheap: room for 3 edges becomes 6, then 12.
    // For an empty list the doubled size is 0, so the first room wins.
    if (list.size() == list.capacity())
        list.reserve(std::max(FIRST_ROOM, 2 * list.size()));
}

void Node::append(std::vector<Edge*>& list, Edge* edge)
{
    makeRoom(list);
    list.push_back(edge);
}

std::vector<Node*> Node::otherEnds(const std::vector<Edge*>& edges) const
{
    std::vector<Node*> ends;
    ends.reserve(edges.size());
    for (const Edge* edge : edges)
        ends.push_back(edge->getOtherNode(this));
    return ends;
}

} // namespace dravlo::diagram::layouts
