#pragma once

#include "layouts/utils/Geometry.h"

#include <vector>

namespace dravlo::diagram::layouts {

/// The push of many charges on a point, in about log n steps instead of n: the charges are sorted into a tree of
/// square cells, and a cell that is small as seen from the point counts as one charge at its centre of charge.
class ChargeField final {
public:
    /// How small, against its distance, a cell must look to count as one charge.
    static constexpr double OPENING = 1.2;

    /// Sorts the charges at the points into cells. Zero charges are allowed.
    void build(const std::vector<Point>& points, const std::vector<double>& charges);

    /// The sum, over the charges, of charge (point - position) / max(squared distance, least); a charge at the point
    /// itself adds nothing. Charges in near cells are read from `positions`, which may have moved on since build().
    Point at(Point point, double leastSquaredDistance, const std::vector<Point>& positions) const;

    /// The indexes of the charges, neighbours next to each other: asking in this order finds the cells at hand.
    const std::vector<int>& order() const { return m_order; }

private:
    struct Cell {
        Point centerOfCharge;
        double charge = 0;
        double size = 0;
        /// How far the centre of charge lies from the middle of the cell.
        double lean = 0;
        Point middle;
        /// The first of four, or none for a cell that holds its charges itself.
        int children = -1;
        int begin = 0;
        int end = 0;
    };

    std::vector<Cell> m_cells;
    /// The indexes of the charges, those of each cell together.
    std::vector<int> m_order;
    std::vector<double> m_charges;
    mutable std::vector<int> m_pending;
};

} // namespace dravlo::diagram::layouts
