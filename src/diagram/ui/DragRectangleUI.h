#pragma once

#include "components/PointerDrag.h"
#include "runtime/display/DisplayObject.h"

namespace runtime {
class MouseEvent;
}

namespace dravlo::diagram {

class IUIController;

/// The rectangle that a drag over empty ground pulls open, in any direction. At the release it tells its controller.
class DragRectangleUI final : public runtime::Shape {
public:
    /// Throws INTERNAL for a null controller, which must outlive any drag.
    explicit DragRectangleUI(IUIController* controller);

    /// Starts at the press. It needs a parent.
    void run(const runtime::MouseEvent& event);
    /// Ends a drag without telling anyone.
    void cancel();
    /// In stage coordinates.
    QRectF rectangle() const;
    void draw();
    void clear() { graphics().clear(); }

private:
    IUIController* m_controller;
    components::PointerDrag m_drag;
    /// The corner at the pointer; the other is the origin.
    QPointF m_corner;
};

} // namespace dravlo::diagram
