#pragma once

#include "layouts/algorithms/orthogonal/data/OGraph.h"

namespace dravlo::diagram::layouts {

/// The planar map of an orthogonal graph, and the changes to it that keep its faces right. The faces are the graph's
/// own list, so that everyone sees those added later.
class CombinatorialEmbedding final {
public:
    explicit CombinatorialEmbedding(OGraph& graph) : m_graph(graph) {}

    /// Builds the map afresh. Answers false, with nothing changed, for a graph that is not planar or not simple.
    bool planarize();

    OGraph& graph() const { return m_graph; }
    BlockList<Face>& faces() const { return m_graph.faces; }
    /// The half-edges of the graph's listed edges.
    const std::vector<Adjacency*>& adjacencies() const { return m_adjacencies; }
    Face* externalFace() const { return m_externalFace; }
    void setExternalFace(Face* face) { m_externalFace = face; }

    /// Replaces every node of more than four edges by a ring: one node for each edge, in the order of the embedding,
    /// and four corners that share the edges out among the sides. The map is changed in place, so the inside of every
    /// ring is a face of its own, where the node is drawn, and nothing else lies in it.
    void expandHighDegreeVertices();
    /// Adds an edge, which is not listed in the graph, between the nodes of two half-edges of one face. The part from
    /// `a` on becomes a new face. Null when the two are one or lie in different faces. Unless `retrace` is set, the
    /// old face's list is left for the caller to rebuild, which saves walking a large face for every small cut.
    OEdge* splitFace(Adjacency* a, Adjacency* b, bool retrace = true);
    /// Subdivides an edge and answers its new second half.
    OEdge* split(OEdge* edge);

    /// Whether every face's list is its cycle and every half-edge lies in one.
    bool check() const;
    std::string toString() const;

private:
    void expand(ONode* node);

    OGraph& m_graph;
    std::vector<Adjacency*> m_adjacencies;
    Face* m_externalFace = nullptr;
};

} // namespace dravlo::diagram::layouts
