/*
 * Draws the band of a link while it is pulled from its source, and collects its bends. run()
 * records the press as the first point and listens on the view; moves set the loose end through
 * follow(), and presses add that end to m_points. stop() drops the listeners and records the last
 * end. A subclass steers the band through follow() and bendFixed().
 */
#include "diagram/ui/DrawLinkUI.h"

#include "diagram/DiagramError.h"
#include "diagram/library/SelectorLook.h"
#include "diagram/ui/LinePainter.h"
#include "diagram/view/DiagramObject.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/LinkRoute.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

using runtime::MouseEvent;

DrawLinkUI::DrawLinkUI(DiagramView* view) : m_view(view)
{
    if (!view)
        throw DiagramError(DiagramError::INTERNAL);
}

void DrawLinkUI::run(MouseEvent& event, DiagramObject* source)
{
    if (!parent() || !m_view || !source)
        return;
    event.stopPropagation();
    event.preventDefault();

    m_source = source;
    setPosition({0, 0});
    m_current = globalToLocal(event.stagePosition);
    // From here on m_points has at least one point, which record(), draw() and the move handler
    // rely on.
    m_points = {m_current};
    m_running = true;
    m_view->addEventListener(MouseEvent::MOUSE_DOWN, this, &DrawLinkUI::mouseDownHandler);
    m_view->addEventListener(MouseEvent::MOUSE_MOVE, this, &DrawLinkUI::mouseMoveHandler);
}

void DrawLinkUI::stop(const MouseEvent* event)
{
    // A second call, or one without a run, does nothing.
    if (!std::exchange(m_running, false))
        return;
    if (m_view)
        m_view->removeEventListeners(this);
    clear();
    record(m_current);

    const auto* pressed = event ? event->targetAs<DisplayObject>() : nullptr;
    if (!pressed)
        return;
    const QPointF end = localToGlobal(m_current);
    const auto* object = dynamic_cast<const DiagramObject*>(pressed);
    // An orthogonal end can miss what was pressed: after a bend at (0, 0), a pointer at (50, 8)
    // gives the end (50, 0). The pointer's own place is then added as a further point.
    if (!(object ? object->hitTest(end, true) : pressed->hitTestPoint(end, true)))
        record(globalToLocal(event->stagePosition));
}

void DrawLinkUI::mouseMoveHandler(const MouseEvent& event)
{
    m_current = follow(globalToLocal(event.stagePosition), m_points.back());
    draw();
}

void DrawLinkUI::mouseDownHandler(const MouseEvent& event)
{
    // A finger arrives with no move before it.
    mouseMoveHandler(event);
    // The order matters: the bend is recorded in the old direction, then the direction turns, and
    // the second move sets the loose end from the new bend.
    record(m_current);
    bendFixed();
    mouseMoveHandler(event);
}

void DrawLinkUI::record(QPointF point)
{
    if (!runtime::samePoint(point, m_points.back()))
        m_points.push_back(point);
}

void DrawLinkUI::draw()
{
    clear();
    if (!m_source || !m_source->shape())
        return;

    Path line = m_points;
    if (!runtime::samePoint(m_current, line.back()))
        line.push_back(m_current);
    const auto exit = LinkRoute::sourceClipping(Utils::shapeTest(m_source->shape(), this), line, false);
    if (!exit)
        return;
    // Drops the points before the exit and starts the band at the clipped point instead.
    line.erase(line.begin(), line.begin() + exit->idx);
    line.front() = exit->clipped;

    // The line is translucent, so it stops where the arrow begins.
    const auto arrow = LinkRoute{line}.arrow();
    line.back() = arrow.front();

    const SelectorLook& look = SelectorLook::of(".link-ui");
    const bool curved = m_view->defaultlinktype().curved();
    linePainter::drawHitLine(graphics(), line, curved);
    graphics().lineStyle(look.lineWidth(), look.lineColor(), look.lineOpacity());
    linePainter::trace(graphics(), line, curved);
    linePainter::drawArrow(graphics(), arrow, look.lineColor(), look.lineOpacity());
}

QPointF DrawOrthogonalLinkUI::follow(QPointF pointer, QPointF lastFixed)
{
    const QPointF travel = pointer - lastFixed;
    // Until the first bend the axis is chosen anew at each move: a travel of (30, -40) goes
    // vertical, a tie horizontal.
    if (m_firstSegment)
        m_horizontal = std::abs(travel.x()) >= std::abs(travel.y());
    return m_horizontal ? QPointF(pointer.x(), lastFixed.y()) : QPointF(lastFixed.x(), pointer.y());
}

void DrawOrthogonalLinkUI::bendFixed()
{
    m_firstSegment = false;
    m_horizontal = !m_horizontal;
}

} // namespace dravlo::diagram
