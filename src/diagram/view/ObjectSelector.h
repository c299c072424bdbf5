#pragma once

#include "diagram/layers/ObjectQuery.h"

#include <memory>

namespace runtime {
class MouseEvent;
}

namespace dravlo::diagram {

class DiagramGroup;
class DiagramView;

/// Changes and groups the selection of a view, for the length of one call. `DiagramView` documents the operations.
/// The selection itself is no more than the objects whose `selected` flag is on.
class ObjectSelector final {
public:
    /// Keeps the view alive, whatever its listeners do.
    explicit ObjectSelector(DiagramView& view);

    void selectObject(DiagramObject* object, bool select, const runtime::MouseEvent* press);
    /// Runs `select`, which picks any number of objects, and reports it if that changed the selection.
    void selectMany(const std::function<void()>& select);
    void deselectAll();

    std::shared_ptr<DiagramGroup> groupSelectedObjects(bool persist);
    void ungroupSelectedObjects();

private:
    void reportChange();
    /// Moves a group from the UI layer into the lane under it. False when there is none.
    bool settle(const std::shared_ptr<DiagramGroup>& group);

    DiagramView& m_view;
    std::shared_ptr<const void> m_pinnedView;
};

} // namespace dravlo::diagram
