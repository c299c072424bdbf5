/*
 * Holds the nodes and edges of a graph, which is itself a node and so can be nested in another,
 * and answers questions about containment, position and extent. Additions and removals go through
 * contentChanged(), which drops the spanning tree and the connected sets derived from the old
 * content. Nested graphs are also listed in m_metaNodes, through which the deep searches descend.
 * A nested graph's content has coordinates relative to that graph's corner, so positions are
 * summed up on the way out.
 */
#include "layouts/model/Graph.h"

#include "layouts/algorithms/Layout.h"
#include "layouts/utils/SpanningTree.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dravlo::diagram::layouts {

std::shared_ptr<Graph> Graph::create(Graph* parent, std::string uid, double x, double y, double width, double height)
{
    auto graph = std::make_shared<Graph>(Key(), parent, std::move(uid), x, y, width, height);
    if (parent)
        parent->addNode(graph.get());
    graph->setLayout(std::make_shared<Layout>(*graph));
    return graph;
}

Graph::Graph(Key key, Graph* parent, std::string uid, double x, double y, double width, double height)
    : Node(key, parent, std::move(uid), x, y, width, height), m_lifeline(new Lifeline(this)),
      m_packer(*this, PackingPolicy::HORIZONTAL_PACKING), m_isMetaNode(parent != nullptr)
{
}

Graph::~Graph()
{
    m_lifeline->end();
    contentChanged();
    // Emptying the lists at once spares every edge the search for itself, which is quadratic at a hub.
    for (Node* node : nodes()) {
        // A connected set lists nodes that belong to another graph. Clearing their lists when the
        // set goes would cut the edges of a graph that lives on.
        if (node->m_parent.refersTo(this)) {
            node->m_outEdges.clear();
            node->m_inEdges.clear();
        }
    }
}

WeakRef<Graph>::WeakRef(Graph* graph) : m_line(graph ? graph->m_lifeline.get() : nullptr)
{
    Lifeline::hold(m_line);
}

std::shared_ptr<Graph> WeakRef<Graph>::lock() const
{
    // The pointer alone does not keep the graph alive. Going through weak_from_this() yields a
    // share in it, or null when no owner is left.
    Graph* graph = get();
    return graph ? std::static_pointer_cast<Graph>(graph->weak_from_this().lock()) : nullptr;
}

void Graph::addNode(Node* node)
{
    // A node that the list does not take leaves the derived data alone and cannot enter
    // m_metaNodes a second time.
    if (!m_nodes.add(node))
        return;
    if (Graph* metaNode = node->asGraph())
        m_metaNodes.push_back(metaNode);
    contentChanged();
}

void Graph::addEdge(Edge* edge)
{
    if (m_edges.add(edge))
        contentChanged();
}

void Graph::removeNode(Node* node)
{
    if (!contains(node))
        return;
    // The loop runs over a copy because removeEdge() takes the edge out of the very list being
    // read. The outgoing list is copied only afterwards, when loops and undirected edges, which
    // stand in both, are already gone.
    for (Edge* edge : std::vector(node->inEdges()))
        removeEdge(edge);
    for (Edge* edge : std::vector(node->outEdges()))
        removeEdge(edge);
    contentChanged();
    // For a plain node asGraph() is null and nothing matches. The removal from m_nodes comes last,
    // so no line here uses the node after the list has let go of it.
    std::erase(m_metaNodes, node->asGraph());
    m_nodes.remove(*node);
}

void Graph::removeEdge(Edge* edge)
{
    if (!contains(edge))
        return;
    contentChanged();
    edge->unhook();
    m_edges.remove(*edge);
}

// The list of sets is moved out before the loop, so a call that came back here from setLayout()
// would find it empty and could not upset the iteration.
void Graph::contentChanged()
{
    m_spanningTree.reset();
    // A set owns the layout that animates it, so this also ends the animation of a set that someone still holds.
    for (const auto& set : std::exchange(m_connectedSets, {}))
        set->setLayout(nullptr);
}

void Graph::setSpanningTree(std::unique_ptr<SpanningTree> tree)
{
    m_spanningTree = std::move(tree);
}

Graph::CommonContainer Graph::getCommonContainer(Node& node1, Node& node2)
{
    // Climbs from both nodes until two ancestors share a parent, nearest to node1 first. For a
    // node a in group G and a node b beside G in the root, a's parent G matches nothing, then G
    // and b meet in the root: {root, G, b}. If one node lies inside the other, both ends come out
    // as the outer one. Nodes without a common graph give an empty result.
    for (Node* first = &node1; first->parent(); first = first->parent()) {
        for (Node* second = &node2; second->parent(); second = second->parent()) {
            if (first->parent() == second->parent())
                return {first->parent(), first, second};
        }
    }
    return {};
}

Node* Graph::getNodeByUID(const std::string& uid) const
{
    // All direct nodes are compared before any nested graph is entered, so with equal identifiers
    // a direct node wins over a nested one.
    for (Node* node : nodes()) {
        if (node->uid() == uid)
            return node;
    }
    for (const Graph* metaNode : m_metaNodes) {
        if (Node* node = metaNode->getNodeByUID(uid))
            return node;
    }
    return nullptr;
}

