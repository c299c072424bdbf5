#pragma once

#include "components/PointerDrag.h"
#include "diagram/layers/ObjectQuery.h"
#include "runtime/Trackable.h"

#include <QPointF>

namespace dravlo::diagram {

/// Drags a lane or panel by its caption: the band floats with the pointer from the first move after a press, and its
/// objects are told of every step. The band owns it, and says in `Steps` how it leaves and re-enters its stack.
class CaptionDrag final : public runtime::Trackable {
public:
    struct Steps {
        std::function<bool()> mayLift;
        std::function<void()> lift;
        std::function<void()> drop;
        /// Calls the action for each object that travels with the band.
        std::function<void(const ObjectAction&)> forEachPassenger;
    };

    CaptionDrag(runtime::DisplayObject& band, runtime::DisplayObject& caption, Steps steps);

    /// From the first move until the band is back in its stack.
    bool active() const { return m_active; }

private:
    void press(runtime::MouseEvent& event);
    void move(runtime::MouseEvent& event);
    void release(runtime::MouseEvent& event);

    runtime::DisplayObject& m_band;
    Steps m_steps;
    components::PointerDrag m_pointer;
    /// Where the band was grabbed, in its own coordinates.
    QPointF m_grip;
    bool m_active = false;
};

} // namespace dravlo::diagram
