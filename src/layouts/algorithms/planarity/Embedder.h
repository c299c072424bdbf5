#pragma once

#include "layouts/algorithms/planarity/data/PGraph.h"
#include "layouts/algorithms/planarity/data/PListCollection.h"

namespace dravlo::diagram::layouts {

/// The edge-addition planarity test of Boyer and Myrvold.
///
/// Every edge of a depth-first tree starts as a biconnected component ("bicomp") of its own. The vertices are then
/// taken in reverse order, and each one's back edges are added along the external faces, merging and flipping bicomps
/// on the way. A back edge that cannot be reached proves that the graph is not planar.
class Embedder final {
public:
    explicit Embedder(PGraph& graph);

    /// Answers whether the graph is planar. If so, each vertex's arcs then stand in the order of an embedding;
    /// if not, the graph is of no further use. Call it once.
    bool embed();

private:
    /// Vertices are known by their depth-first numbers.
    struct PVertex {
        int parent = NO_INDEX;
        /// The least vertex that a back edge from here reaches.
        int leastAncestor = 0;
        /// The least that one from the whole subtree reaches.
        int lowpoint = 0;
        /// The arc from the current vertex to this one that waits to be embedded.
        int adjacentTo = NO_INDEX;
        /// The children whose bicomps the current walk-down must enter.
        int pertinentBicompList = NO_INDEX;
        /// The children not yet merged into this vertex, by ascending lowpoint.
        int separatedDFSChildList = NO_INDEX;
        /// The arcs to descendants that are not tree arcs.
        std::vector<int> forwardArcs;
    };

    struct PExtFaceLink {
        /// The two neighbours on the external face of the bicomp.
        std::array<int, 2> link{NO_INDEX, NO_INDEX};
        /// Tells the two ways apart when both links lead to the same vertex.
        int inversionFlag = 0;
    };

    /// A place on a walk along an external face: a vertex, and the link through which it was entered or is left.
    struct Step {
        int vertex;
        int link;
    };

    /// Answers each vertex's depth-first number.
    std::vector<int> createDFSTree();
    void createDFSTreeEmbedding();
    void computeLowpoints();
    void createSortedSeparatedDFSChildLists();

    bool embedBackEdges(int v);
    void walkUp(int v, int w);
    void recordPertinentChildBicomp(int v, int root);
    void walkDown(int v, int root);
    /// Enters the first pertinent bicomp below a vertex, on the side that blocks nothing still needed.
    Step descend(int v, Step from);
    void mergeBicomps();
    void embedBackEdge(Step root, Step descendant);
    void invertVertex(int vertex);
    void orientVerticesInBicomp(int root);

    Step nextOnExternalFace(Step from) const;
    bool isPertinent(int w) const;
    bool isExternallyActive(int w, int v) const;
    bool isInternallyActive(int w, int v) const { return isPertinent(w) && !isExternallyActive(w, v); }

    PGraph& m_graph;
    const int m_count;
    std::vector<PVertex> m_vertices;
    std::vector<PExtFaceLink> m_extFace;
    /// By vertex and virtual vertex: the last vertex whose walk-up passed.
    std::vector<int> m_visited;
    PListCollection m_bicompLists;
    PListCollection m_childLists;
    /// The descents of the current walk-down: a vertex, then the root of the bicomp entered from it.
    std::vector<std::pair<Step, Step>> m_descents;
    /// The vertices still to orient in the current bicomp, and whether they are flipped; kept from one to the next.
    std::vector<std::pair<int, bool>> m_orienting;
};

} // namespace dravlo::diagram::layouts
