/*
 * Builds a breadth-first tree from a root over the successors of a graph's nodes and answers
 * questions about parents, children, siblings and layers. Nodes get slots in the order they are
 * reached, which puts the children of one node side by side, so a first slot and a count describe
 * them. Queries go from node to graph position to slot; a node that was not reached has no slot.
 */
#include "layouts/utils/SpanningTree.h"

#include "layouts/LayoutError.h"
#include "layouts/model/Graph.h"

namespace dravlo::diagram::layouts {

namespace {

/// The successors of all nodes as positions in the graph, one run for each node. A walk that jumps about finds these
/// few numbers in the cache, where it would wait for every node and edge of a large graph.
class Successors final {
public:
    explicit Successors(const Graph& graph)
    {
        std::vector<std::pair<const Node*, const Edge*>> steps;
        // Under an undirected graph an edge stands in the outgoing lists of both its ends, hence
        // twice.
        steps.reserve(graph.edges().size() * (graph.isDirectional() ? 1 : 2));
        m_runStarts.reserve(graph.nodes().size() + 1);
        for (const Node* node : graph.nodes()) {
            m_runStarts.push_back(static_cast<int>(steps.size()));
            for (const Edge* edge : node->outEdges())
                steps.emplace_back(node, edge);
        }
        // The closing entry lets of() find the end of the last run as well: nodes with 2, 0 and 1
        // successors give the starts 0, 2, 2, 3.
        m_runStarts.push_back(static_cast<int>(steps.size()));

        m_indexes.reserve(steps.size());
        for (const auto& [node, edge] : steps)
            m_indexes.push_back(graph.indexOf(edge->getOtherNode(node)));
    }

    /// NO_INDEX stands for a successor that the graph does not list.
    std::span<const int> of(int index) const
    {
        return {m_indexes.data() + m_runStarts[index], m_indexes.data() + m_runStarts[index + 1]};
    }

private:
    std::vector<int> m_indexes;
    std::vector<int> m_runStarts;
};

} // namespace

SpanningTree::SpanningTree(const Graph& graph, Node& root)
    : m_graph(graph), m_slotByIndex(graph.nodes().size(), NO_INDEX)
{
    if (!graph.contains(&root))
        throw LayoutError("The root is not a node of the graph");
    m_nodes.reserve(graph.nodes().size());
    m_slots.reserve(graph.nodes().size());

    const auto take = [&](int index, int parent, int depth) {
        // The first arrival wins, so repeated edges, loops and cycles add nothing, and the depth
        // is the smallest number of steps from the root.
        if (index == NO_INDEX || m_slotByIndex[index] != NO_INDEX)
            return;
        // size() must be read before the node is appended, so that it names the slot the node is
        // about to take.
        m_slotByIndex[index] = size();
        m_nodes.push_back(graph.nodes()[index]);
        m_slots.push_back({.index = index, .parent = parent, .depth = depth});
    };

    const Successors successors(graph);
    take(graph.indexOf(&root), NO_INDEX, 0);
    // The slots serve as the queue, and the bound grows while the loop runs. If the root has two
    // children, they take slots 1 and 2, and the children of slot 1 start at 3.
    for (int slot = ROOT; slot < size(); ++slot) {
        m_slots[slot].firstChild = size();
        for (const int successor : successors.of(m_slots[slot].index))
            take(successor, slot, m_slots[slot].depth + 1);
        m_slots[slot].childCount = size() - m_slots[slot].firstChild;
    }
}

int SpanningTree::slotOf(const Node* node) const
{
    const int index = m_graph.indexOf(node);
    // The graph may have gained nodes since the tree was built; their positions lie past the end
    // of the table and count as not in the tree.
    return index == NO_INDEX || index >= std::ssize(m_slotByIndex) ? NO_INDEX : m_slotByIndex[index];
}

SpanningTree::Slot SpanningTree::record(const Node* node) const
{
    const int slot = slotOf(node);
    return slot == NO_INDEX ? Slot() : m_slots[slot];
}

Node* SpanningTree::getNodeParent(const Node* node) const
{
    const int parent = record(node).parent;
    return parent == NO_INDEX ? nullptr : m_nodes[parent];
}

std::span<Node* const> SpanningTree::getChildren(const Node* node) const
{
    const Slot slot = record(node);
    // The span looks into the tree's own list, so it must not outlive the tree.
    return std::span(m_nodes).subspan(slot.firstChild, slot.childCount);
}

int SpanningTree::getChildIndex(const Node* node) const
{
    const int parent = record(node).parent;
    // Siblings hold consecutive slots, so the distance from the first one is the index. The root,
    // having no parent, gets 0.
    return parent == NO_INDEX ? 0 : slotOf(node) - m_slots[parent].firstChild;
}

bool SpanningTree::areSiblingNodes(const Node* node1, const Node* node2) const
{
    // A node counts as its own sibling.
    return record(node1).parent == record(node2).parent;
}

Node* SpanningTree::getChildNodeAt(const Node* node, int index) const
{
    const auto children = getChildren(node);
    // Asking a leaf for a child throws, whereas a wrong index among existing children gives null.
    if (children.empty())
        throw LayoutError("no childmap for sprite n:" + (node ? node->uid() : "null"));
    return index >= 0 && index < std::ssize(children) ? children[index] : nullptr;
}

Node* SpanningTree::getLeftSibling(const Node* node) const
{
    // For a first child this asks for index -1 and so gives null.
    return getChildNodeAt(getNodeParent(node), getChildIndex(node) - 1);
}

Node* SpanningTree::getRightSibling(const Node* node) const
{
    return getChildNodeAt(getNodeParent(node), getChildIndex(node) + 1);
}

std::vector<Node*> SpanningTree::getNodesPerLayer(int depth) const
{
    std::vector<Node*> layer;
    // Each call scans the whole graph, and the layer comes out in the graph's order, which may
    // differ from the order of the slots.
    for (Node* node : m_graph.nodes()) {
        if (getDistance(node) == depth)
            layer.push_back(node);
    }
    return layer;
}

} // namespace dravlo::diagram::layouts
