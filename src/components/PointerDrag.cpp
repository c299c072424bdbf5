#include "components/PointerDrag.h"

#include "runtime/display/Stage.h"
#include "runtime/input/MouseEvent.h"

namespace components {

using runtime::MouseEvent;

void PointerDrag::start(const runtime::DisplayObject& node, Callback onMove, Callback onRelease)
{
    stop();
    m_stage = node.stage();
    if (!m_stage)
        return;
    m_stage->addEventListener(MouseEvent::MOUSE_MOVE, this,
                              [onMove = std::move(onMove)](MouseEvent& event) { onMove(event.stagePosition); });
    m_stage->addEventListener(MouseEvent::MOUSE_UP, this, [this, onRelease = std::move(onRelease)](MouseEvent& event) {
        // Stopping removes this very listener.
        const Callback released = onRelease;
        stop();
        if (released)
            released(event.stagePosition);
    });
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
