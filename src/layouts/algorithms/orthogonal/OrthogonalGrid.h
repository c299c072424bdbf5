#pragma once

#include "layouts/Environment.h"
#include "layouts/algorithms/orthogonal/data/OGraph.h"
#include "layouts/utils/Geometry.h"

#include <array>

namespace dravlo::diagram::layouts {

class CombinatorialEmbedding;

/// Turns grid coordinates into positions in the layout graph. Every column is as wide, and every row as tall, as its
/// largest node, and they stand a spacing apart. A node of more than four edges stands in the rectangle of its ring,
/// which is widened to hold it, and its edges leave from the ring's points.
class OrthogonalGrid final {
public:
    /// The top-left corner of the first column and row.
    static constexpr double ORIGIN = 50;
    /// A grid line that holds no box never comes closer than this to its neighbours, even without spacing, so that what
    /// runs along it stays apart from them.
    static constexpr double MIN_LINE_GAP = 5;
    /// Between a node and its ring, the room for each edge that turns on its way in.
    static constexpr double LEVEL_STEP = 4;

    /// Brings the ends of a slanted edge into line, and reports nodes that share a grid point. A compacted graph has
    /// neither.
    OrthogonalGrid(const CombinatorialEmbedding& embedding, double spacing, Environment::Trace trace = {});

    /// Centres every layout node on its grid point, or on its ring. Of several nodes on one point, the last one has it.
    void placeNodes() const;
    /// Takes every layout edge through the grid points of its chain. At a ring, the edge runs from the ring's point to
    /// a point of its own on the node's side, turning in the room between them so that no two meet, and on to the
    /// centre: straight when `pseudo` is set, else along the node's middle lines, keeping to the node's quarter on
    /// that side.
    void drawEdges(bool pseudo = true) const;
    /// Reports a path that does not join the centres of its edge's ends. Without an edge, it looks at all of them.
    void checkEdgeDrawing(const Edge* edge = nullptr) const;

    /// A picture of the grid with the nodes' numbers, for diagnostics.
    std::string toString() const;

private:
    /// The middle lines of the columns or of the rows.
    struct Lines {
        int first = 0;
        std::vector<double> positions;

        double at(int coordinate) const { return positions[coordinate - first]; }
    };

    /// The grid rectangle of the ring of a node of more than four edges.
    struct Ring {
        const ONode* node = nullptr;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        /// By side: top, right, bottom, left.
        std::array<std::vector<const ONode*>, 4> ports;
    };

    void findOccupants();
    void findRings();
    Lines placeLines(int ONode::*coordinate, double Point::*extent, int Ring::*low, int Ring::*high) const;
    Point pointOf(const ONode& node) const;
    Point centerOf(const Ring& ring) const;
    /// From each point of the ring to the node's centre.
    void routeRing(const Ring& ring, bool pseudo, std::vector<Path>& routes) const;
    void report(const std::string& line) const;

    const OGraph& m_graph;
    double m_spacing;
    Environment::Trace m_trace;
    /// The node that has each grid point in use, row by row.
    std::vector<const ONode*> m_occupants;
    std::vector<Ring> m_rings;
    Lines m_columns;
    Lines m_rows;
};

} // namespace dravlo::diagram::layouts
