/*
 * Turns pointer events into the drag steps of a group: `dragStarted` on construction, a move and
 * `doDrag` for each `follow`, and `ungroup` before `dragStopped` at the drop.
 */
#include "diagram/tools/Carrier.h"

#include "diagram/ui/Utils.h"
#include "diagram/view/DiagramGroup.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

// `m_offset` is computed from `m_group`, which must therefore stay declared before it. A group at
// (100, 80) grabbed at (130, 90) gets the offset (-30, -10).
Carrier::Carrier(std::shared_ptr<DiagramGroup> group, QPointF grabbedAt, runtime::Bounds bounds,
                 runtime::MouseEvent& event)
    : m_group(std::move(group)), m_offset(m_group->position() - Utils::convert(nullptr, m_group->parent(), grabbedAt)),
      m_bounds(bounds)
{
    m_group->dragStarted(&event);
}

void Carrier::follow(runtime::MouseEvent& event) const
{
    const QPointF place = Utils::convert(nullptr, m_group->parent(), event.stagePosition) + m_offset;
    m_group->moveTo(m_bounds ? Utils::clipPoint(*m_bounds, place) : place);
    m_group->doDrag(&event);
}

void Carrier::drop(runtime::MouseEvent* event) const
{
    m_group->ungroup();
    m_group->dragStopped(event);
}

} // namespace dravlo::diagram
