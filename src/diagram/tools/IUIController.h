#pragma once

namespace dravlo::diagram {

class DiagramView;

/// The tool or action that drives a gesture's UI and hears when the user has finished it.
class IUIController {
public:
    virtual ~IUIController() = default;

    virtual void abort() = 0;
    virtual DiagramView* view() const = 0;
    virtual void uiCompleted() = 0;
};

} // namespace dravlo::diagram
