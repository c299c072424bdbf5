/*
 * Keeps the entries sorted by ascending priority, so the cursor to show is the last one, and calls
 * m_onChange after each change.
 */
#include "runtime/input/CursorManager.h"

#include <algorithm>

namespace runtime {

int CursorManager::setCursor(const QCursor& cursor, Priority priority)
{
    // Skips the entries of equal or lower priority: a new Medium lands after the other Mediums and
    // before the first High.
    const auto position = std::partition_point(m_entries.begin(), m_entries.end(),
                                               [&](const Entry& entry) { return entry.priority <= priority; });
    m_entries.insert(position, {++m_lastId, priority, cursor});
    m_onChange();
    return m_lastId;
}

void CursorManager::removeCursor(int id)
{
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.id == id; });
    m_onChange();
}

void CursorManager::removeAllCursors()
{
    m_entries.clear();
    m_onChange();
}

std::optional<QCursor> CursorManager::currentCursor() const
{
    return m_entries.empty() ? std::nullopt : std::optional(m_entries.back().cursor);
}

} // namespace runtime
