#pragma once

#include "layouts/Environment.h"
#include "layouts/algorithms/orthogonal/data/OGraph.h"
#include "layouts/utils/Geometry.h"

namespace dravlo::diagram::layouts {

class CombinatorialEmbedding;

/// Turns grid coordinates into positions in the layout graph. Every column is as wide, and every row as tall, as its
/// largest node, and they stand a spacing apart.
class OrthogonalGrid final {
public:
    /// The top-left corner of the first column and row.
    static constexpr double ORIGIN = 50;

    /// Brings the ends of a slanted edge into line, and reports nodes that share a grid point. A compacted graph has
    /// neither.
    OrthogonalGrid(const CombinatorialEmbedding& embedding, double spacing, Environment::Trace trace = {});

    /// Centres every layout node on its grid point. Of several nodes on one point, the last one has it.
    void placeNodes() const;
    /// Takes every layout edge through the grid points of its chain. An edge that starts or ends on a ring is joined
    /// to its node's centre by a segment that may be slanted.
    void drawEdges() const;
    /// Reports a path that does not join the centres of its edge's ends. Without an edge, it looks at all of them.
    void checkEdgeDrawing(const Edge* edge = nullptr) const;

    /// A picture of the grid with the nodes' numbers, for diagnostics.
    std::string toString() const;

private:
    /// The middle lines of the columns or of the rows.
    struct Lines {
        Lines() = default;
        Lines(const std::vector<const ONode*>& nodes, int ONode::*coordinate, double Point::*extent, double spacing);

        int first = 0;
        std::vector<double> positions;
    };

    void findOccupants();
    Point pointOf(const ONode& node) const;
    void report(const std::string& line) const;

    const OGraph& m_graph;
    Environment::Trace m_trace;
    /// The node that has each grid point in use, row by row.
    std::vector<const ONode*> m_occupants;
    Lines m_columns;
    Lines m_rows;
};

} // namespace dravlo::diagram::layouts
