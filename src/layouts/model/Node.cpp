#include "layouts/model/Node.h"

#include "layouts/model/Graph.h"

#include <algorithm>

namespace dravlo::diagram::layouts {

std::shared_ptr<Node> Node::create(Graph* parent, std::string uid, double x, double y, double width, double height)
{
    auto node = std::make_shared<Node>(Key(), parent, std::move(uid), x, y, width, height);
    if (parent)
        parent->addNode(node.get());
    return node;
}

Node::Node(Key, Graph* parent, std::string uid, double x, double y, double width, double height)
    : GraphItem(parent, std::move(uid)), m_center{x, y}, m_size{width, height}
{
}

double Node::extent(OverlapMethod method) const
{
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
    if (!parent() || parent()->isDirectional())
        edges.insert(edges.end(), m_inEdges.begin(), m_inEdges.end());
    return edges;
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
