/*
 * Holds the open waits, at most one for each owner, and counts as shown while there is at least
 * one. shownChanged() goes out only when the list turns from empty to filled or back.
 */
#include "shell/ActivityIndicator.h"

#include "runtime/Trace.h"
#include "theme/Alerts.h"

#include <algorithm>

namespace yorvex {

void ActivityIndicator::begin(const QObject* owner, std::function<void()> cancel)
{
    // Read before the erase, because a sole owner that begins again empties the list for a moment.
    const bool wasShown = shown();
    std::erase_if(m_waits, [owner](const Wait& wait) { return wait.owner == owner; });
    m_waits.push_back({owner, std::move(cancel)});
    if (!wasShown)
        Q_EMIT shownChanged();
}

void ActivityIndicator::end(const QObject* owner)
{
    if (std::erase_if(m_waits, [owner](const Wait& wait) { return wait.owner == owner; }) > 0 && !shown())
        Q_EMIT shownChanged();
}

void ActivityIndicator::cancel()
{
    runtime::trace("ActivityIndicator", "cancelled");
    // A cancel may begin another wait, which is not one that the user has seen.
    const std::vector<Wait> cancelled = std::exchange(m_waits, {});
    if (!cancelled.empty())
        Q_EMIT shownChanged();
    // The cancelled waits have already left m_waits, so a callback that calls end() for its own
    // wait finds nothing to erase.
    for (const Wait& wait : cancelled) {
        if (wait.cancel)
            runtime::guarded("ActivityIndicator", wait.cancel);
    }
}

void ActivityIndicator::alertMsg(const QString& title, const QString& message)
{
    endAll();
    Alerts::instance().show(title, message);
}

void ActivityIndicator::endAll()
{
    if (!std::exchange(m_waits, {}).empty())
        Q_EMIT shownChanged();
}

} // namespace yorvex
