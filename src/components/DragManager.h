#pragma once

#include "components/PointerDrag.h"
#include "data/Value.h"

#include <string_view>

namespace components {

class DragEvent;

/// Carries data with the pointer, from a press until the release, and offers it by `DragEvent`s to what lies beneath.
///
/// Whatever has something to give, such as a palette, keeps one as a member and calls `doDrag` in a mouse-down
/// listener. The innermost node under the pointer that accepts `DRAG_ENTER` becomes the target: it gets `DRAG_OVER` at
/// each move, and `DRAG_DROP` if the button is released on it.
class DragManager final {
public:
    /// `dragSource` maps the name of each format to the data in that format.
    void doDrag(const runtime::DisplayObject& initiator, data::Value dragSource);
    bool isDragging() const { return m_drag.active(); }
    /// What the target has said a drop would do; `Qt::IgnoreAction` while there is no target.
    Qt::DropAction feedback() const { return m_feedback; }

private:
    void move(QPointF stagePosition);
    void release(QPointF stagePosition);
    runtime::DisplayObject* findTarget(QPointF stagePosition) const;
    DragEvent send(runtime::DisplayObject& node, std::string_view type, QPointF stagePosition) const;

    PointerDrag m_drag;
    data::Value m_dragSource;
    runtime::Weak<runtime::Stage> m_stage;
    runtime::Weak<runtime::DisplayObject> m_target;
    Qt::DropAction m_feedback = Qt::IgnoreAction;
};

} // namespace components
