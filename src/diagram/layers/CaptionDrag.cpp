/*
 * Carries a band after the pointer. A press on the caption itself records the grip and starts
 * following, the first move lifts the band, and the release drops it. A press without a move lifts
 * nothing, so its release ends early.
 */
#include "diagram/layers/CaptionDrag.h"

#include "diagram/view/DiagramObject.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

using runtime::MouseEvent;

namespace {

constexpr double floatingAlpha = 0.8;

} // namespace

CaptionDrag::CaptionDrag(runtime::DisplayObject& band, runtime::DisplayObject& caption, Steps steps)
    : m_band(band), m_steps(std::move(steps))
{
    caption.addEventListener(MouseEvent::MOUSE_DOWN, this, &CaptionDrag::press);
}

void CaptionDrag::press(MouseEvent& event)
{
    const bool isOnButton = event.target() != event.currentTarget();
    if (isOnButton || !m_steps.mayLift())
        return;
    m_grip = m_band.globalToLocal(event.stagePosition);
    m_pointer.follow(m_band, std::bind_front(&CaptionDrag::move, this), std::bind_front(&CaptionDrag::release, this));
}

void CaptionDrag::move(MouseEvent& event)
{
    // The pin holds the band, which owns this object, while the steps and passengers run code that
    // may let go of it.
    const auto pinned = m_band.pin();
    if (!m_band.parent()) {
        m_pointer.stop();
        release(event);
        return;
    }
    if (!std::exchange(m_active, true)) {
        m_steps.lift();
        m_band.setAlpha(floatingAlpha);
        m_steps.forEachPassenger([&](DiagramObject* object) { object->dragStarted(&event); });
    }
    if (!m_band.parent())
        return;
    m_band.setPosition(m_band.parent()->globalToLocal(event.stagePosition) - m_grip);
    m_steps.forEachPassenger([&](DiagramObject* object) { object->doDrag(&event); });
}

void CaptionDrag::release(MouseEvent& event)
{
    const auto pinned = m_band.pin();
    if (!m_active)
        return;
    // The flag is cleared last, so `active()` still answers true while the band is dropped and the
    // passengers are told.
    m_steps.drop();
    m_steps.forEachPassenger([&](DiagramObject* object) { object->dragStopped(&event); });
    m_band.setAlpha(1);
    m_active = false;
}

} // namespace dravlo::diagram
