#pragma once

#include "runtime/Trackable.h"

namespace components {
class DragEvent;
}

namespace dravlo::diagram {

class DiagramView;

/// Lets symbols be dropped on a view from a palette. The drag carries a list in the format "items", whose first item
/// has the symbol's id as its member `data`.
class SymbolDropTarget final : public runtime::Trackable {
public:
    explicit SymbolDropTarget(DiagramView& view);

private:
    void enter(components::DragEvent& event);
    void over(components::DragEvent& event);
    void drop(components::DragEvent& event);

    DiagramView& m_view;
};

} // namespace dravlo::diagram
