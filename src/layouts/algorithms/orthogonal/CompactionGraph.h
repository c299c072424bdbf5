#pragma once

#include "layouts/algorithms/orthogonal/data/OGraph.h"

namespace dravlo::diagram::layouts {

/// What one pass of the compaction must respect. A path vertex stands for all nodes on one line across the pass's
/// direction, which share their coordinate; a basic arc for an edge in that direction, along which it must grow.
class CompactionGraph final {
public:
    struct BasicArc {
        int source;
        int target;
    };
    /// The faces of the drawing on the two sides of a basic arc: right of it, as it runs from its source, and left.
    struct Sides {
        int right;
        int left;
    };

    /// Throws a LayoutError when a half-edge has no direction.
    CompactionGraph(const OGraph& graph, Direction direction);
    /// The passes in several directions, each as the constructor makes it, from one walk over the drawing rather than
    /// one walk each.
    static std::vector<CompactionGraph> passes(const OGraph& graph, const std::vector<Direction>& directions);

    int vertexCount() const { return m_vertexCount; }
    int pathVertexOf(const ONode& node) const { return m_pathVertices[node.index]; }
    const std::vector<BasicArc>& arcs() const { return m_arcs; }
    /// By arc.
    const std::vector<Sides>& sides() const { return m_sides; }
    int faceCount() const { return m_faceCount; }
    /// From the first vertex that no arc enters to the first that none leaves. Throws a LayoutError when there is none.
    BasicArc closingArc() const;

private:
    CompactionGraph() = default;
    /// Makes the path vertices of the lines and puts the arcs between them.
    void finish(std::vector<int>& line);

    int m_vertexCount = 0;
    std::vector<int> m_pathVertices;
    std::vector<BasicArc> m_arcs;
    std::vector<Sides> m_sides;
    int m_faceCount = 0;
};

} // namespace dravlo::diagram::layouts
