#pragma once

#include <vector>

namespace dravlo::diagram::layouts {

class IGraphProxy;
class Node;

/// A layout that goes on in timer steps after run() has returned, shows each step through a proxy, and lets the user
/// drag nodes meanwhile. Layout::asProgressive() finds it.
class IProgressiveLayout {
public:
    /// While set, the next step does nothing and arranges no further one.
    virtual bool stopComputation() const = 0;
    virtual void setStopComputation(bool stop) = 0;
    virtual bool testStability() const = 0;
    /// Warms the layout up again, so that the next run() steps even if it had settled.
    virtual void reInitialize() = 0;

    /// Holds the nodes where their owner puts them, and restarts.
    virtual void startDrag(const std::vector<Node*>& nodes) = 0;
    /// Restarts after the dragged nodes have moved.
    virtual void doDrag() = 0;
    /// Lets the nodes go, unless they are locked after a drag, and restarts.
    virtual void finishDrag() = 0;
    virtual bool isDragging() const = 0;
    virtual std::vector<Node*> dragNodes() const = 0;
    virtual bool isDragNode(const Node* node) const = 0;
    virtual bool lockNodeAfterDrag() const = 0;
    virtual void setLockNodeAfterDrag(bool lock) = 0;

    /// Whether this layout itself waits for a step. One that leaves the stepping to its sets' layouts never does.
    virtual bool hasTimer() const = 0;
    /// Whether a step is pending, here or in one of the sets' layouts.
    virtual bool isRunning() const = 0;

    /// The proxy must outlive the layout, or be taken away first.
    virtual IGraphProxy* proxy() const = 0;
    virtual void setProxy(IGraphProxy* proxy) = 0;

protected:
    ~IProgressiveLayout() = default;
};

} // namespace dravlo::diagram::layouts
