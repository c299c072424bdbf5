/*
 * Runs a tool's started() and stopped() hooks on real changes of state, and reaches the cursor
 * through the stage of the view it was given, doing nothing when either is absent.
 */
#include "diagram/tools/Tool.h"

#include "diagram/view/DiagramView.h"
#include "runtime/display/Stage.h"

namespace dravlo::diagram {

DiagramView* Tool::view() const
{
    return m_view;
}

void Tool::activate(DiagramView* view)
{
    // A repeated call ignores its argument, so moving to another view takes a deactivate() first.
    if (m_activated) {
        restoreCursor();
    } else if (view) {
        m_view = view;
        m_activated = true;
        removeCursors();
        started();
    }
}

void Tool::deactivate()
{
    // The flag drops even when the view is gone, but stopped() is then not run.
    if (!std::exchange(m_activated, false) || !m_view)
        return;
    m_view->removeEventListeners(this);
    stopped();
}

void Tool::showCursor(const QCursor& cursor)
{
    removeCursors();
    if (auto* stage = m_view ? m_view->stage() : nullptr)
        stage->cursorManager().setCursor(cursor);
}

void Tool::removeCursors()
{
    if (auto* stage = m_view ? m_view->stage() : nullptr)
        stage->cursorManager().removeAllCursors();
}

} // namespace dravlo::diagram
