// The graphs that a graph makes of itself: connected sets, clones and extracts.

#include "layouts/model/Graph.h"

#include "layouts/LayoutError.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace dravlo::diagram::layouts {

namespace {

/// Union-find by rank over node positions. Which node represents a set decides the order of the set's nodes.
class Partition final {
public:
    explicit Partition(const Graph& graph)
        : m_representatives(graph.nodes().size()), m_ranks(graph.nodes().size()), m_setCount(graph.numberOfNodes())
    {
        std::iota(m_representatives.begin(), m_representatives.end(), 0);
        // Gathering the ends first lets the processor fetch many nodes at once.
        std::vector<std::pair<int, int>> ends;
        ends.reserve(graph.edges().size());
        for (const Edge* edge : graph.edges())
            ends.emplace_back(graph.indexOf(edge->source()), graph.indexOf(edge->target()));
        for (const auto& [source, target] : ends) {
            if (source != NO_INDEX && target != NO_INDEX)
                unite(source, target);
        }
    }

    int setCount() const { return m_setCount; }

    int find(int member)
    {
        int root = member;
        while (m_representatives[root] != root)
            root = m_representatives[root];
        while (member != root)
            member = std::exchange(m_representatives[member], root);
        return root;
    }

private:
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
        --m_setCount;
    }

    std::vector<int> m_representatives;
    std::vector<int> m_ranks;
    int m_setCount;
};

} // namespace

const std::vector<std::shared_ptr<Graph>>& Graph::connectedSets()
{
    if (m_connectedSets.empty())
        buildConnectedSubGraphs();
    return m_connectedSets;
}

bool Graph::isConnected() const
{
    return m_connectedSets.empty() ? Partition(*this).setCount() <= 1 : m_connectedSets.size() == 1;
}

