/*
 * Approximates the repulsion of many points by sums over nested square grids. build() gathers the
 * points into cells from the finest grid up, then hands far pushes from the coarsest grid down, so
 * that each finest cell ends with the field and slope at its middle. at() reads that sum from one
 * finest cell and adds the nine cells around it directly. It relies on the cells, m_cellOf and
 * m_built as build() left them, so build() comes first and an index must mean the same point in
 * both.
 */
#include "layouts/algorithms/forcedirected/CellField.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace dravlo::diagram::layouts {

namespace {

/// Enough to hold any box of points whose cells fit in 64 bits.
constexpr int MAX_LEVELS = 64;

// Rounds down, so with a cell of 10 the coordinate -5 falls in cell -1, not 0. build() and at()
// both come through here and so agree on the cell.
std::int64_t cellOf(double coordinate, double cell)
{
    return CellTable::cellIndex(coordinate, cell);
}

} // namespace

void CellField::build(const std::vector<Point>& points, double cell)
{
    // Coordinates are divided by this width, so a zero, negative, infinite or NaN width becomes 1.
    m_cell = cell > 0 && std::isfinite(cell) ? cell : 1;
    m_levels.assign(1, {});
    m_built = points;
    std::vector<std::int64_t> keys(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        keys[i] = CellTable::key(cellOf(points[i].x, m_cell), cellOf(points[i].y, m_cell));

    // Each level's cells are made of the cells of the level below.
    for (int level = 0;; ++level) {
        // Taken anew on each pass, because emplace_back() below may move the levels in memory.
        Level& here = m_levels[level];
        here.table.fill(keys);
        here.cells.assign(here.table.cellCount(), {});
        if (level == 0) {
            m_cellOf.resize(points.size());
            for (std::size_t i = 0; i < points.size(); ++i) {
                const int index = here.table.cellOf(static_cast<int>(i));
                Cell& cell = here.cells[index];
                cell.column = cellOf(points[i].x, m_cell);
                cell.row = cellOf(points[i].y, m_cell);
                cell.moment += points[i];
                cell.charge += 1;
                m_cellOf[i] = index;
            }
        } else {
            const std::vector<Cell>& below = m_levels[level - 1].cells;
            for (std::size_t i = 0; i < below.size(); ++i) {
                Cell& cell = here.cells[here.table.cellOf(static_cast<int>(i))];
                // The shift rounds down for negative numbers too: -3 >> 1 is -2, so the children
                // of column c are 2c and 2c + 1 on both sides of zero.
                cell.column = below[i].column >> 1;
                cell.row = below[i].row >> 1;
                cell.moment += below[i].moment;
                cell.charge += below[i].charge;
            }
        }
        // Columns -1 and 0 never merge, as -1 >> 1 is -1, so points on both sides of an axis run
        // up to the level bound. The cells left there are neighbours and owe each other no far
        // field.
        if (here.cells.size() <= 1 || level + 1 == MAX_LEVELS)
            break;
        keys.resize(here.cells.size());
        for (std::size_t i = 0; i < here.cells.size(); ++i)
            keys[i] = CellTable::key(here.cells[i].column >> 1, here.cells[i].row >> 1);
        m_levels.emplace_back();
    }

    // From the coarsest level down, each cell takes its parent's far field and adds the cells that lie beside its
    // parent's neighbours' children but not beside it.
    for (int level = static_cast<int>(m_levels.size()) - 2; level >= 0; --level) {
        for (Cell& cell : m_levels[level].cells) {
            // Not null: the keys of the level above were made from these very cells.
            const Cell* parent = find(level + 1, cell.column >> 1, cell.row >> 1);
            const Point middle = middleOf(level, cell);
            const Point shift = middle - middleOf(level + 1, *parent);
            cell.field = parent->field
                         + Point{parent->change.x * shift.x + parent->change.y * shift.y,
                                 parent->change.y * shift.x - parent->change.x * shift.y};
            cell.change = parent->change;
            // Six columns and rows span the children of the parent and of its eight neighbours:
            // column 5 has parent 2, so columns 2 to 7 are tried. Less the nine near cells, at
            // most 27 count here; the near ones are left to finer levels and to at().
            const std::int64_t left = ((cell.column >> 1) - 1) * 2;
            const std::int64_t top = ((cell.row >> 1) - 1) * 2;
            for (std::int64_t column = left; column < left + 6; ++column) {
                for (std::int64_t row = top; row < top + 6; ++row) {
                    if (std::abs(column - cell.column) <= 1 && std::abs(row - cell.row) <= 1)
                        continue;
                    const Cell* far = find(level, column, row);
                    if (!far)
                        continue;
                    // A far cell is at least two cells over along one axis, so its centre of
                    // charge is 1.5 cells or more from the middle and the divisor is not zero.
                    const Point offset = middle - far->moment / far->charge;
                    const double squared = offset.x * offset.x + offset.y * offset.y;
                    cell.field += offset * (far->charge / squared);
                    const double fourth = squared * squared;
                    // The slope along x of the push just added. For offset (2, 0) and charge 4 the
                    // push is (2, 0) and the slope (4 * (0 - 4) / 16, 0) = (-1, 0).
                    cell.change += Point{far->charge * (offset.y * offset.y - offset.x * offset.x) / fourth,
                                         -2 * far->charge * offset.x * offset.y / fourth};
                }
            }
        }
    }
}

Point CellField::at(int index, Point point, const std::vector<Point>& points) const
{
    if (m_levels.empty())
        return {};
    const auto push = [&](Point from, double charge) {
        const Point offset = point - from;
        const double squared = offset.x * offset.x + offset.y * offset.y;
        return squared > 0 ? offset * (charge / squared) : Point{};
    };
    // A point that has left the cells in use since they were made counts from its old cell.
    const Cell& own = m_levels[0].cells[m_cellOf[index]];
    const Cell* home = find(0, cellOf(point.x, m_cell), cellOf(point.y, m_cell));
    if (!home)
        home = &own;
    const Point shift = point - middleOf(0, *home);
    Point field = home->field
                  + Point{home->change.x * shift.x + home->change.y * shift.y,
                          home->change.y * shift.x - home->change.x * shift.y};
    // The point's own charge is part of the far field of cells more than one away from its old
    // cell, so it is taken out here. With own column 3 this happens for home column 5; for column
    // 4 the loop below leaves the point out instead.
    if (std::abs(own.column - home->column) > 1 || std::abs(own.row - home->row) > 1)
        field -= push(m_built[index], 1);

    const Level& finest = m_levels[0];
    for (std::int64_t column = home->column - 1; column <= home->column + 1; ++column) {
        for (std::int64_t row = home->row - 1; row <= home->row + 1; ++row) {
            const std::int64_t key = CellTable::key(column, row);
            const std::span<const int> members = finest.table.members(key);
            if (members.empty())
                continue;
            if (std::ssize(members) <= NEAR_CELL_CAPACITY) {
                for (const int other : members) {
                    if (other != index)
                        field += push(points[other], 1);
                }
                continue;
            }
            const Cell& cell = finest.cells[finest.table.indexOf(key)];
            Point moment = cell.moment;
            double charge = cell.charge;
            // The moment was summed from the built positions, so the built one is subtracted, not
            // the present one.
            if (&cell == &own) {
                moment -= m_built[index];
                charge -= 1;
            }
            if (charge > 0)
                field += push(moment / charge, charge);
        }
    }
    return field;
}

Point CellField::middleOf(int level, const Cell& cell) const
{
    // The width doubles per level: a finest cell of 10 gives 80 on level 3, where column -1 has
    // its middle at -40.
    const double size = std::ldexp(m_cell, level);
    return {(static_cast<double>(cell.column) + 0.5) * size, (static_cast<double>(cell.row) + 0.5) * size};
}

const CellField::Cell* CellField::find(int level, std::int64_t column, std::int64_t row) const
{
    const Level& here = m_levels[level];
    const int index = here.table.indexOf(CellTable::key(column, row));
    return index < 0 ? nullptr : &here.cells[index];
}

} // namespace dravlo::diagram::layouts
