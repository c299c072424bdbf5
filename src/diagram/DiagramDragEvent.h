#pragma once

#include "runtime/events/Event.h"

namespace dravlo::diagram {

class DiagramGroup;

/// Tells, on the view, how a drag of the selection goes. A temporary group carries the dragged objects.
class DiagramDragEvent final : public runtime::Event {
public:
    static constexpr std::string_view DRAG_STARTED = "dragEventStarted";
    static constexpr std::string_view DRAGGING = "dragEventDragging";
    /// At the release, before the group is dissolved.
    static constexpr std::string_view DRAG_FINISHED_WITH_GROUP = "dragEventFinishedWithGroup";
    static constexpr std::string_view DRAG_FINISHED_WITHOUT_GROUP = "dragEventFinishedWithoutGroup";

    DiagramDragEvent(std::string_view type, DiagramGroup* group) : Event(type), m_group(group) {}

    DiagramGroup* group() const { return m_group; }

private:
    DiagramGroup* m_group;
};

} // namespace dravlo::diagram
