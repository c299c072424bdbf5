/*
 * Sums the push of many charges on a point through a tree of square cells. build() reorders
 * m_order so that each cell owns one unbroken range of it, dividing from the root down, and then
 * works out charges and their centres from the leaves up. at() walks down from the root, taking a
 * cell whole when it is far enough and opening it otherwise. The walk keeps its stack in
 * m_pending, which all calls on one object share, so two calls must not overlap.
 */
#include "layouts/algorithms/forcedirected/ChargeField.h"

#include <algorithm>
#include <numeric>

namespace dravlo::diagram::layouts {

namespace {

/// A cell of this few charges, or this deep, is not divided.
constexpr int LEAF_SIZE = 8;
constexpr int MAX_DEPTH = 32;

} // namespace

void ChargeField::build(const std::vector<Point>& points, const std::vector<double>& charges)
{
    m_cells.clear();
    // Kept for at(), which reads single charges of near leaves by the same indexes as its
    // positions.
    m_charges = charges;
    m_order.resize(points.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    if (points.empty())
        return;

    Box bounds;
    for (const Point point : points)
        bounds.include(Box::around(point, 0, 0));
    // Cells are square, so the longer side counts. The lower bound keeps the width above zero when
    // all points share one spot.
    const double size = std::max({bounds.width(), bounds.height(), 1e-9});

    struct Work {
        int cell;
        Point corner;
        int depth;
    };
    m_cells.push_back({.size = size,
                       .middle = Point{bounds.left + size / 2, bounds.top + size / 2},
                       .begin = 0,
                       .end = static_cast<int>(points.size())});
    std::vector<Work> work{{0, {bounds.left, bounds.top}, 0}};
    while (!work.empty()) {
        const auto [index, corner, depth] = work.back();
        work.pop_back();
        const Cell cell = m_cells[index];
        // Points on one spot fall into the same quarter every time, so for more than eight of them
        // only the depth ends the division.
        if (cell.end - cell.begin <= LEAF_SIZE || depth >= MAX_DEPTH)
            continue;
        const double half = cell.size / 2;
        const Point middle = corner + Point{half, half};
        const auto first = m_order.begin() + cell.begin;
        const auto last = m_order.begin() + cell.end;
        const auto left = [&](int i) { return points[i].x < middle.x; };
        const auto top = [&](int i) { return points[i].y < middle.y; };
        // Three partitions sort the range into left top, left bottom, right top and right bottom,
        // the order that corners follows too. With 10 charges from 0, 6 of them left, 4 of those
        // on top and 1 on top at the right, the bounds are 0, 4, 6, 7, 10. A point on a dividing
        // line goes right or down, and a quarter may be empty.
        const auto split = std::partition(first, last, left);
        const auto topLeft = std::partition(first, split, top);
        const auto topRight = std::partition(split, last, top);
        const int bounds4[5] = {cell.begin, static_cast<int>(topLeft - m_order.begin()),
                                static_cast<int>(split - m_order.begin()), static_cast<int>(topRight - m_order.begin()),
                                cell.end};
        const Point corners[4] = {{corner.x, corner.y}, {corner.x, middle.y}, {middle.x, corner.y}, middle};
        const int children = static_cast<int>(m_cells.size());
        // Written through the index, since cell is a copy. The four children are pushed in a row,
        // so the first index is enough to reach them.
        m_cells[index].children = children;
        for (int quarter = 0; quarter < 4; ++quarter) {
            m_cells.push_back({.size = half,
                               .middle = corners[quarter] + Point{half / 2, half / 2},
                               .begin = bounds4[quarter],
                               .end = bounds4[quarter + 1]});
            work.push_back({children + quarter, corners[quarter], depth + 1});
        }
    }

    // Children come after their parents.
    for (auto cell = m_cells.rbegin(); cell != m_cells.rend(); ++cell) {
        Point moment;
        double charge = 0;
        if (cell->children < 0) {
            for (int i = cell->begin; i < cell->end; ++i) {
                moment += points[m_order[i]] * charges[m_order[i]];
                charge += charges[m_order[i]];
            }
        } else {
            for (int quarter = 0; quarter < 4; ++quarter) {
                const Cell& child = m_cells[cell->children + quarter];
                moment += child.centerOfCharge * child.charge;
                charge += child.charge;
            }
        }
        cell->charge = charge;
        // Without charge there is no centre to divide out, so a cell with points takes its first
        // one, and an empty cell keeps the default.
        if (charge > 0)
            cell->centerOfCharge = moment / charge;
        else if (cell->begin < cell->end)
            cell->centerOfCharge = points[m_order[cell->begin]];
        cell->lean = (cell->centerOfCharge - cell->middle).length();
    }
}

Point ChargeField::at(Point point, double leastSquaredDistance, const std::vector<Point>& positions) const
{
    const auto push = [&](Point from, double charge) {
        const Point offset = point - from;
        const double squared = offset.x * offset.x + offset.y * offset.y;
        if (squared == 0)
            return Point{};
        // Closer than the least distance the push shrinks with the offset instead of growing: with
        // a least square of 100, an offset of 5 gives 5 / 100 = 0.05 per unit of charge, not 0.2.
        return offset * (charge / std::max(squared, leastSquaredDistance));
    };

    Point field;
    if (m_cells.empty())
        return field;
    m_pending.assign(1, 0);
    while (!m_pending.empty()) {
        const Cell& cell = m_cells[m_pending.back()];
        m_pending.pop_back();
        if (cell.charge == 0 && cell.children < 0)
            continue;
        // Measured from the far side of the circle around the middle on which the centre of charge lies, so that a
        // lopsided cell is not taken for one farther off than it is.
        const Point offset = point - cell.centerOfCharge;
        // A cell of size 12 with a lean of 3 has a reach of 3 + 12 / 1.2 = 13: from 14 away it
        // counts as one charge, from 12 away it is opened.
        const double reach = cell.lean + cell.size / OPENING;
        if (offset.x * offset.x + offset.y * offset.y > reach * reach) {
            field += push(cell.centerOfCharge, cell.charge);
        } else if (cell.children < 0) {
            // The asking charge may be among these; at its own position its offset is zero and it
            // adds nothing.
            for (int i = cell.begin; i < cell.end; ++i)
                field += push(positions[m_order[i]], m_charges[m_order[i]]);
        } else {
            for (int quarter = 0; quarter < 4; ++quarter)
                m_pending.push_back(cell.children + quarter);
        }
    }
    return field;
}

} // namespace dravlo::diagram::layouts
