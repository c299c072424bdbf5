/*
 * Keeps a sprite's transform UI open until a press in the view lands elsewhere. execute opens the
 * UI and starts to listen, onViewPress judges each press, and terminate takes both back before the
 * base action ends.
 */
#include "diagram/actions/TransformAction.h"

#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramView.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

using runtime::MouseEvent;

bool TransformAction::execute(DiagramObject* source, MouseEvent* event, const QStringList& args)
{
    if (!ComplexAction::execute(source, event, args))
        return false;
    if (!event || !event->currentTarget() || !dynamic_cast<DiagramSprite*>(source)) {
        abort();
        return false;
    }
    source->activateTransformUI(true);
    view()->addEventListener(MouseEvent::MOUSE_DOWN, this, &TransformAction::onViewPress);
    return true;
}

void TransformAction::onViewPress(const MouseEvent& event)
{
    const DiagramObject* sprite = source();
    // A locked UI goes on wherever the press lands. A source that is gone ends the action.
    const bool goesOn =
        sprite
        && (sprite->transformUILocked() || view()->getDiagramObjectUnderPoint(event.stagePosition, true) == sprite);
    if (!goesOn)
        terminate(true);
}

void TransformAction::terminate(bool success)
{
    // Either the view or the source may be gone by the time the action ends.
    if (view())
        view()->removeEventListeners(this);
    if (source())
        source()->activateTransformUI(false);
    ComplexAction::terminate(success);
}

} // namespace dravlo::diagram
