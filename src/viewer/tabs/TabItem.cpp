/*
 * Sorts the mouse input for the tab on show into pans, flicks, taps, double taps and wheel
 * zooming, and reports them as signals. Presses and plain releases go to the base class first;
 * while it handles them, listeners on the tab's stage note in m_press and m_clickIsLeft whether a
 * widget prevented the default. A press that travels far enough turns into a pan, which ends in
 * endPan; otherwise an unclaimed click ends in endTap.
 */
#include "viewer/tabs/TabItem.h"

#include "runtime/input/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "widgets/GradientCanvas.h"

#include <QLineF>
#include <QPointingDevice>
#include <QWheelEvent>

#include <cmath>

namespace yorvex {

namespace {

constexpr double panThreshold = 10;
constexpr double longestSwipeTime = 300;
constexpr double shortestSwipe = 80;
constexpr double doubleTapDistance = 40;
/// For one notch of the wheel; a touchpad turns it by fractions.
constexpr double wheelZoomFactor = 1.1;

double now()
{
    return runtime::Clock::current().now();
}

} // namespace

void TabItem::setTab(DashboardTab* tab)
{
    if (tab == m_tab)
        return;
    if (m_tab)
        m_tab->disconnect(this);
    // Has to come before setStage, while stage() still gives the stage that holds the old
    // listeners.
    stage()->removeEventListeners(&m_listenerOwner);

    m_tab = tab;
    setStage(tab ? tab->stage() : nullptr);
    if (tab) {
        connect(tab, &DashboardTab::gestureStep, this, [this] { followGesture(m_tab->canvas()); });
        stage()->addEventListener(runtime::MouseEvent::MOUSE_DOWN, &m_listenerOwner,
                                  [this](runtime::MouseEvent& press) {
                                      if (!press.isDefaultPrevented())
                                          m_press = {press.stagePosition, now()};
                                  });
        // A click that a widget took, such as a tap on a slice that sets a filter, stops before it gets here.
        for (const auto type : {runtime::MouseEvent::CLICK, runtime::MouseEvent::DOUBLE_CLICK}) {
            stage()->addEventListener(type, &m_listenerOwner, [this](runtime::MouseEvent& click) {
                m_clickIsLeft = !click.isDefaultPrevented();
            });
        }
    }
    Q_EMIT tabChanged();
}

bool TabItem::event(QEvent* event)
{
    // The arrow keys change tabs, unless they have a caret to move.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const auto* field = dynamic_cast<runtime::TextField*>(stage()->focus());
        if (field && field->editable() && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            // Accepting the override makes Qt deliver the arrow as an ordinary key press instead
            // of triggering a shortcut.
            event->accept();
            return true;
        }
    }
    return StageItem::event(event);
}

void TabItem::mousePressEvent(QMouseEvent* event)
{
    // Cleared before the base class runs, because the MOUSE_DOWN listener fills m_press during
    // that call. When a widget prevents the default it stays empty, and the press becomes neither
    // pan nor tap.
    m_press.reset();
    m_panPosition.reset();
    StageItem::mousePressEvent(event);
}

void TabItem::mouseMoveEvent(QMouseEvent* event)
{
    if (m_press && !m_panPosition && QLineF(m_press->position, event->position()).length() > panThreshold) {
        // The pan starts at the press, so the threshold's distance is not lost: moving from x =
        // 100 to 112 gives a first offset of 12. The base version is called by name because the
        // override here would clear both fields.
        m_panPosition = m_press->position;
        StageItem::mouseUngrabEvent();
    }
    if (!m_panPosition) {
        StageItem::mouseMoveEvent(event);
        return;
    }
    const QPointF offset = event->position() - *std::exchange(m_panPosition, event->position());
    Q_EMIT panned(offset.x(), offset.y());
}

void TabItem::mouseReleaseEvent(QMouseEvent* event)
{
    const std::optional<Touch> press = std::exchange(m_press, {});
    if (const std::optional<QPointF> reached = std::exchange(m_panPosition, {})) {
        endPan(*press, *reached, event->device()->type() == QInputDevice::DeviceType::TouchScreen);
        return;
    }
    // Lowered first, so that a true afterwards comes from a click of this very release.
    m_clickIsLeft = false;
    StageItem::mouseReleaseEvent(event);
    if (press && m_clickIsLeft)
        endTap(event->position());
}

void TabItem::mouseUngrabEvent()
{
    m_press.reset();
    m_panPosition.reset();
    StageItem::mouseUngrabEvent();
}

void TabItem::wheelEvent(QWheelEvent* event)
{
    StageItem::wheelEvent(event);
    if (const int turn = event->angleDelta().y(); !event->isAccepted() && turn != 0) {
        event->accept();
        // A delta of 120 is one notch and gives 1.1; 60 gives about 1.049 and -120 about 0.909, so
        // equal turns back and forth cancel out.
        const double notches = turn / static_cast<double>(QWheelEvent::DefaultDeltasPerStep);
        Q_EMIT wheelZoomed(std::pow(wheelZoomFactor, notches), event->position());
    }
}

void TabItem::endPan(const Touch& press, QPointF release, bool byFinger)
{
    // The offsets emitted during the pan add up to this vector, so emitting its negative undoes
    // them.
    const QPointF way = release - press.position;
    // 100 across and 40 down can pass, since 100 > 80; 100 across and 50 down cannot.
    const bool isFlick = byFinger && now() - press.time <= longestSwipeTime && std::abs(way.x()) >= shortestSwipe
                         && std::abs(way.x()) > 2 * std::abs(way.y());
    // A flick across a drawing that is wider than the screen is meant to see more of it.
    if (!isFlick || !m_tab || m_tab->canvas().width() * m_tab->viewport().scale() > width() + 1)
        return;

    // It was no pan after all, so the dashboard goes back to its place.
    Q_EMIT panned(-way.x(), -way.y());
    Q_EMIT swiped(way.x() < 0 ? -1 : 1);
}

void TabItem::endTap(QPointF position)
{
    const std::optional<Touch> before = std::exchange(m_lastTap, Touch{position, now()});
    if (before && now() - before->time <= runtime::Pointer::doubleClickTime
        && QLineF(before->position, position).length() <= doubleTapDistance) {
        // Forgetting the pair makes a third quick tap a new first one. The pair's first tap has
        // already been reported through tapped().
        m_lastTap.reset();
        Q_EMIT doubleTapped();
    } else {
        Q_EMIT tapped();
    }
}

} // namespace yorvex
