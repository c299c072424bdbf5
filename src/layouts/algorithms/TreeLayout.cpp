/*
 * Runs the steps that tree layouts share around the subclass's placeNodes(). Before the
 * computation a root is chosen and the graph is given a spanning tree from it, which tree() and
 * the edge drawing then rely on. Nodes are placed and shifted before any edge is drawn, because
 * bends are worked out on final positions. The requested root is dropped after the run, while the
 * selection policy and edge type stay.
 */
#include "layouts/algorithms/TreeLayout.h"

#include "layouts/LayoutError.h"
#include "layouts/model/Graph.h"
#include "layouts/utils/SpanningTree.h"

#include <algorithm>

namespace dravlo::diagram::layouts {

TreeLayout::TreeLayout(Graph& graph, Options options, LayoutType type, RootSelection rootSelection)
    : Layout(graph, std::move(options), type), m_rootSelection(rootSelection)
{
}

void TreeLayout::setRootNode(Node* root)
{
    m_rootNode = root;
}

bool TreeLayout::nodeIsRoot(const Graph& graph, const Node* node)
{
    // The membership test comes first, so that the node is not read unless it belongs to the
    // graph.
    if (!graph.contains(node) || (graph.isDirectional() && !node->inEdges().empty()))
        return false;
    return graph.numberOfNodes() == 1 || !node->outEdges().empty();
}

std::vector<Node*> TreeLayout::getPossibleRoots(const Graph& graph)
{
    std::vector<Node*> roots = graph.nodes();
    std::erase_if(roots, [&](const Node* node) { return !nodeIsRoot(graph, node); });
    return roots;
}

Node* TreeLayout::findRootNode(const Graph& graph)
{
    const auto roots = getPossibleRoots(graph);
    return roots.size() == 1 ? roots.front() : nullptr;
}

Node* TreeLayout::getMostWeightedNode(const Graph& graph)
{
    const auto isLighter = [](const Node* a, const Node* b) { return a->outEdges().size() < b->outEdges().size(); };
    const auto heaviest = std::max_element(graph.nodes().begin(), graph.nodes().end(), isLighter);
    // An empty graph has no element to dereference.
    return heaviest == graph.nodes().end() ? nullptr : *heaviest;
}

bool TreeLayout::graphIsATree(const Graph& graph)
{
    if (graph.numberOfNodes() != graph.numberOfEdges() + 1)
        return false;

    // Peel off the nodes that nothing leads to; a cycle is what remains.
    std::vector<std::size_t> waitingFor;
    // Serves as both the queue and the count of nodes reached.
    std::vector<const Node*> peeled;
    for (const Node* node : graph.nodes()) {
        waitingFor.push_back(node->inEdges().size());
        if (node->inEdges().empty())
            peeled.push_back(node);
    }
    // Walked by index, because the list grows inside the loop and iterators could become invalid.
    for (std::size_t i = 0; i < peeled.size(); ++i) {
        for (const Node* successor : peeled[i]->successors()) {
            if (graph.contains(successor) && --waitingFor[graph.indexOf(successor)] == 0)
                peeled.push_back(successor);
        }
    }
    // A cycle of three nodes beside a lone node has 4 nodes and 3 edges and so passes the count
    // test, but only the lone node is peeled, and 1 is not 4.
    return peeled.size() == graph.nodes().size();
}

bool TreeLayout::testGraph()
{
    const Graph* original = originalGraph();
    if (!original)
        return false;
    // Only the directed policy depends on the shape of the graph, and just the counts are compared
    // here. Whether there is a single root shows later, in preLayoutProcessing().
    return m_rootSelection != RootSelection::DIRECTED_ROOT_SELECTION
           || original->numberOfNodes() == original->numberOfEdges() + 1;
}

void TreeLayout::preLayoutProcessing()
{
    // Taken before the graph is replaced below: the clone has nodes of its own, so the root is
    // found again by its position, which relies on the clone keeping the node order.
    const int rootIndex = graph().indexOf(rootNode());
    const bool isDirected = m_rootSelection == RootSelection::DIRECTED_ROOT_SELECTION;
    if (!isDirected)
        setGraph(graph().clone(false));

    Node* root = rootIndex != NO_INDEX ? graph().nodes()[rootIndex]
                 : isDirected          ? findRootNode(graph())
                                       : getMostWeightedNode(graph());
    // Reached under the directed policy when no node or more than one could be the root, for
    // example when two separate nodes both have outgoing edges and no incoming ones.
    if (!root)
        throw LayoutError("The graph must be tree structered to enable automatic root node selection");

    // A stored tree is used again only if it is still valid and starts at the same root.
    const SpanningTree* stored = graph().spanningTree();
    if (!stored || !stored->isValid() || stored->rootNode() != root)
        graph().setSpanningTree(std::make_unique<SpanningTree>(graph(), *root));
}

void TreeLayout::performComputation()
{
    if (graph().numberOfNodes() < 2) {
        applyPlacementOptions();
        return;
    }
    placeNodes();
    applyPlacementOptions();
    updateEdges();
}

void TreeLayout::postLayoutProcessing()
{
    Layout::postLayoutProcessing();
    m_rootNode = nullptr;
}

void TreeLayout::updateEdges()
{
    if (m_edgeDrawing == EdgeType::STRAIGHT_LINE) {
        updateStraightEdges();
        return;
    }

    // Both slots are tested before the lookup, as a node may have no slot in the tree.
    const auto isParentOf = [this](int parent, int child) {
        return parent != NO_INDEX && child != NO_INDEX && tree()[child].parent == parent;
    };
    // As for straight edges, the ends of a block of edges are gathered before any of their paths is made.
    struct Ends {
        Graph::Extremities points;
        int source;
        int target;
    };
    const std::vector<Edge*>& edges = graph().edges();
    // One buffer serves all blocks. It is no longer than the edge list, and the last block may
    // fill only part of it.
    std::vector<Ends> ends(std::min(EDGE_BLOCK, edges.size()));
    for (std::size_t first = 0; first < edges.size(); first += EDGE_BLOCK) {
        const std::size_t count = std::min(EDGE_BLOCK, edges.size() - first);
        for (std::size_t i = 0; i < count; ++i) {
            const Edge& edge = *edges[first + i];
            ends[i] = {graph().getEdgeExtremities(edge), tree().slotOf(edge.source()), tree().slotOf(edge.target())};
        }
        for (std::size_t i = 0; i < count; ++i) {
            const auto [start, end] = ends[i].points;
            const int source = ends[i].source;
            const int target = ends[i].target;
            Path path;
            if (isParentOf(source, target)) {
                path = bendsOf({source, target, start, end, true}, isOrthogonal(m_edgeDrawing));
            } else if (isParentOf(target, source)) {
                // bendsOf() is always asked from parent to child. For an edge that points to the
                // parent, bends p and q come back in that order and are reversed, so the path runs
                // start, q, p, end.
                path = bendsOf({target, source, end, start, false}, isOrthogonal(m_edgeDrawing));
                std::reverse(path.begin(), path.end());
            }
            // An edge outside the tree has no bends and becomes a straight line between its two
            // ends.
            path.insert(path.begin(), start);
            path.push_back(end);
            edges[first + i]->setType(m_edgeDrawing);
            edges[first + i]->setPath(std::move(path));
        }
    }
}

const SpanningTree& TreeLayout::tree() const
{
    // Valid only once preLayoutProcessing() has given the graph its tree.
    return *graph().spanningTree();
}

Parameter TreeLayout::rootSelectionParameter() const
{
    // The labels stand in the order of the enumerators, since the policy's number picks one of
    // them.
    return Parameter::choice(
        "Root node selection policy", static_cast<double>(m_rootSelection),
        {"Most weighted (for general graphs)", "Manual (for general graphs)", "Directed (only for tree graphs)"});
}

TreeLayout::RootSelection TreeLayout::checkedRootSelection(RootSelection policy)
{
    // The underlying type is unsigned, so an upper bound is enough, as long as this enumerator
    // stays the last.
    if (policy > RootSelection::DIRECTED_ROOT_SELECTION)
        throw LayoutError("Invalid selection policy");
    return policy;
}

void TreeLayout::storeTreeSettings(RootSelection policy, EdgeType drawing)
{
    m_rootSelection = policy;
    m_edgeDrawing = drawing;
}

} // namespace dravlo::diagram::layouts