Edge* Graph::getEdgeByUID(const std::string& uid) const
{
    // Unlike the search for nodes, this one does not descend into nested graphs.
    for (Edge* edge : edges()) {
        if (edge->uid() == uid)
            return edge;
    }
    return nullptr;
}

Edge* Graph::getEdge(const Node& from, const Node& to) const
{
    // Asking for the other node rather than the target also finds an undirected edge that was
    // created from `to` to `from`, since it stands in the outgoing lists of both.
    for (Edge* edge : from.outEdges()) {
        if (edge->getOtherNode(&from) == &to)
            return edge;
    }
    return nullptr;
}

Graph* Graph::searchForElementParent(GraphItem& item, bool deep)
{
    if (contains(item.asNode()) || contains(item.asEdge()))
        return this;
    if (!deep)
        return nullptr;
    for (Graph* metaNode : m_metaNodes) {
        if (Graph* holder = metaNode->searchForElementParent(item, true))
            return holder;
    }
    return nullptr;
}

std::unordered_map<const Edge*, Node*> Graph::innerEnds(const std::vector<Edge*>& edges) const
{
    std::unordered_map<const Edge*, Node*> ends;
    for (const Edge* edge : edges) {
        // An edge that ends at this graph counts by its inner target, any other by its inner
        // source. Edges without an inner node on that side are left out of the map.
        if (Node* inner = edge->target() == this ? edge->innerTarget() : edge->innerSource())
            ends.emplace(edge, inner);
    }
    return ends;
}

std::optional<Point> Graph::getNodePosition(const Node& node, bool nested) const
{
    Point position = node.center();
    if (!nested)
        return node.parent() && node.parent()->contains(&node) ? std::optional(position) : std::nullopt;

    // A connected set lists its nodes without being their parent.
    for (const Node* holder = &node; !contains(holder) && holder->parent() != this;) {
        holder = holder->parent();
        if (!holder)
            return std::nullopt;
        // Adds the corner of each enclosing graph. A node at (10, 10) in a group of size (40, 20)
        // centred on (100, 50) lies at (10 + 80, 10 + 40) = (90, 50).
        position += holder->center() - holder->size() / 2;
    }
    return position;
}

Graph::Extremities Graph::getEdgeExtremities(const Edge& edge) const
{
    const auto realEnd = [this](const Node* end, const Node* inner) {
        // Falls back to the centre of the outer end when the inner node has no chain of parents
        // leading up to this graph.
        return inner ? getNodePosition(*inner).value_or(end->center()) : end->center();
    };
    return {realEnd(edge.source(), edge.innerSource()), realEnd(edge.target(), edge.innerTarget())};
}

Box Graph::contentBox(bool withEdges) const
{
    Box box;
    for (const Node* node : nodes())
        box.include(node->box());
    if (withEdges) {
        for (const Edge* edge : edges()) {
            // Only the bends count, not the two end points. Writing i + 1 on the left keeps an
            // empty path from wrapping size() - 1 around.
            for (std::size_t i = 1; i + 1 < edge->path().size(); ++i)
                box.include(edge->path()[i]);
        }
    }
    return box;
}

std::optional<Box> Graph::updateGraphBounds(bool withEdges)
{
    if (nodes().empty())
        return std::nullopt;
    Box box = contentBox(withEdges);
    // A nested graph takes only the extent of its content: a box from (20, 30) to (120, 80)
    // becomes one from (0, 0) to (100, 50), which puts the centre at (50, 25).
    if (m_isMetaNode)
        box = {0, 0, box.width(), box.height()};
    setSize({box.width(), box.height()});
    setCenter(box.center());
    return box;
}

void Graph::moveGraphItemsBy(double dx, double dy)
{
    for (Node* node : nodes())
        node->moveBy({dx, dy});
    for (Edge* edge : edges())
        edge->movePathBy({dx, dy});
}

double Graph::getBestRadius(const Node& node1, const Node& node2, double angle1, double angle2, OverlapMethod method,
                            double spacing)
{
    if (&node1 == &node2)
        return 0;
    // The distance between two points on a circle of radius 1, by the law of cosines. Dividing the
    // distance needed by it gives the radius: extents of 30 and 50 with spacing 20, half a turn
    // apart, need 15 + 25 + 20 = 60 over a chord of 2, so 30.
    const double unitChord = std::sqrt(2 - 2 * std::cos(angle1 - angle2));
    return (node1.extent(method) / 2 + node2.extent(method) / 2 + spacing) / unitChord;
}

Box Graph::computeSubtreeBox(const Node& node, Box box) const
{
    // For a leaf, or without a tree, the box passed in is ignored and the node's own is returned.
    if (!m_spanningTree || m_spanningTree->getChildren(&node).empty())
        return node.box();
    // Walks the subtree with a stack of its own, so a deep tree does not deepen the call stack.
    // Only leaves enlarge the box; the nodes above them, the starting node included, do not count.
    for (std::vector<const Node*> open{&node}; !open.empty();) {
        const Node* next = open.back();
        open.pop_back();
        const auto children = m_spanningTree->getChildren(next);
        if (children.empty())
            box.include(next->box());
        open.insert(open.end(), children.begin(), children.end());
    }
    return box;
}

} // namespace dravlo::diagram::layouts
