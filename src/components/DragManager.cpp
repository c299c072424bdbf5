/*
 * Carries data from a drag's initiator to a component that accepts it. doDrag stores the data and
 * the stage, and m_drag then calls move and release with pointer positions. Both look up the
 * target anew, climbing from the object under the pointer through its parents until one accepts
 * DRAG_ENTER, and then send it DRAG_OVER or DRAG_DROP.
 */
#include "components/DragManager.h"

#include "components/DragEvent.h"
#include "runtime/display/Stage.h"

#include <utility>

namespace components {

using runtime::DisplayObject;

void DragManager::doDrag(const DisplayObject& initiator, data::Value dragSource)
{
    m_dragSource = std::move(dragSource);
    m_stage = initiator.stage();
    m_target = nullptr;
    m_feedback = Qt::IgnoreAction;
    m_drag.start(
        initiator, [this](QPointF position) { move(position); }, [this](QPointF position) { release(position); });
}

void DragManager::move(QPointF stagePosition)
{
    m_target = findTarget(stagePosition);
    m_feedback = m_target ? send(*m_target, DragEvent::DRAG_OVER, stagePosition).feedback : Qt::IgnoreAction;
}

void DragManager::release(QPointF stagePosition)
{
    // Looked up while m_target is still set, or the current target would be sent DRAG_ENTER again.
    DisplayObject* target = findTarget(stagePosition);
    m_target = nullptr;
    m_feedback = Qt::IgnoreAction;
    // Last, because a drop may well close the palette that owns this manager.
    if (target)
        send(*target, DragEvent::DRAG_DROP, stagePosition);
}

DisplayObject* DragManager::findTarget(QPointF stagePosition) const
{
    auto node = runtime::share<DisplayObject>(m_stage ? m_stage->pointerTargetAt(stagePosition) : nullptr);
    // The current target counts as accepted without being asked.
    while (node && node.get() != m_target && !send(*node, DragEvent::DRAG_ENTER, stagePosition).accepted)
        node = runtime::share<DisplayObject>(node->parent());
    // A listener may have taken the node off the stage while answering.
    return node && node->stage() ? node.get() : nullptr;
}

DragEvent DragManager::send(DisplayObject& node, std::string_view type, QPointF stagePosition) const
{
    DragEvent event(type, m_dragSource, stagePosition);
    node.dispatchEvent(event);
    return event;
}

} // namespace components
