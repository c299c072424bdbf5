/*
 * Draws the knobs of a link and turns presses on them into changes of its points. A hit code from
 * hitTest() goes to execute(), where beginGesture() makes any immediate change and answers a
 * handler for the drag. Each pointer move passes through dragStep(), which converts the position,
 * runs the handler and refreshes the link, and the release ends in finishGesture(). Subclasses
 * replace the choice of gesture and the removal of points, while focus, drag and redrawing stay
 * here.
 */
#include "diagram/ui/DiagramLinkUI.h"

#include "diagram/DiagramError.h"
#include "diagram/controls/AnnotateButton.h"
#include "diagram/library/SelectorLook.h"
#include "diagram/ui/LinePainter.h"
#include "diagram/view/AnchorPoint.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "runtime/display/Stage.h"
#include "runtime/input/KeyboardEvent.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

using runtime::KeyboardEvent;
using runtime::MouseEvent;

namespace {

constexpr double guideOpacity = 0.2;

// Shared by the UIs of all links. A setter affects later draws and redraws nothing by itself.
QString knobSelector = QStringLiteral(".link-ui-knob");
QString selectedKnobSelector = QStringLiteral(".link-ui-knob-selected");

} // namespace

DiagramLinkUI::DiagramLinkUI(DiagramLink* link) : DiagramObjectUI(link) {}

void DiagramLinkUI::init()
{
    setCursor(Qt::PointingHandCursor);
    setFocusable(true);
    addEventListener(KeyboardEvent::KEY_UP, this, &DiagramLinkUI::keyUpHandler);

    if (!link()->allowannotation())
        return;
    m_annotateButton = addChild(runtime::make<AnnotateButton>());
    m_annotateButton->setVisible(false);
    m_annotateButton->addEventListener(MouseEvent::CLICK, this, [this] {
        // Holds the link until updateUI() has run, whatever annotate() does to it.
        if (const auto owner = runtime::share(link())) {
            AnnotateButton::annotate(*owner);
            owner->updateUI();
        }
    });
}

const QString& DiagramLinkUI::styleselector()
{
    return knobSelector;
}

void DiagramLinkUI::setStyleselector(const QString& selector)
{
    if (!selector.isEmpty())
        knobSelector = selector;
}

const QString& DiagramLinkUI::selectedstyleselector()
{
    return selectedKnobSelector;
}

void DiagramLinkUI::setSelectedstyleselector(const QString& selector)
{
    if (!selector.isEmpty())
        selectedKnobSelector = selector;
}

DiagramLink* DiagramLinkUI::link() const
{
    // The constructor takes nothing but a DiagramLink, which makes the unchecked cast valid. The
    // result is null once the link is gone.
    return static_cast<DiagramLink*>(source());
}

Path& DiagramLinkUI::points() const
{
    return link()->points();
}

void DiagramLinkUI::unlink()
{
    // The drag's callbacks work on this UI and its link, so the drag ends before the UI is taken
    // down.
    m_drag.stop();
    DiagramObjectUI::unlink();
}

// ---- Drawing ----

void DiagramLinkUI::fitToObject()
{
    // Places the UI at the link's own origin, so the points can be drawn without converting each
    // one.
    if (parent() && link())
        setPosition(Utils::convert(link()->parent(), parent(), link()->position()));
}

void DiagramLinkUI::clear()
{
    DiagramObjectUI::clear();
    if (m_annotateButton)
        m_annotateButton->setVisible(false);
}

void DiagramLinkUI::draw()
{
    // Clearing comes before the test, so old knobs vanish when the link is being dragged or may
    // not be edited.
    clear();
    if (!link() || link()->dragging() || !link()->dragenabled())
        return;
    showAnnotateButton();

    linePainter::drawHitLine(graphics(), points(), false);
    if (link()->linktype().curved()) {
        graphics().lineStyle(1, SelectorLook::of(knobSelector).lineColor(), guideOpacity);
        linePainter::trace(graphics(), points(), false);
    }
    for (int i = 0; i < pointCount(); ++i) {
        SelectorLook::of(i == m_selected ? selectedKnobSelector : knobSelector).beginShape(graphics());
        graphics().drawCircle(points()[i].x(), points()[i].y(), KNOBSIZE / 2);
        graphics().endFill();
    }
}

void DiagramLinkUI::showAnnotateButton()
{
    if (!m_annotateButton || !view()->dropenabled() || !link()->sourceobject())
        return;
    // The button goes to the middle of the segment where the line leaves the source object;
    // without such an exit it stays hidden, as clear() left it.
    const auto exit = link()->getSourceClipping(link()->sourceobject(), points(), false);
    if (!exit)
        return;
    const QPointF centre = Utils::midpoint(points()[exit->idx], points()[exit->idx + 1]);
    m_annotateButton->setPosition(centre - QPointF(AnnotateButton::size, AnnotateButton::size) / 2);
    m_annotateButton->setVisible(AnnotateButton::isWantedBy(*link()));
}

// ---- Gestures ----

int DiagramLinkUI::hitTest(QPointF point)
{
    if (!link())
        return DiagramHitType::NONE;
    const QPointF local = link()->globalToLocal(point);
    // Knobs go before segments, because a segment's ends lie under its knobs. The reach is a
    // square of 4 units each way, and the lower index wins where knobs overlap. With three points
    // the knobs answer 0, 2 and 4, the segments 1 and 3.
    for (int i = 0; i < pointCount(); ++i) {
        const QPointF offset = local - points()[i];
        if (std::abs(offset.x()) <= tolerance && std::abs(offset.y()) <= tolerance)
            return 2 * i;
    }
    for (int i = 0; i + 1 < pointCount(); ++i) {
        if (hitsSegment(i, local))
            return 2 * i + 1;
    }
    return DiagramHitType::NONE;
}

