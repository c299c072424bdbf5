#pragma once

#include "layouts/algorithms/orthogonal/data/OGraph.h"
#include "layouts/utils/Geometry.h"

namespace dravlo::diagram::layouts {

/// Turns grid coordinates into positions in the layout graph. Every column is as wide, and every row as tall, as its
/// largest node, and they stand a spacing apart.
class OrthogonalGrid final {
public:
    /// The top-left corner of the first column and row.
    static constexpr double ORIGIN = 50;

    OrthogonalGrid(const OGraph& graph, double spacing);

    /// Centres every layout node on its grid point.
    void placeNodes() const;
    /// Takes every layout edge through the grid points of its chain. An edge that starts or ends on a ring is joined
    /// to its node's centre by a segment that may be slanted.
    void drawEdges() const;

    /// A picture of the grid with the nodes' numbers, for diagnostics.
    std::string toString() const;

private:
    /// The middle lines of the columns or of the rows.
    struct Lines {
        Lines(const OGraph& graph, int ONode::*coordinate, double Point::*extent, double spacing);

        int first;
        std::vector<double> positions;
    };

    Point pointOf(const ONode& node) const;

    const OGraph& m_graph;
    Lines m_columns;
    Lines m_rows;
};

} // namespace dravlo::diagram::layouts
