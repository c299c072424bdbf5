#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace dravlo::diagram::layouts {

/// The items of each cell of a grid together, in the order of the items, found through a table of the cells in use:
/// made in time linear in the number of items.
class CellTable {
public:
    static std::int64_t key(std::int64_t column, std::int64_t row) { return column * 0x100000000LL + row; }

    /// The column or row of the cell that holds a coordinate. Coordinates far out share the outermost cells, so that
    /// keys and the neighbours of a cell stay within 64 bits whatever the input.
    static std::int64_t cellIndex(double coordinate, double cell)
    {
        constexpr double FAR = 1 << 30;
        const double index = std::floor(coordinate / cell);
        return static_cast<std::int64_t>(std::isnan(index) ? 0 : std::clamp(index, -FAR, FAR));
    }

    /// The key of each item's cell.
    void fill(const std::vector<std::int64_t>& keys)
    {
        std::size_t size = 16;
        m_shift = 60;
        while (size < 2 * keys.size()) {
            size *= 2;
            --m_shift;
        }
        m_slots.assign(size, {0, -1});
        m_cellOf.resize(keys.size());
        m_starts.clear();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Slot& slot = m_slots[find(keys[i])];
            if (slot.cell < 0) {
                slot = {keys[i], static_cast<int>(m_starts.size())};
                m_starts.push_back(0);
            }
            m_cellOf[i] = slot.cell;
            ++m_starts[slot.cell];
        }
        int total = 0;
        for (int& start : m_starts)
            total += std::exchange(start, total);
        m_starts.push_back(total);
        m_members.resize(keys.size());
        std::vector<int> next(m_starts.begin(), m_starts.end() - 1);
        for (std::size_t i = 0; i < keys.size(); ++i)
            m_members[next[m_cellOf[i]]++] = static_cast<int>(i);
    }

    /// The items of the cell, in their order; none for a cell not in use.
    std::span<const int> members(std::int64_t key) const
    {
        const int cell = indexOf(key);
        if (cell < 0)
            return {};
        return {m_members.data() + m_starts[cell], m_members.data() + m_starts[cell + 1]};
    }
    /// The cells are numbered from 0 in the order of their first items; -1 for a cell not in use.
    int indexOf(std::int64_t key) const { return m_slots[find(key)].cell; }
    int cellOf(int item) const { return m_cellOf[item]; }
    int cellCount() const { return static_cast<int>(m_starts.size()) - 1; }

private:
    struct Slot {
        std::int64_t key;
        int cell;
    };

    std::size_t find(std::int64_t key) const
    {
        // The high bits of the product depend on all bits of the key.
        const std::size_t mask = m_slots.size() - 1;
        const std::uint64_t hash = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL;
        for (std::size_t place = hash >> m_shift;; place = (place + 1) & mask) {
            if (m_slots[place].cell < 0 || m_slots[place].key == key)
                return place;
        }
    }

    std::vector<Slot> m_slots;
    int m_shift = 60;
    std::vector<int> m_cellOf;
    std::vector<int> m_starts;
    std::vector<int> m_members;
};

} // namespace dravlo::diagram::layouts
