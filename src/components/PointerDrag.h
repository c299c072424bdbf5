#pragma once

#include "runtime/Trackable.h"

#include <QPointF>

#include <functional>

namespace runtime {
class DisplayObject;
class MouseEvent;
class Stage;
} // namespace runtime

namespace components {

/// Follows the pointer over the whole stage, from a press until the release. Keep it as a member, and start it in a
/// mouse-down listener. The callbacks get stage positions. A move with the button up counts as the release, which
/// some listener on the way has then kept from the stage.
class PointerDrag final : public runtime::Trackable {
public:
    using Callback = std::function<void(QPointF stagePosition)>;
    using EventCallback = std::function<void(runtime::MouseEvent&)>;

    /// Does nothing for a node that is on no stage.
    void start(const runtime::DisplayObject& node, Callback onMove, Callback onRelease = {});
    /// As start(), for callbacks that need the whole event.
    void follow(const runtime::DisplayObject& node, EventCallback onMove, EventCallback onRelease);
    /// Ends the drag without calling back.
    void stop();
    bool active() const;

private:
    runtime::Weak<runtime::Stage> m_stage;
};

} // namespace components
