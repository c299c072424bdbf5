#pragma once

#include <QCursor>

#include <functional>
#include <optional>
#include <vector>

namespace runtime {

/// The cursors that tools and actions put in place of the one the sprite under the pointer asks for.
/// The highest priority shows; among equals, the latest.
class CursorManager final {
public:
    enum class Priority { Low, Medium, High };
    static constexpr int NO_CURSOR = 0;

    explicit CursorManager(std::function<void()> onChange) : m_onChange(std::move(onChange)) {}

    /// Answers an id for `removeCursor`. A picture becomes a cursor through `QCursor(QPixmap, hotX, hotY)`.
    int setCursor(const QCursor& cursor, Priority priority = Priority::Medium);
    void removeCursor(int id);
    void removeAllCursors();

    int currentCursorId() const { return m_entries.empty() ? NO_CURSOR : m_entries.back().id; }
    std::optional<QCursor> currentCursor() const;

private:
    struct Entry {
        int id;
        Priority priority;
        QCursor cursor;
    };

    std::function<void()> m_onChange;
    std::vector<Entry> m_entries;
    int m_lastId = NO_CURSOR;
};

} // namespace runtime
