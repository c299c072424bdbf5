/*
 * Gives modal actions their common start and end. execute() switches off the source's UI and
 * announces the start; terminate() undoes that in turn, and abort() is terminate(false) followed
 * by its own announcement. Both ends are virtual, so a subclass cleans up in terminate() and then
 * calls this one.
 */
#include "diagram/actions/ComplexAction.h"

#include "diagram/actions/ActionsManager.h"
#include "diagram/actions/ActionsManagerEvent.h"
#include "diagram/view/DiagramObject.h"
#include "diagram/view/DiagramView.h"
#include "runtime/display/Stage.h"

namespace dravlo::diagram {

ComplexAction::~ComplexAction()
{
    removeCursor();
}

bool ComplexAction::execute(DiagramObject* source, runtime::MouseEvent*, const QStringList&)
{
    if (!source || m_activated || !view())
        return false;
    setSource(source);
    source->activateUI(false);
    m_activated = true;
    view()->dispatchEvent(ActionsManagerEvent(ActionsManagerEvent::ACTION_RUNNING, id()));
    // A listener may have aborted the action, or removed its source.
    if (m_activated && !this->source())
        abort();
    return m_activated;
}

void ComplexAction::terminate(bool success)
{
    const auto pinned = pin();
    // The manager is told first, so by the time "stopped" is sent it can accept a new action.
    if (manager())
        manager()->terminate(this);
    // Must come before the source is cleared, or the UI switched off in execute() would stay off.
    if (source())
        source()->activateUI(true);
    m_activated = false;
    setSource(nullptr);
    removeCursor();
    if (success && view())
        view()->dispatchEvent(ActionsManagerEvent(ActionsManagerEvent::ACTION_STOPPED, id(), true));
}

void ComplexAction::abort()
{
    const auto pinned = pin();
    terminate(false);
    if (view())
        view()->dispatchEvent(ActionsManagerEvent(ActionsManagerEvent::ACTION_STOPPED, id(), false));
}

void ComplexAction::changeCursor(const QCursor& cursor)
{
    removeCursor();
    // The stage is remembered with the cursor id, because the view may have left it by the time
    // the cursor is removed.
    m_cursorStage = view() ? view()->stage() : nullptr;
    if (m_cursorStage)
        m_cursorId = m_cursorStage->cursorManager().setCursor(cursor);
}

void ComplexAction::removeCursor()
{
    if (runtime::Stage* stage = std::exchange(m_cursorStage, nullptr))
        stage->cursorManager().removeCursor(m_cursorId);
}

} // namespace dravlo::diagram
