#pragma once

#include "runtime/Geometry.h"

#include <memory>

namespace runtime {
class MouseEvent;
}

namespace dravlo::diagram {

class DiagramGroup;

/// Has a temporary group follow the pointer, and takes it through the steps of a drag.
class Carrier final {
public:
    /// Starts the drag. The group keeps its offset from `grabbedAt`, a stage point; its origin stays within `bounds`,
    /// which are in its parent's coordinates.
    Carrier(std::shared_ptr<DiagramGroup> group, QPointF grabbedAt, runtime::Bounds bounds, runtime::MouseEvent& event);

    DiagramGroup* group() const { return m_group.get(); }
    void follow(runtime::MouseEvent& event) const;
    /// Puts what is carried into the lanes beneath.
    void drop(runtime::MouseEvent* event) const;

private:
    std::shared_ptr<DiagramGroup> m_group;
    QPointF m_offset;
    runtime::Bounds m_bounds;
};

} // namespace dravlo::diagram