void Graph::buildConnectedSubGraphs()
{
    Partition partition(*this);

    // The nodes go in blocks. For each, the edges that its nodes list are gathered first, with whether this graph lists
    // them too: finding that out in a loop of its own lets the processor fetch many edges at once, where the loop that
    // fills the sets would wait for each, and a block is small enough that the edges are still at hand when it does.
    constexpr int BLOCK = 256;
    std::vector<Edge*> ends;
    std::vector<char> isOwn;
    std::vector<std::size_t> runStarts;
    std::vector<Graph*> setByRepresentative(nodes().size());
    for (int blockStart = 0; blockStart < numberOfNodes(); blockStart += BLOCK) {
        const int blockEnd = std::min(blockStart + BLOCK, numberOfNodes());
        ends.clear();
        runStarts.assign(1, 0);
        for (int index = blockStart; index < blockEnd; ++index) {
            const Node* node = nodes()[index];
            ends.insert(ends.end(), node->outEdges().begin(), node->outEdges().end());
            ends.insert(ends.end(), node->inEdges().begin(), node->inEdges().end());
            runStarts.push_back(ends.size());
        }
        isOwn.resize(ends.size());
        for (std::size_t i = 0; i < ends.size(); ++i)
            isOwn[i] = contains(ends[i]);

        for (int index = blockStart; index < blockEnd; ++index) {
            const int representative = partition.find(index);
            Graph*& set = setByRepresentative[representative];
            if (!set) {
                m_connectedSets.push_back(create(nullptr, std::to_string(m_connectedSets.size())));
                set = m_connectedSets.back().get();
                set->m_isAConnectedSet = true;
                if (partition.setCount() == 1) {
                    set->m_nodes.reserve(nodes().size());
                    set->m_edges.reserve(edges().size());
                }
                nodes()[representative]->setConnectedSubGraph(set);
            }
            nodes()[index]->setConnectedSubGraph(set);
            const int run = index - blockStart;
            for (std::size_t i = runStarts[run]; i < runStarts[run + 1]; ++i) {
                if (isOwn[i])
                    set->addEdge(ends[i]);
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
    cloneEdges(*copy);
    copy->m_isAConnectedSet = m_isAConnectedSet;
    return copy;
}

std::shared_ptr<Graph> Graph::cloneNodes(bool directional, Graph* parent, Graph* outermost)
{
    auto copy = create(parent, uid(), x(), y(), width(), height());
    copy->m_isDirectional = directional;
    copy->m_originalGraph = this;
    copy->m_nodes.reserve(nodes().size());
    if (!outermost) {
        outermost = copy.get();
        outermost->m_nodeCopies.reserve(nodes().size());
    }
    for (Node* node : nodes()) {
        Graph* metaNode = node->asGraph();
        auto nodeCopy =
            metaNode ? metaNode->cloneNodes(directional, copy.get(), outermost)
                     : Node::create(copy.get(), node->uid(), node->x(), node->y(), node->width(), node->height());
        // Room for the copies of the edges, which would otherwise grow the lists step by step. Without directions,
        // each edge stands in both lists of both ends.
        const std::size_t links = node->outEdges().size() + node->inEdges().size();
        nodeCopy->m_outEdges.reserve(directional ? node->outEdges().size() : links);
        nodeCopy->m_inEdges.reserve(directional ? node->inEdges().size() : links);
        outermost->m_nodeCopies.push_back({shared(*node), std::move(nodeCopy)});
    }
    return copy;
}

void Graph::cloneEdges(Graph& copy) const
{
    copy.m_edges.reserve(edges().size());
    copy.m_edgeCopies.reserve(edges().size());
    // The copies of the ends of a block of edges are found in a loop of their own, which lets the processor fetch many
    // nodes at once, and the block is small enough that its edges are still at hand when they are copied.
    constexpr std::size_t BLOCK = 256;
    std::array<std::pair<Node*, Node*>, BLOCK> ends;
    for (std::size_t first = 0; first < edges().size(); first += BLOCK) {
        const std::size_t count = std::min(BLOCK, edges().size() - first);
        for (std::size_t i = 0; i < count; ++i) {
            const Edge* edge = edges()[first + i];
            ends[i] = {counterpartIn(copy, edge->source()), counterpartIn(copy, edge->target())};
        }
        for (std::size_t i = 0; i < count; ++i) {
            Edge* edge = edges()[first + i];
            const auto [source, target] = ends[i];
            if (!source || !target)
                continue;
            auto edgeCopy =
                Edge::create(copy, edge->uid(), *source, *target, edge->type(),
                             counterpartIn(copy, edge->innerSource()), counterpartIn(copy, edge->innerTarget()));
            copy.m_edgeCopies.push_back({shared(*edge), std::move(edgeCopy)});
        }
    }
    for (const Graph* metaNode : m_metaNodes)
        metaNode->cloneEdges(*counterpartIn(copy, metaNode)->asGraph());
}

Node* Graph::counterpartIn(const Graph& copy, const Node* node) const
{
    if (const int index = indexOf(node); index != NO_INDEX)
        return copy.nodes()[index];
    const Graph* group = node ? node->parent() : nullptr;
    Node* groupCopy = group && group->contains(node) ? counterpartIn(copy, group) : nullptr;
    return groupCopy ? groupCopy->asGraph()->nodes()[group->indexOf(node)] : nullptr;
}

std::unordered_map<const GraphItem*, GraphItem*> Graph::cloneMap() const
{
    std::unordered_map<const GraphItem*, GraphItem*> map;
    for (const auto& [original, counterpart] : m_nodeCopies)
        map[original.get()] = counterpart.get();
    for (const auto& [original, counterpart] : m_edgeCopies)
        map[original.get()] = counterpart.get();
    return map;
}

void Graph::commit(const Graph& clone)
{
    if (clone.originalGraph() != this)
        throw LayoutError("Invalid clone graph");
    setCenter(clone.center());
    setSize(clone.size());

    // Only the outermost clone knows node copies, so the nodes inside a group keep their places within it.
    for (const auto& [node, counterpart] : clone.m_nodeCopies) {
        if (!contains(node.get()))
            continue;
        if (Graph* metaNode = node->asGraph()) {
            metaNode->commit(*counterpart->asGraph());
        } else {
            node->setCenter(counterpart->center());
            node->setSize(counterpart->size());
        }
    }
    for (const auto& [edge, counterpart] : clone.m_edgeCopies) {
        if (contains(edge.get())) {
            edge->setType(counterpart->type());
            edge->setPath(counterpart->path());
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
