/*
 * Turns presses on the view into selection, rubber band selection and dragging. A press on an
 * object changes the selection and has `m_drag` follow the pointer; a press on a bare layer starts
 * the rubber band, which reports back through `uiCompleted`. The first move that can group the
 * selection creates `m_carrier`, and later moves are passed to it. `finishDrag` closes the gesture
 * on release, on `abort` and before the next press, and leaves `m_pressed` and `m_carrier` empty.
 */
#include "diagram/tools/SelectTool.h"

#include "diagram/DiagramDragEvent.h"
#include "diagram/layers/DiagramLayer.h"
#include "diagram/ui/DragRectangleUI.h"
#include "diagram/view/AnchorPoint.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "runtime/display/Stage.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

using runtime::MouseEvent;

SelectTool::~SelectTool()
{
    // The rubber band was given this tool as its controller, so its gesture must not outlive the
    // tool.
    if (m_rubberBand)
        m_rubberBand->cancel();
}

void SelectTool::abort()
{
    // There is no release event to pass on, but a carried group is still dropped.
    finishDrag(nullptr);
    if (m_rubberBand) {
        m_rubberBand->cancel();
        m_rubberBand->removeFromParent();
    }
}

void SelectTool::started()
{
    view()->addEventListener(MouseEvent::MOUSE_DOWN, this, &SelectTool::mouseDownHandler);
}

// ---- Selecting ----

void SelectTool::mouseDownHandler(MouseEvent& event)
{
    // Ends a drag whose release never arrived, before its state is overwritten.
    finishDrag(nullptr);
    if (!view()->getDiagramLaneUnderPoint(event.stagePosition))
        return;
    // What has just taken the focus inside the view, such as a text field, keeps it; its keys still bubble up here.
    runtime::Stage* const stage = view()->stage();
    if (stage && !view()->contains(stage->focus()))
        stage->setFocus(view());

    const auto candidate = runtime::share(candidateFor(event));
    view()->setMultipleselection(false);
    if (!candidate) {
        if (event.targetAs<DiagramLayer>())
            startRubberBand(event);
        return;
    }

    changeSelection(*candidate, event);
    if (!candidate->dragenabled() || event.isDefaultPrevented())
        return;
    event.preventDefault();
    m_pressed = candidate;
    // The pressed point is copied into the handler, as the event is gone by the time of the first
    // move.
    m_drag.follow(
        *view(), [this, pressedAt = event.stagePosition](MouseEvent& move) { dragStep(move, pressedAt); },
        [this](MouseEvent& release) { finishDrag(&release); });
}

DiagramObject* SelectTool::candidateFor(const MouseEvent& event) const
{
    // A member of a group is reached only through its group.
    auto* pressed = event.targetAs<DiagramObject>();
    if (pressed && pressed->selectable() && !pressed->parentGroup())
        return pressed;
    return view()->getDiagramObjectUnderPoint(event.stagePosition, false, true);
}

// A press on an unselected object replaces the selection, or adds to it with Shift or Ctrl. Ctrl
// on a selected object takes it out. A plain press on a selected object changes nothing, so that a
// selection of several can be dragged by any one of them.
void SelectTool::changeSelection(DiagramObject& candidate, const MouseEvent& event)
{
    if (!candidate.selected()) {
        if (!event.shiftKey() && !event.ctrlKey())
            view()->deselectAll();
        view()->selectObject(&candidate, true, &event);
    } else if (event.ctrlKey()) {
        view()->selectObject(&candidate, false);
    }
    // Comes last so that it passes on the new state: Ctrl and Shift on a selected object deselect
    // it together with what is anchored to it.
    if (event.ctrlKey() && event.shiftKey())
        selectAnchoredLike(candidate);
}

