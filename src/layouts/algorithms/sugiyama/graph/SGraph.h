#pragma once

#include "layouts/utils/Codes.h"
#include "layouts/utils/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dravlo::diagram::layouts {

class Edge;
class Graph;
class Node;

using Rank = std::int64_t;

struct SNode {
    /// Null for a dummy, which marks where a long edge passes through a layer.
    Node* originalNode = nullptr;
    Point center;
    Point size{1, 1};
    Rank rank = -1;
    std::vector<int> inEdges;
    std::vector<int> outEdges;

    bool isDummy() const { return originalNode == nullptr; }
    Box box() const { return Box::around(center, size.x, size.y); }
};

struct SEdge {
    int source;
    int target;
    /// The least that the target's rank must exceed the source's by.
    Rank minLength = 1;
    /// What one unit of the edge's length costs in the ranking.
    int weight = 1;
    /// Null for the segments of a long edge.
    Edge* originalEdge = nullptr;
    /// On a long edge, which is detached from its ends: where its chain of segments starts.
    int firstSegment = NO_INDEX;
    /// Whether it was turned around to break a cycle.
    bool isReversed = false;
};

/// The graph that the stages of the layered layout hand on to one another. Nodes and edges name each other by their
/// positions in the two lists.
struct SGraph {
    SGraph() = default;
    /// Mirrors a layout graph, without its loops: they have no place between layers.
    explicit SGraph(const Graph& graph);

    int nodeCount() const { return static_cast<int>(nodes.size()); }
    int edgeCount() const { return static_cast<int>(edges.size()); }
    int addNode(SNode node = {});
    int addEdge(SEdge edge);
    /// Turns an edge around. It goes to the end of its new lists.
    void reverse(int edge);

    Rank slack(const SEdge& edge) const { return nodes[edge.target].rank - nodes[edge.source].rank - edge.minLength; }
    /// Cuts every edge that spans several layers into segments through dummy nodes.
    void replaceLongEdges();

    /// The layers, and each node's successors, for diagnostics.
    std::string toString() const;

    std::vector<SNode> nodes;
    std::vector<SEdge> edges;
    /// By rank: the nodes of the layer from first to last.
    std::vector<std::vector<int>> order;

private:
    void attach(int edge);
    void detach(int edge);
};

} // namespace dravlo::diagram::layouts
