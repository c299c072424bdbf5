#pragma once

#include "diagram/actions/Action.h"
#include "diagram/tools/IUIController.h"

class QCursor;

namespace runtime {
class Stage;
}

namespace dravlo::diagram {

/// A modal action that the pointer drives over several events, such as drawing a link. At most one runs in a view, and
/// the active tool rests meanwhile. The view sees "running", then one "stopped" when it is completed or aborted.
///
/// A subclass's execute() calls this one first, then sets its gesture up; when that fails it aborts and answers false.
class ComplexAction : public Action, public IUIController {
public:
    using Action::Action;
    ~ComplexAction() override;

    bool activated() const { return m_activated; }
    DiagramView* view() const override { return Action::view(); }

    /// False without a source, and while the action runs.
    bool execute(DiagramObject* source = nullptr, runtime::MouseEvent* event = nullptr,
                 const QStringList& args = {}) override;
    /// Sends "stopped" only on success; abort() sends the other.
    void terminate(bool success) override;
    void abort() override;
    void uiCompleted() override {}

    /// The pointer enters or leaves an object, while the action runs or a press there would start it.
    virtual void rollOver(DiagramObject* /*element*/, runtime::MouseEvent* /*event*/) {}
    virtual void rollOut(DiagramObject* /*element*/, runtime::MouseEvent* /*event*/) {}

    /// Shows a cursor in place of the one this action showed before.
    void changeCursor(const QCursor& cursor);
    void removeCursor();

private:
    runtime::Weak<runtime::Stage> m_cursorStage;
    int m_cursorId = 0;
    bool m_activated = false;
};

} // namespace dravlo::diagram