// Reaches one link far: if A is linked to B and B to C, pressing A also sets the first link and B,
// but neither the second link nor C.
void SelectTool::selectAnchoredLike(DiagramObject& candidate)
{
    view()->setMultipleselection(true);
    view()->applyToAnchors(&candidate, [&](AnchorPoint* anchor) {
        DiagramObject* const anchored = anchor->target();
        if (!anchored)
            return;
        anchored->setSelected(candidate.selected());
        const auto* link = dynamic_cast<DiagramLink*>(anchored);
        if (link && link->sourceobject() && link->targetobject()) {
            DiagramObject* otherEnd = link->sourceobject() == &candidate ? link->targetobject() : link->sourceobject();
            otherEnd->setSelected(candidate.selected());
        }
    });
}

void SelectTool::startRubberBand(MouseEvent& event)
{
    view()->deselectAll();
    if (!m_rubberBand)
        m_rubberBand = runtime::make<DragRectangleUI>(this);
    view()->uilayer()->addChild(m_rubberBand);
    m_rubberBand->run(event);
}

void SelectTool::uiCompleted()
{
    if (!m_rubberBand || !view())
        return;
    const auto pinned = pin();
    // Taken before the rubber band leaves the layer, and the tool is pinned because selecting may
    // run listeners.
    const QRectF area = m_rubberBand->rectangle();
    m_rubberBand->removeFromParent();
    view()->selectObjectsInRect(area, true);
}

// ---- Dragging ----

void SelectTool::dragStep(MouseEvent& event, QPointF pressedAt)
{
    const auto pinned = pin();
    const auto owner = runtime::share(view());
    if (!owner)
        return;
    if (m_carrier) {
        // A copy, because a listener may end the drag and empty `m_carrier`. The copy shares the
        // group and keeps it alive for the rest of this step.
        const Carrier carrier = *m_carrier;
        carrier.follow(event);
        owner->dispatchEvent(DiagramDragEvent(DiagramDragEvent::DRAGGING, carrier.group()));
        return;
    }

    const int count = owner->countSelectedObjects();
    // Happens when a Ctrl press has just deselected the only object.
    if (count == 0)
        return;
    // Said before the grouping, so that several objects that cannot be carried still hide their link bars.
    owner->setMultipleselection(count > 1);
    const auto group = owner->groupSelectedObjects();
    // `m_carrier` stays empty, so the next move tries to group again.
    if (!group)
        return;
    // Held by the pressed point, so the selection keeps up with the pointer from this first step on.
    const Carrier carrier(group, pressedAt, owner->getDragBounds(group->parent()), event);
    // Stored before the event goes out, so that a listener that aborts the tool has the group
    // dropped.
    m_carrier = carrier;
    owner->dispatchEvent(DiagramDragEvent(DiagramDragEvent::DRAG_STARTED, group.get()));
    carrier.follow(event);
}

void SelectTool::finishDrag(MouseEvent* event)
{
    const auto pinned = pin();
    const auto owner = runtime::share(view());
    m_drag.stop();
    // Both members are emptied before any event is sent. A nested call then finds nothing to
    // finish, and the group is not dropped twice.
    DiagramObject* const pressed = std::exchange(m_pressed, nullptr);
    const auto carrier = std::exchange(m_carrier, std::nullopt);
    if (carrier && owner) {
        // The order matters to listeners: the first event still carries the intact group, then
        // `drop` dissolves it, and the second event comes when the objects are back in their
        // lanes.
        owner->dispatchEvent(DiagramDragEvent(DiagramDragEvent::DRAG_FINISHED_WITH_GROUP, carrier->group()));
        carrier->drop(event);
        owner->dispatchEvent(DiagramDragEvent(DiagramDragEvent::DRAG_FINISHED_WITHOUT_GROUP, nullptr));
        owner->invalidateDisplayList();
    } else if (pressed) {
        // The press never became a drag, so there is no group to drop and only the pressed object
        // is refreshed.
        pressed->updateUI();
    }
}

} // namespace dravlo::diagram
