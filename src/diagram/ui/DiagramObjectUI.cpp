/*
 * Connects an editing UI to its diagram object: while active it turns presses into hitTest() and
 * execute() calls, which the concrete UI defines, and follows the view's running actions. The
 * source is required at construction but may be gone later, so source() and view() can answer
 * null.
 */
#include "diagram/ui/DiagramObjectUI.h"

#include "diagram/DiagramError.h"
#include "diagram/actions/ActionsManagerEvent.h"
#include "diagram/view/DiagramObject.h"
#include "diagram/view/DiagramView.h"
#include "runtime/display/Stage.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

using runtime::MouseEvent;

DiagramObjectUI::DiagramObjectUI(DiagramObject* source) : m_source(source)
{
    if (!source)
        throw DiagramError(DiagramError::INTERNAL);
}

DiagramObject* DiagramObjectUI::source() const
{
    return m_source;
}

DiagramView* DiagramObjectUI::view() const
{
    return m_source ? m_source->view() : nullptr;
}

void DiagramObjectUI::activate(bool on)
{
    // Repeated calls must not add the listeners twice.
    if (std::exchange(m_activated, on) == on)
        return;
    DiagramView* const owner = view();
    if (on) {
        addEventListener(MouseEvent::MOUSE_DOWN, this, &DiagramObjectUI::mouseDownHandler);
        if (owner) {
            owner->addEventListener(ActionsManagerEvent::ACTION_RUNNING, this, &DiagramObjectUI::actionRunningHandler);
            owner->addEventListener(ActionsManagerEvent::ACTION_STOPPED, this, &DiagramObjectUI::actionStoppedHandler);
        }
    } else {
        removeEventListener(MouseEvent::MOUSE_DOWN, this, &DiagramObjectUI::mouseDownHandler);
        if (owner) {
            owner->removeEventListeners(ActionsManagerEvent::ACTION_RUNNING, this);
            owner->removeEventListeners(ActionsManagerEvent::ACTION_STOPPED, this);
        }
    }
}

void DiagramObjectUI::unlink()
{
    // Done while the source can still lead to the view whose listeners are to be removed.
    activate(false);
    // Keys must go on reaching the view.
    if (stage() && contains(stage()->focus()))
        stage()->setFocus(view());
    // Comes last, because the focus test above needs the stage.
    removeFromParent();
}

void DiagramObjectUI::mouseDownHandler(MouseEvent& event)
{
    const int hit = hitTest(event.stagePosition);
    // Negative codes, such as NONE or SPRITE, are no handles, so the press travels on to other
    // listeners.
    if (hit < DiagramHitType::KNOB)
        return;
    execute(hit, &event);
    // A press on a handle ends here, even if execute() chose to do nothing.
    event.stopPropagation();
}

} // namespace dravlo::diagram
