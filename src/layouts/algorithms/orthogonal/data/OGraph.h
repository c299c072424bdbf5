#pragma once

#include "layouts/algorithms/planarity/Face.h"

#include "layouts/algorithms/orthogonal/data/BlockList.h"
#include "layouts/algorithms/orthogonal/data/SmallList.h"

namespace dravlo::diagram::layouts {

class Edge;
class Graph;
class Node;

/// A grid point has four neighbours.
constexpr std::uint32_t MAX_ORTHOGONAL_DEGREE = 4;

struct ONode {
    /// Its position in the graph's list.
    int index = 0;
    /// Null for the nodes that the stages add: dummies, bends, splits and rings.
    Node* originalNode = nullptr;
    /// In order of attachment, which decides the embedding.
    SmallList<OEdge*, MAX_ORTHOGONAL_DEGREE> edges;
    /// Grid coordinates, from the compaction.
    int x = 0;
    int y = 0;
    /// On the nodes of a ring: the node that the ring replaces, itself one of them.
    ONode* highDegreeNode = nullptr;
    /// A corner of a ring, which holds no edge of its own.
    bool isRingCorner = false;
};

struct OEdge {
    ONode* source = nullptr;
    ONode* target = nullptr;
    Adjacency* sourceAdj = nullptr;
    Adjacency* targetAdj = nullptr;
    /// The piece after this one on the route of a layout edge.
    OEdge* nextInChain = nullptr;
    /// On the edges of a ring: the node that the ring replaces.
    ONode* highDegreeNode = nullptr;

    ONode* getOtherNode(const ONode* node) const { return node == source ? target : source; }
};

/// The simple graph on which the orthogonal layout works. It owns every node, edge, half-edge and face of one run, and
/// they never move.
class OGraph final {
public:
    /// The pieces along which a layout edge is drawn, from its source to its target.
    struct Chain {
        Edge* originalEdge;
        OEdge* first;
    };

    OGraph() = default;
    /// Mirrors a layout graph, without its loops. Every further edge between two nodes gets a dummy node.
    explicit OGraph(const Graph& graph);
    OGraph(const OGraph&) = delete;
    OGraph& operator=(const OGraph&) = delete;

    ONode* addNode();
    OEdge* addEdge(ONode* source, ONode* target);
    /// An edge known to its two ends only.
    OEdge* addUnlistedEdge(ONode* source, ONode* target);
    /// Gives the edge two new half-edges, still without a face.
    void addAdjacencies(OEdge* edge);
    /// A half-edge leaving the node, of no edge yet.
    Adjacency* addAdjacency(ONode* node);
    /// Makes two half-edges the sides of the edge, at its source and at its target.
    static void pair(OEdge* edge, Adjacency* atSource, Adjacency* atTarget);
    Face* addFace();
    /// Subdivides an embedded edge and answers its new second half. Successors are kept right; face lists are not.
    OEdge* split(OEdge* edge);

    /// Whether the nodes' lists and the edges' ends agree.
    bool check() const;
    std::string toString() const;

    BlockList<ONode> nodes;
    std::vector<OEdge*> edges;
    BlockList<Face> faces;
    std::vector<Chain> chains;

private:
    OEdge* newListedEdge();

    BlockList<OEdge> m_edgeStore;
    BlockList<Adjacency> m_adjacencyStore;
};

} // namespace dravlo::diagram::layouts
