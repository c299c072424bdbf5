// The graphs that a graph makes of itself: connected sets, clones and extracts.

#include "layouts/model/Graph.h"

#include "layouts/LayoutError.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace dravlo::diagram::layouts {

namespace {

/// Union-find by rank over node positions. Which node represents a set decides the order of the set's nodes.
class Partition final {
public:
    explicit Partition(int size) : m_representatives(size), m_ranks(size)
    {
        std::iota(m_representatives.begin(), m_representatives.end(), 0);
    }

    int find(int member)
    {
        int root = member;
        while (m_representatives[root] != root)
            root = m_representatives[root];
        while (member != root)
            member = std::exchange(m_representatives[member], root);
        return root;
    }

    void unite(int source, int target)
    {
        int winner = find(source);
        int loser = find(target);
        if (winner == loser)
            return;
        if (m_ranks[winner] < m_ranks[loser])
            std::swap(winner, loser);
        else if (m_ranks[winner] == m_ranks[loser])
            ++m_ranks[winner];
        m_representatives[loser] = winner;
    }

private:
    std::vector<int> m_representatives;
    std::vector<int> m_ranks;
};

} // namespace

const std::vector<std::shared_ptr<Graph>>& Graph::connectedSets()
{
    if (m_connectedSets.empty())
        buildConnectedSubGraphs();
    return m_connectedSets;
}

void Graph::buildConnectedSubGraphs()
{
    Partition partition(numberOfNodes());
    for (const Edge* edge : edges()) {
        if (contains(edge->source()) && contains(edge->target()))
            partition.unite(indexOf(edge->source()), indexOf(edge->target()));
    }

    std::vector<Graph*> setByRepresentative(nodes().size());
    for (int index = 0; index < numberOfNodes(); ++index) {
        const int representative = partition.find(index);
        Graph*& set = setByRepresentative[representative];
        if (!set) {
            m_connectedSets.push_back(create(nullptr, std::to_string(m_connectedSets.size())));
            set = m_connectedSets.back().get();
            set->m_isAConnectedSet = true;
            nodes()[representative]->setConnectedSubGraph(set);
        }
        Node* node = nodes()[index];
        node->setConnectedSubGraph(set);
        for (const auto* list : {&node->outEdges(), &node->inEdges()}) {
            for (Edge* edge : *list) {
                if (contains(edge))
                    set->addEdge(edge);
            }
        }
    }
    for (const auto& set : m_connectedSets)
        set->synchronizeProperties();
}

std::shared_ptr<Graph> Graph::clone(bool directional, Graph* parent)
{
    Graph* outermost = parent;
    while (outermost && outermost->parent())
        outermost = outermost->parent();
    auto copy = cloneNodes(directional, parent, outermost);
    cloneEdges(*copy, outermost ? *outermost : *copy);
    copy->m_isAConnectedSet = m_isAConnectedSet;
    return copy;
}

std::shared_ptr<Graph> Graph::cloneNodes(bool directional, Graph* parent, Graph* outermost)
{
    auto copy = create(parent, uid(), x(), y(), width(), height());
    copy->m_isDirectional = directional;
    copy->m_originalGraph = this;
    copy->m_cloneMap.reserve(nodes().size() + edges().size());
    if (!outermost)
        outermost = copy.get();
    for (Node* node : nodes()) {
        Graph* metaNode = node->asGraph();
        auto nodeCopy =
            metaNode ? metaNode->cloneNodes(directional, copy.get(), outermost)
                     : Node::create(copy.get(), node->uid(), node->x(), node->y(), node->width(), node->height());
        outermost->m_cloneMap[node] = std::move(nodeCopy);
    }
    return copy;
}

void Graph::cloneEdges(Graph& copy, const Graph& outermost) const
{
    const auto counterpart = [&](const Node* node) { return static_cast<Node*>(outermost.copyOf(node)); };
    for (const Edge* edge : edges()) {
        Node* source = counterpart(edge->source());
        Node* target = counterpart(edge->target());
        if (source && target) {
            copy.m_cloneMap[edge] = Edge::create(copy, edge->uid(), *source, *target, edge->type(),
                                                 counterpart(edge->innerSource()), counterpart(edge->innerTarget()));
        }
    }
    for (const Graph* metaNode : m_metaNodes)
        metaNode->cloneEdges(*counterpart(metaNode)->asGraph(), outermost);
}

GraphItem* Graph::copyOf(const GraphItem* item) const
{
    const auto found = item ? m_cloneMap.find(item) : m_cloneMap.end();
    return found == m_cloneMap.end() ? nullptr : found->second.get();
}

void Graph::commit(const Graph& clone)
{
    if (clone.originalGraph() != this)
        throw LayoutError("Invalid clone graph");
    setCenter(clone.center());
    setSize(clone.size());

    // Only the outermost clone knows node copies, so the nodes inside a group keep their places within it.
    for (Node* node : nodes()) {
        GraphItem* copy = clone.copyOf(node);
        if (!copy || !copy->asNode())
            continue;
        if (Graph* metaNode = node->asGraph()) {
            if (!copy->asGraph())
                throw LayoutError("Node must be a graph");
            metaNode->commit(*copy->asGraph());
        } else {
            node->setCenter(copy->asNode()->center());
            node->setSize(copy->asNode()->size());
        }
    }
    for (Edge* edge : edges()) {
        if (GraphItem* copy = clone.copyOf(edge); copy && copy->asEdge()) {
            edge->setType(copy->asEdge()->type());
            edge->setPath(copy->asEdge()->path());
        }
    }
}

std::shared_ptr<Graph> Graph::extractSubGraph(const std::vector<Node*>& nodes, std::string uid,
                                              bool skipValidation) const
{
    const auto isOwn = [this](const Node* node) { return contains(node); };
    if (nodes.empty() || (!skipValidation && !std::all_of(nodes.begin(), nodes.end(), isOwn)))
        return nullptr;

    auto extract = create(nullptr, std::move(uid));
    for (Node* node : nodes)
        extract->addNode(node);
    for (const Node* node : extract->nodes()) {
        for (Edge* edge : node->connections()) {
            if (extract->contains(edge->getOtherNode(node)))
                extract->addEdge(edge);
        }
    }
    return extract;
}

} // namespace dravlo::diagram::layouts
