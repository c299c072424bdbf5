#include "layouts/utils/SpanningTree.h"

#include "layouts/LayoutError.h"
#include "layouts/model/Graph.h"

namespace dravlo::diagram::layouts {

SpanningTree::SpanningTree(const Graph& graph, Node& root)
    : m_graph(graph), m_slotByIndex(graph.nodes().size(), NO_INDEX)
{
    if (!graph.contains(&root))
        throw LayoutError("The root is not a node of the graph");
    m_nodes.reserve(graph.nodes().size());
    m_slots.reserve(graph.nodes().size());

    const auto take = [&](Node* node, int parent, int depth) {
        const int index = graph.indexOf(node);
        if (index == NO_INDEX || m_slotByIndex[index] != NO_INDEX)
            return;
        m_slotByIndex[index] = size();
        m_nodes.push_back(node);
        m_slots.push_back({.parent = parent, .depth = depth});
    };

    take(&root, NO_INDEX, 0);
    for (int slot = ROOT; slot < size(); ++slot) {
        const Node* node = m_nodes[slot];
        m_slots[slot].firstChild = size();
        for (const Edge* edge : node->outEdges())
            take(edge->getOtherNode(node), slot, m_slots[slot].depth + 1);
        m_slots[slot].childCount = size() - m_slots[slot].firstChild;
    }
}

int SpanningTree::slotOf(const Node* node) const
{
    const int index = m_graph.indexOf(node);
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
    return std::span(m_nodes).subspan(slot.firstChild, slot.childCount);
}

int SpanningTree::getChildIndex(const Node* node) const
{
    const int parent = record(node).parent;
    return parent == NO_INDEX ? 0 : slotOf(node) - m_slots[parent].firstChild;
}

bool SpanningTree::areSiblingNodes(const Node* node1, const Node* node2) const
{
    return record(node1).parent == record(node2).parent;
}

Node* SpanningTree::getChildNodeAt(const Node* node, int index) const
{
    const auto children = getChildren(node);
    if (children.empty())
        throw LayoutError("no childmap for sprite n:" + (node ? node->uid() : "null"));
    return index >= 0 && index < std::ssize(children) ? children[index] : nullptr;
}

Node* SpanningTree::getLeftSibling(const Node* node) const
{
    return getChildNodeAt(getNodeParent(node), getChildIndex(node) - 1);
}

Node* SpanningTree::getRightSibling(const Node* node) const
{
    return getChildNodeAt(getNodeParent(node), getChildIndex(node) + 1);
}

std::vector<Node*> SpanningTree::getNodesPerLayer(int depth) const
{
    std::vector<Node*> layer;
    for (Node* node : m_graph.nodes()) {
        if (getDistance(node) == depth)
            layer.push_back(node);
    }
    return layer;
}

} // namespace dravlo::diagram::layouts
