/*
 * Ties an edge to its two end nodes and edits the points of its path. The edge holds its ends by
 * shared pointers, while the ends list it by plain pointer, so each change of ends and the
 * destructor go through unhook() to keep those lists true. initEdge() does the linking for new
 * edges and for setSource() and setTarget() alike, and prepares everything that may throw before
 * it alters a link.
 */
#include "layouts/model/Edge.h"

#include "layouts/LayoutError.h"
#include "layouts/model/Graph.h"

#include <algorithm>

namespace dravlo::diagram::layouts {

std::shared_ptr<Node> Edge::innerEnd(Node& end, Node* inner)
{
    return inner && inner != &end && end.asGraph() ? shared(*inner) : nullptr;
}

std::shared_ptr<Edge> Edge::create(Graph& parent, std::string uid, Node& source, Node& target, EdgeType type,
                                   Node* innerSource, Node* innerTarget)
{
    // The parent learns of the edge only after initEdge() has accepted its ends. If that throws,
    // the edge is destroyed without ever having been listed.
    auto edge = std::make_shared<Edge>(Key(), parent, std::move(uid), type);
    edge->initEdge(source, target, innerSource, innerTarget);
    parent.addEdge(edge.get());
    return edge;
}

Edge::Edge(Key, Graph& parent, std::string uid, EdgeType type) : GraphItem(&parent, std::move(uid)), m_type(type) {}

Edge::~Edge()
{
    unhook();
}

Node* Edge::getOtherNode(const Node* node) const
{
    if (node == source())
        return target();
    return node == target() ? source() : nullptr;
}

void Edge::initEdge(Node& source, Node& target, Node* innerSource, Node* innerTarget)
{
    // Being listed is not enough, since a connected set also contains nodes whose parent is
    // another graph. Hence the separate test of each end's parent.
    Graph* graph = parent();
    if (!graph || !graph->contains(&source) || !graph->contains(&target) || source.parent() != graph
        || target.parent() != graph)
        throw LayoutError("Could not create edge due to a parameters incompatibility");

    // Room in the lists comes first: it is the one step that can fail, so nothing changes when it does, and asking
    // for it early lets the processor fetch the lines of a far node together rather than one after the other.
    const bool isUndirected = !graph->isDirectional() && &source != &target;
    Node::makeRoom(source.m_outEdges);
    Node::makeRoom(target.m_inEdges);
    if (isUndirected) {
        Node::makeRoom(source.m_inEdges);
        Node::makeRoom(target.m_outEdges);
    }
    // These must be taken before unhook(): setSource() and setTarget() pass on an inner node held
    // by m_innerEnds, which unhook() resets.
    auto newInnerSource = innerEnd(source, innerSource);
    auto newInnerTarget = innerEnd(target, innerTarget);
    unhook();
    // The old ends may be replaced only now, as unhook() reads them to find the lists to leave.
    m_source = shared(source);
    m_target = shared(target);
    if (newInnerSource || newInnerTarget)
        innerEnds() = {std::move(newInnerSource), std::move(newInnerTarget)};

    source.m_outEdges.push_back(this);
    target.m_inEdges.push_back(this);
    // An undirected edge can be walked both ways, so each end has it in both lists. A loop already
    // stands in both lists of its one node and would be entered twice.
    if (isUndirected) {
        source.m_inEdges.push_back(this);
        target.m_outEdges.push_back(this);
    }
    graph->contentChanged();
}

void Edge::unhook()
{
    // The ends are null before the first initEdge(). Both lists are searched at each end because
    // an undirected edge is in both. The end pointers themselves stay, so a removed edge still
    // knows its nodes.
    for (Node* end : {source(), target()}) {
        if (end) {
            std::erase(end->m_outEdges, this);
            std::erase(end->m_inEdges, this);
        }
    }
    m_innerEnds.reset();
}

Edge::InnerEnds& Edge::innerEnds()
{
    if (!m_innerEnds)
        m_innerEnds = std::make_unique<InnerEnds>();
    return *m_innerEnds;
}

void Edge::movePathBy(Point shift)
{
    if (m_path.size() < 2)
        return;
    for (Point& point : m_path)
        point += shift;
}

void Edge::addControlPoints(const Path& points, int index)
{
    // In a path of three points, index 1 inserts after the first point, while -1, 3 and 7 all
    // append.
    const bool appends = index < 0 || index > std::ssize(m_path);
    m_path.insert(appends ? m_path.end() : m_path.begin() + index, points.begin(), points.end());
}

void Edge::modifyControlPoint(Point point, std::size_t index)
{
    if (index < m_path.size())
        m_path[index] = point;
}

void Edge::removeControlPoint(Point point)
{
    if (const auto found = std::find(m_path.begin(), m_path.end(), point); found != m_path.end())
        m_path.erase(found);
}

// Each listed point removes one match at most, so a place that the path passes twice must be
// listed twice to disappear.
void Edge::removeControlPoints(const Path& points)
{
    // The points may be this edge's own path.
    for (const Point point : Path(points))
        removeControlPoint(point);
}

} // namespace dravlo::diagram::layouts
