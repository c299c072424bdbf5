#pragma once

#include <QString>

namespace dravlo::diagram {

class DiagramView;

/// Decides what pointer input on a view means while no complex action runs. The view's ActionsManager owns its tools
/// and keeps one of them active.
class IDiagramTool {
public:
    virtual ~IDiagramTool() = default;

    virtual bool activated() const = 0;
    /// A tool that is already active ignores this.
    virtual void activate(DiagramView* view) = 0;
    /// The tool's fixed key in the manager.
    virtual QString id() const = 0;
    virtual void deactivate() = 0;
    /// Shows the tool's own cursor again. False when the tool has none to restore.
    virtual bool restoreCursor() { return false; }
};

} // namespace dravlo::diagram
