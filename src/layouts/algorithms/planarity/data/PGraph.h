#pragma once

#include "layouts/utils/Codes.h"

#include <array>
#include <vector>

namespace dravlo::diagram::layouts {

/// A vertex, a virtual vertex or an arc of a PGraph.
struct PNode {
    enum class Type { TYPE_UNKNOWN, EDGE_DFSCHILD, EDGE_FORWARD, EDGE_BACK, EDGE_DFSPARENT };

    /// A vertex and its arcs form one ring. On the vertex these are its first and last arc; on an arc, its next and
    /// previous record.
    std::array<int, 2> link{NO_INDEX, NO_INDEX};
    /// On an arc: the vertex it points to.
    int v = NO_INDEX;
    Type type = Type::TYPE_UNKNOWN;
    /// On the arc to a child: its subtree is to be mirrored at the end.
    bool isFlipped = false;
};

/// A simple undirected graph as rings of arcs, the form in which the planarity test works and leaves its embedding.
///
/// With N vertices, the records from 0 are the vertices, those from N are virtual vertices (N + c stands for the parent
/// of c until their components are merged), and those from 2N are arcs in twin pairs.
class PGraph final {
public:
    /// No planar graph has this many edges for each vertex.
    static constexpr int EDGE_LIMIT = 3;

    explicit PGraph(int vertexCount);

    int vertexCount() const { return m_vertexCount; }
    int edgeCount() const { return static_cast<int>(m_records.size()) / 2 - m_vertexCount; }
    PNode& operator[](int record) { return m_records[record]; }
    const PNode& operator[](int record) const { return m_records[record]; }
    bool isArc(int record) const { return record >= 2 * m_vertexCount; }
    static int getTwin(int arc) { return arc ^ 1; }

    /// Puts the edge's arcs at the front of both lists. Answers false at the edge limit, and throws a LayoutError for
    /// a vertex that does not exist.
    bool addEdge(int u, int w);
    /// The vertex's neighbours from its last arc to its first.
    /// Into the given list, so that a walk over all vertices reuses its memory.
    void rotation(int vertex, std::vector<int>& neighbours) const;

    /// Ends are 0 for the front and 1 for the back.
    void insertArc(int vertex, int end, int arc);
    void unlinkArc(int arc);
    void clearArcs(int vertex) { m_records[vertex].link = {vertex, vertex}; }
    /// Reverses the order of the vertex's arcs.
    void invert(int vertex);
    /// Moves all arcs of `from` to one end of the list of `into`.
    void mergeVertex(int into, int end, int from);
    /// Gives vertex i the number numbers[i]. No virtual vertex may be in use.
    void renumber(const std::vector<int>& numbers);

private:
    int m_vertexCount;
    std::vector<PNode> m_records;
};

} // namespace dravlo::diagram::layouts
