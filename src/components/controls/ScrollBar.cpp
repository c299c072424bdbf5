/*
 * Keeps a position between 0 and a maximum, and moves it by presses on the track, drags on a
 * followed surface and turns of the wheel. All three end in scrollByUser, which dispatches CHANGE
 * only if the clamped position differs. The thumb's length and start are computed afresh from the
 * position and the maximum, both for painting and for reading a press. The maximum begins at 0, so
 * nothing moves until fitTo has set a larger one.
 */
#include "components/controls/ScrollBar.h"

#include "runtime/input/MouseEvent.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace components {

using runtime::MouseEvent;

namespace {

constexpr double shortestThumb = 24;
constexpr double thumbInset = 3;
constexpr double pixelsPerNotch = 48;
/// A press that strays less than this is still a tap.
constexpr double dragThreshold = 6;

} // namespace

void ScrollBar::init()
{
    setCursor(Qt::ArrowCursor);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &ScrollBar::pressTrack);
    addEventListener(MouseEvent::CLICK, this, [](MouseEvent& event) { event.stopPropagation(); });
}

void ScrollBar::fitTo(const QRectF& viewport, double maxPosition)
{
    // Written this way round, the comparison turns NaN into 0 as well.
    m_maxPosition = maxPosition > 0 ? maxPosition : 0;
    setVisible(m_maxPosition > 0);
    if (m_orientation == Qt::Horizontal) {
        move(viewport.left(), viewport.bottom() - thickness);
        setActualSize(viewport.width(), thickness);
    } else {
        move(viewport.right() - thickness, viewport.top());
        setActualSize(thickness, viewport.height());
    }
    // The maximum may have shrunk, so the old position is clamped again.
    setScrollPosition(m_position);
    invalidateDisplayList();
}

void ScrollBar::setScrollPosition(double position)
{
    position = position > 0 ? std::min(position, m_maxPosition) : 0;
    if (std::exchange(m_position, position) != position)
        invalidateDisplayList();
}

void ScrollBar::scrollByUser(double position)
{
    const double before = m_position;
    setScrollPosition(position);
    if (m_position != before)
        dispatchEvent(runtime::Event(runtime::Event::CHANGE));
}

double ScrollBar::thumbLength() const
{
    const double track = trackLength();
    // The thumb takes the share of the track that the viewport has of the content: a track of 200
    // with a maximum of 200 gives 200 * 200 / 400 = 100. It is at least 24 long, unless the track
    // itself is shorter.
    return track > 0 ? std::min(track, std::max(shortestThumb, track * track / (track + m_maxPosition))) : 0;
}

double ScrollBar::thumbStart() const
{
    // Only the track beside the thumb is travelled: with a track of 200 and a thumb of 100,
    // position 50 of 200 starts it at 25.
    return m_maxPosition > 0 ? (trackLength() - thumbLength()) * m_position / m_maxPosition : 0;
}

void ScrollBar::updateDisplayList(double width, double height)
{
    constexpr runtime::Rgb thumbColor = 0x7C8794;

    const QRectF thumb =
        runtime::inflated(m_orientation == Qt::Horizontal ? QRectF(thumbStart(), 0, thumbLength(), height)
                                                          : QRectF(0, thumbStart(), width, thumbLength()),
                          -thumbInset);
    const double round = thickness - 2 * thumbInset;
    graphics().clear();
    graphics().beginFill(0, 0);
    graphics().drawRect(0, 0, width, height);
    graphics().endFill();
    graphics().beginFill(thumbColor, 0.7);
    graphics().drawRoundRect(thumb.x(), thumb.y(), thumb.width(), thumb.height(), round, round);
    graphics().endFill();
}

void ScrollBar::pressTrack(MouseEvent& event)
{
    event.stopPropagation();
    event.preventDefault();

    // The thumb stays under the finger where it was taken; a press beside it takes it by its middle.
    double grip = along(globalToLocal(event.stagePosition)) - thumbStart();
    if (grip < 0 || grip > thumbLength())
        grip = thumbLength() / 2;
    const auto follow = [this, grip](QPointF stagePosition) {
        const double play = trackLength() - thumbLength();
        // A thumb that fills the track leaves nothing to divide by.
        if (play > 0)
            scrollByUser((along(globalToLocal(stagePosition)) - grip) / play * m_maxPosition);
    };
    m_drag.start(*this, follow);
    // Applied at once, so that a press beside the thumb moves it without waiting for the pointer
    // to move.
    follow(event.stagePosition);
}

void ScrollBar::followGestures(runtime::Sprite& surface)
{
    surface.addEventListener(MouseEvent::MOUSE_WHEEL, this, &ScrollBar::turnWheel);
    surface.addEventListener(MouseEvent::MOUSE_DOWN, this, &ScrollBar::pressSurface);
    const auto swallowAfterDrag = [this](MouseEvent& event) {
        if (m_surfaceDragged)
            event.stopImmediatePropagation();
    };
    // The highest priority lets this listener stop the click before the surface's listeners of
    // lower priority get it.
    for (const auto type : {MouseEvent::CLICK, MouseEvent::DOUBLE_CLICK})
        surface.addEventListener(type, this, swallowAfterDrag, std::numeric_limits<int>::max());
}

void ScrollBar::pressSurface(MouseEvent& event)
{
    // Cleared at the next press, not at the release, because the click that follows a drag must
    // still find it set. It comes before the early return, so an old drag cannot swallow later
    // clicks.
    m_surfaceDragged = false;
    if (m_maxPosition <= 0)
        return;
    event.preventDefault();
    const double grip = along(globalToLocal(event.stagePosition));
    m_drag.start(*this, [this, grip, start = m_position](QPointF stagePosition) {
        const double moved = along(globalToLocal(stagePosition)) - grip;
        // Once set it stays set, even if the pointer comes back within the threshold.
        m_surfaceDragged |= std::abs(moved) > dragThreshold;
        if (m_surfaceDragged)
            scrollByUser(start - moved);
    });
}

void ScrollBar::turnWheel(MouseEvent& event)
{
    if (m_maxPosition <= 0)
        return;
    event.preventDefault();
    event.stopPropagation();
    scrollByUser(m_position - event.delta * pixelsPerNotch);
}

} // namespace components
