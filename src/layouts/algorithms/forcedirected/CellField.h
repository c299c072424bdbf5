#pragma once

#include "layouts/algorithms/forcedirected/CellTable.h"
#include "layouts/utils/Geometry.h"

#include <cstdint>
#include <vector>

namespace dravlo::diagram::layouts {

/// The repulsion of all points on one, through grids of cells that double in size from one to the next, made once and
/// then asked for one point after another while the points move a little. The points in the cells around the asking
/// point's own push one by one from where they are. Every other cell pushes as one charge, on the coarsest grid on
/// which it still lies a cell away from the asking point's cell, and that push is summed once for each cell rather
/// than for each point: a point adds its cell's field, with its slope, to the pushes of its near points. Making the
/// grids takes time linear in the points, and each answer a bounded number of steps.
class CellField {
public:
    /// A near cell of more points than this pushes as one charge.
    static constexpr int NEAR_CELL_CAPACITY = 32;

    /// The finest cells are as wide as the given length.
    void build(const std::vector<Point>& points, double cell);
    /// About the sum of (point - other) / |point - other|² over the points other than the one at the index, which
    /// now lies at the point; points on the point itself push nothing.
    Point at(int index, Point point, const std::vector<Point>& points) const;

private:
    struct Cell {
        std::int64_t column;
        std::int64_t row;
        Point moment;
        double charge = 0;
        /// The field of the far charges at the middle of the cell, and its change along x: the change along y is
        /// (change.y, -change.x), the field having neither curl nor divergence there.
        Point field;
        Point change;
    };
    struct Level {
        CellTable table;
        std::vector<Cell> cells;
    };

    Point middleOf(int level, const Cell& cell) const;
    /// The cell of that level, or null.
    const Cell* find(int level, std::int64_t column, std::int64_t row) const;

    double m_cell = 1;
    std::vector<Level> m_levels;
    /// The finest cell of each point when the grids were made, and where the point was.
    std::vector<int> m_cellOf;
    std::vector<Point> m_built;
};

} // namespace dravlo::diagram::layouts
