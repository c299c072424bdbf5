/*
 * Scrolls the view by the pointer's movement between a press and a release. `grab` stores the
 * stage point in `m_reference`, `pan` scrolls by the difference and renews it, and `letGo` clears
 * it; while it is empty, moves are ignored.
 */
#include "diagram/tools/HandTool.h"

#include "diagram/view/DiagramView.h"
#include "runtime/input/MouseEvent.h"

#include <QCursor>

namespace dravlo::diagram {

using runtime::MouseEvent;

void HandTool::started()
{
    view()->addEventListener(MouseEvent::MOUSE_DOWN, this, &HandTool::grab);
    view()->addEventListener(MouseEvent::MOUSE_MOVE, this, &HandTool::pan);
    view()->addEventListener(MouseEvent::MOUSE_UP, this, &HandTool::letGo);
    view()->addEventListener(MouseEvent::MOUSE_OVER, this, &HandTool::letGo);
    view()->addEventListener(MouseEvent::MOUSE_OUT, this, [this] { removeCursors(); });
}

void HandTool::stopped()
{
    // Without this, a tool stopped in the middle of panning would go on scrolling when started
    // again.
    m_reference.reset();
    removeCursors();
}

void HandTool::grab(MouseEvent& event)
{
    event.preventDefault();
    m_reference = event.stagePosition;
    showCursor(Qt::ClosedHandCursor);
}

void HandTool::pan(const MouseEvent& event)
{
    if (!m_reference)
        return;
    // Old point minus new: a move from (100, 50) to (90, 55) scrolls by (10, -5).
    const QPointF step = *std::exchange(m_reference, event.stagePosition) - event.stagePosition;
    view()->scrollMove(step.x(), step.y());
}

void HandTool::letGo()
{
    m_reference.reset();
    showCursor(Qt::OpenHandCursor);
}

} // namespace dravlo::diagram