bool DiagramLinkUI::hitsSegment(int index, QPointF point) const
{
    return Utils::pointIsNearSegment(point, points()[index], points()[index + 1], tolerance);
}

void DiagramLinkUI::execute(int hit, MouseEvent* event)
{
    if (link() && !link()->dragenabled())
        return;
    // The highest code is the last knob: 4 for three points, so 5 throws. While dragging is
    // disabled, even a wrong code returns quietly above.
    if (!link() || hit < 0 || hit > 2 * (pointCount() - 1))
        throw DiagramError(DiagramError::INTERNAL);
    if (pointCount() < 2)
        return;

    // keyUpHandler() accepts only keys aimed at this UI, so Delete works on a knob once the press
    // has moved the focus here.
    if (stage())
        stage()->setFocus(this);
    if (event)
        event->preventDefault();
    const QPointF pointer = event ? link()->globalToLocal(event->stagePosition) : link()->mousePosition();
    const DragHandler handler = beginGesture(hit, pointer, event && event->shiftKey());
    // Needed even when no drag follows, since the gesture may already have inserted or selected a
    // point.
    link()->invalidateDisplayList();
    if (!handler)
        return;

    // The count is taken after beginGesture(), so a point inserted by the press itself does not
    // void the handler.
    const auto step = [this, handler, count = pointCount()](QPointF stagePosition) {
        // The handler knows its points by number, so it is void once a key or a layout has changed their count.
        if (link() && pointCount() == count)
            dragStep(handler, stagePosition);
    };
    m_drag.start(*this, step, [this](QPointF) { finishGesture(); });
}

DiagramLinkUI::DragHandler DiagramLinkUI::beginGesture(int hit, QPointF pointer, bool shift)
{
    // Code 3 gives index 1, the segment from point 1 to point 2; a point inserted there becomes
    // point 2.
    const int index = hit / 2;
    const bool onKnob = hit % 2 == 0;
    // A click toggles the knob, while a drag selects its point again at every step and so leaves
    // it selected.
    if (onKnob && pointCount() > 2)
        toggleSelection(index);

    if (shift && !onKnob) {
        if (link()->allowpointinsert()) {
            points().insert(points().begin() + index + 1, pointer);
            select(index + 1);
        }
        return {};
    }
    // A plain press on a segment drags the point it starts from: with three points, code 3 moves
    // point 1 and code 1 slides the source end.
    if (index > 0 && index < pointCount() - 1) {
        return [this, index](QPointF to) {
            select(index);
            points()[index] = to;
        };
    }
    return [this, end = index == 0 ? End::Source : End::Target](QPointF to) {
        clearSelection();
        if (isOnObject(end, to))
            moveEnd(end, to);
    };
}

void DiagramLinkUI::dragStep(const DragHandler& handler, QPointF stagePosition)
{
    // The step has just checked the link, and this keeps it alive through the handler and both
    // updates.
    const auto owner = runtime::share(link());
    handler(owner->globalToLocal(stagePosition));
    owner->invalidateDisplayList();
    owner->updateAnchorsPlacement();
}

void DiagramLinkUI::finishGesture()
{
    if (!link())
        return;
    link()->uiCompleted();
    link()->updateUI();
}

bool DiagramLinkUI::isOnObject(End end, QPointF point) const
{
    // An end without an object is never on one, so it cannot be dragged.
    const DiagramObject* object = end == End::Source ? link()->sourceobject() : link()->targetobject();
    return object && object->hitTest(link()->localToGlobal(point), true);
}

// Callers check isOnObject() first, so the end has an object here. The point is in the link's
// coordinates, the anchor's position in global ones.
void DiagramLinkUI::moveEnd(End end, QPointF point)
{
    // The point moves first, so that the link finds its end segment still on its axis, however short it is.
    (end == End::Source ? points().front() : points().back()) = point;
    AnchorPoint* const anchor = end == End::Source ? link()->source() : link()->target();
    anchor->setGlobalPosition(link()->localToGlobal(point));
    link()->masterAnchorPointUpdated(anchor);
}

// ---- Removing points ----

void DiagramLinkUI::keyUpHandler(KeyboardEvent& event)
{
    const bool isDelete = event.key == Qt::Key_Delete || event.key == Qt::Key_Backspace;
    if (!isDelete || event.target() != this || !link() || !link()->allowpointdelete() || !isRemovable(m_selected))
        return;
    event.stopPropagation();
    // Repeats are swallowed without effect, so holding the key removes one point, at the real
    // release, and the view sees none of them.
    if (event.autoRepeat)
        return;
    removePoint(m_selected);
    link()->invalidateDisplayList();
    link()->updateAnchorsPlacement();
}

bool DiagramLinkUI::isRemovable(int index) const
{
    // The ends stay, so a link of two points has nothing to remove, and the -1 of no selection
    // fails as well.
    return index >= 1 && index <= pointCount() - 2;
}

void DiagramLinkUI::removePoint(int index)
{
    // The selected index is kept and now names the following point: of five points, removing 2
    // leaves the former 3 selected.
    points().erase(points().begin() + index);
    if (pointCount() <= 2)
        clearSelection();
}

} // namespace dravlo::diagram
