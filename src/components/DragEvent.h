#pragma once

#include "data/Value.h"
#include "runtime/events/Event.h"

#include <QPointF>

namespace components {

/// Offers dragged data to a component. Whoever runs the drag, such as a palette, dispatches it on the component under
/// the pointer, and sends the later types only to one that has accepted `DRAG_ENTER`.
class DragEvent final : public runtime::Event {
public:
    static constexpr std::string_view DRAG_ENTER = "dragEnter";
    static constexpr std::string_view DRAG_OVER = "dragOver";
    static constexpr std::string_view DRAG_DROP = "dragDrop";

    DragEvent(std::string_view type, data::Value dragSource, QPointF stagePosition)
        : Event(type), dragSource(std::move(dragSource)), stagePosition(stagePosition)
    {
    }

    /// A map from the name of a format to the data in that format.
    data::Value dragSource;
    QPointF stagePosition;

    // The target's answers.
    bool accepted = false;
    Qt::DropAction feedback = Qt::IgnoreAction;
};

} // namespace components
