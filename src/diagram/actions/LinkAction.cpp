/*
 * Draws a link from a source to the object pressed next. execute() puts a rubber band on the UI
 * layer and listens on the view; each press then either creates the link, aborts, or leaves the
 * band running. Every ending passes through terminate(), which takes the listeners and the band
 * away. The roll-over methods show beforehand, by cursor, what acceptTarget() would answer.
 */
#include "diagram/actions/LinkAction.h"

#include "diagram/DiagramEvent.h"
#include "diagram/actions/ActionsManager.h"
#include "diagram/layers/DiagramLayer.h"
#include "diagram/library/SVGAsset.h"
#include "diagram/model/DiagramModel.h"
#include "diagram/tools/Cursors.h"
#include "diagram/ui/DiagramHitType.h"
#include "diagram/ui/DrawLinkUI.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "runtime/display/Stage.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

using runtime::MouseEvent;

bool LinkAction::execute(DiagramObject* source, MouseEvent* event, const QStringList&)
{
    if (!ComplexAction::execute(source, event))
        return false;
    if (!event || (view()->model() && !view()->model()->allowLinkAction(source))) {
        // The base class has already announced the start, so a refusal must go through abort() to
        // send the matching "stopped".
        abort();
        return false;
    }

    if (view()->defaultlinktype().orthogonal())
        m_band = runtime::make<DrawOrthogonalLinkUI>(view());
    else
        m_band = runtime::make<DrawLinkUI>(view());
    view()->uilayer()->addChild(m_band);
    m_band->run(*event, source);
    // Added after the band's own listener, which has therefore seen each press before.
    view()->addEventListener(MouseEvent::MOUSE_DOWN, this, &LinkAction::mouseDownHandler);
    view()->addEventListener(DiagramEvent::ELEMENT_REMOVED, this, [this](DiagramEvent& removal) {
        // The parent is checked as well as the event's element, so a source that has left the
        // diagram ends the action at the next removal of anything. Removing some other element
        // leaves it running.
        if (!sourceIsPlaced() || removal.diagramelement() == this->source())
            abort();
    });
    return true;
}

bool LinkAction::sourceIsPlaced() const
{
    return source() && source()->parent();
}

void LinkAction::mouseDownHandler(MouseEvent& event)
{
    // A source removed without a word leaves nothing to draw from, and the click is an ordinary one.
    if (!sourceIsPlaced()) {
        abort();
        return;
    }
    event.preventDefault();
    if (view()->stage())
        view()->stage()->setFocus(view());
    DiagramObject* const target = view()->getDiagramObjectUnderPoint(event.stagePosition, true);
    // A press on empty space, or on a part of the target's own UI, does not end the action; the
    // user can go on and press elsewhere. Only a refused object aborts it.
    if (!target || target->hitTestUI(event.stagePosition) != DiagramHitType::NONE)
        return;
    if (!acceptPart(event.targetAs<runtime::DisplayObject>()) || !acceptTarget(target)) {
        abort();
        return;
    }

    // The band is stopped with this press before its points are read for the link.
    m_band->stop(&event);
    if (const auto link = view()->createLink(source(), target, m_band->points()))
        view()->notifyElementCreated(link.get());
    // A listener told of the new link may have ended the action already; ending it twice would
    // send a second "stopped".
    if (activated())
        terminate(true);
}

bool LinkAction::acceptPart(const runtime::DisplayObject* pressed) const
{
    if (view()->linkMode() != DiagramView::LIB_LINK_MODE)
        return true;
    // In this mode the pressed part itself must be an SVG element that accepts this action's id; a
    // press elsewhere on the object is refused.
    const auto* part = dynamic_cast<const svg::SVGElement*>(pressed);
    return part && SVGAsset::accepts(*part, ID);
}

bool LinkAction::acceptTarget(DiagramObject* target) const
{
    DiagramObject* const from = source();
    if (!from || !target)
        return false;
    // Members of one top-level group cannot be linked to each other; a grouped and an ungrouped
    // object can.
    if (from->grouped() && target->grouped() && from->toplevelgroup() == target->toplevelgroup())
        return false;
    DiagramModel* const model = view()->model();
    // The model has to agree from both ends. Without a model, only the target's allowinputlinks()
    // decides.
    if (model && !(model->acceptLinkSource(target, from) && model->acceptLinkTarget(from, target)))
        return false;
    return target->allowinputlinks();
}

void LinkAction::terminate(bool success)
{
    // The listeners go first, so a removal reported while the action ends cannot lead back into
    // abort().
    if (view())
        view()->removeEventListeners(this);
    // The band is null when execute() was refused before making one, and on a repeated call.
    if (const auto band = std::exchange(m_band, nullptr)) {
        band->stop();
        band->removeFromParent();
    }
    ComplexAction::terminate(success);
}

void LinkAction::abort()
{
    const auto pinned = pin();
    ComplexAction::abort();
    // Last, because the base class has by then removed this action's cursor and woken the tool,
    // whose cursor can now be shown.
    if (manager())
        manager()->updateCursor();
}

void LinkAction::rollOver(DiagramObject* element, MouseEvent*)
{
    if (auto* stage = view()->stage())
        stage->cursorManager().removeAllCursors();
    // While running, the cursor judges the object as a target; before that, as a possible source.
    if (activated())
        changeCursor(acceptTarget(element) ? cursors::linkAccept() : cursors::linkReject());
    else if (view()->model() && view()->model()->allowLinkAction(element))
        changeCursor(cursors::linkStart());
}

void LinkAction::rollOut(DiagramObject*, MouseEvent*)
{
    if (activated())
        changeCursor(cursors::linkReject());
    else if (manager())
        manager()->updateCursor();
}

} // namespace dravlo::diagram
