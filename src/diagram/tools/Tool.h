#pragma once

#include "diagram/tools/IDiagramTool.h"
#include "diagram/tools/IUIController.h"
#include "runtime/Trackable.h"

class QCursor;

namespace dravlo::diagram {

/// What the diagram's own tools share: they are switched on and off once however often they are told, and what they
/// listen to on the view ends when they are switched off.
class Tool : public runtime::Trackable, public IDiagramTool, public IUIController {
public:
    bool activated() const final { return m_activated; }
    DiagramView* view() const final;
    void activate(DiagramView* view) final;
    void deactivate() final;
    void abort() override {}
    void uiCompleted() override {}

protected:
    virtual void started() = 0;
    virtual void stopped() {}

    /// Shows this cursor alone.
    void showCursor(const QCursor& cursor);
    void removeCursors();

private:
    runtime::Weak<DiagramView> m_view;
    bool m_activated = false;
};

} // namespace dravlo::diagram
