/*
 * Runs one drag at a time through listeners on the node's stage. `start` wraps position callbacks
 * into event callbacks and passes them to `follow`, which registers one listener for both moves
 * and the release. A release and a new `follow` both go through `stop`.
 */
#include "components/PointerDrag.h"

#include "runtime/display/Stage.h"
#include "runtime/input/MouseEvent.h"

namespace components {

using runtime::MouseEvent;

void PointerDrag::start(const runtime::DisplayObject& node, Callback onMove, Callback onRelease)
{
    const auto withPosition = [](Callback callback) {
        return [callback = std::move(callback)](MouseEvent& event) {
            // `start` accepts empty callbacks thanks to this test; `follow` calls its own without
            // one.
            if (callback)
                callback(event.stagePosition);
        };
    };
    follow(node, withPosition(std::move(onMove)), withPosition(std::move(onRelease)));
}

void PointerDrag::follow(const runtime::DisplayObject& node, EventCallback onMove, EventCallback onRelease)
{
    stop();
    m_stage = node.stage();
    if (!m_stage)
        return;
    const auto listener = [this, onMove = std::move(onMove), onRelease = std::move(onRelease)](MouseEvent& event) {
        if (event.type() == MouseEvent::MOUSE_MOVE && event.buttonDown) {
            onMove(event);
            return;
        }
        // Stopping removes this very listener.
        const EventCallback released = onRelease;
        // The local copy outlives the closure. Stopping before the call lets the callback find
        // `active()` false and start a new drag.
        stop();
        released(event);
    };
    m_stage->addEventListener(MouseEvent::MOUSE_MOVE, this, listener);
    m_stage->addEventListener(MouseEvent::MOUSE_UP, this, listener);
}

void PointerDrag::stop()
{
    if (runtime::Stage* stage = std::exchange(m_stage, nullptr))
        stage->removeEventListeners(this);
}

bool PointerDrag::active() const
{
    return m_stage != nullptr;
}

} // namespace components
