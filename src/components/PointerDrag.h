#pragma once

#include "runtime/Trackable.h"

#include <QPointF>

#include <functional>

namespace runtime {
class DisplayObject;
class Stage;
} // namespace runtime

namespace components {

/// Follows the pointer over the whole stage, from a press until the release. Keep it as a member, and start it in a
/// mouse-down listener. The callbacks get stage positions.
class PointerDrag final : public runtime::Trackable {
public:
    using Callback = std::function<void(QPointF stagePosition)>;

    /// Does nothing for a node that is on no stage.
    void start(const runtime::DisplayObject& node, Callback onMove, Callback onRelease = {});
    /// Ends the drag without calling back.
    void stop();
    bool active() const;

private:
    runtime::Weak<runtime::Stage> m_stage;
};

} // namespace components
