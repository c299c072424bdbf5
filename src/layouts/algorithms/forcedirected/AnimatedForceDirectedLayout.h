#pragma once

#include "layouts/algorithms/IProgressiveLayout.h"
#include "layouts/algorithms/forcedirected/StaticForceDirectedLayout.h"

namespace dravlo::diagram::layouts {

/// The spring layout as an animation: one batch for each tick of the environment's timer, shown through the proxy.
/// The result is not centred. It must be held by a shared_ptr.
///
/// The layout of a whole graph does not step itself. It gives each connected set one layout of its own, and hands
/// parameters, stop requests and drags on to those; after each of their steps it packs the sets, unless a node is
/// held. They end when this layout goes, and when the graph changes or goes.
class AnimatedForceDirectedLayout final : public StaticForceDirectedLayout,
                                          public IProgressiveLayout,
                                          public std::enable_shared_from_this<AnimatedForceDirectedLayout> {
public:
    /// The proxy may be null when nothing shows the steps.
    AnimatedForceDirectedLayout(Graph& graph, IGraphProxy* proxy, Options options = {});
    ~AnimatedForceDirectedLayout() override;

    bool run() override;
    ParameterList params() const override;
    IProgressiveLayout* asProgressive() override { return this; }

    bool stopComputation() const override { return m_stopComputation; }
    void setStopComputation(bool stop) override;
    bool testStability() const override { return isSettled(); }
    void reInitialize() override { resetCooling(); }

    void startDrag(const std::vector<Node*>& nodes) override;
    void doDrag() override;
    void finishDrag() override;
    bool isDragging() const override { return m_isDragging; }
    std::vector<Node*> dragNodes() const override;
    bool isDragNode(const Node* node) const override;
    bool lockNodeAfterDrag() const override { return m_lockNodeAfterDrag; }
    void setLockNodeAfterDrag(bool lock) override { m_lockNodeAfterDrag = lock; }

    bool hasTimer() const override { return m_timer != nullptr; }
    bool isRunning() const override;
    IGraphProxy* proxy() const override { return m_proxy; }
    void setProxy(IGraphProxy* proxy) override;

    /// A step follows the one before after timerCount() delays of timerDelay() milliseconds.
    int timerDelay() const { return m_timerDelay; }
    void setTimerDelay(int milliseconds) { m_timerDelay = milliseconds; }
    int timerCount() const { return m_timerCount; }
    void setTimerCount(int count) { m_timerCount = count; }

private:
    using Pointer = std::shared_ptr<AnimatedForceDirectedLayout>;

    void readParams(const ParameterList& params) override;
    void performComputation() override;
    bool isFixed(const Node& node) const override { return isDragNode(&node); }
    void nodesMoved() override;

    /// Without stepNow, a set that is stepping already is only woken up.
    void runSets(Graph& original, bool stepNow);
    /// Packs the sets after a step of one of them, and shows those that moved.
    void keepSetsApart(const AnimatedForceDirectedLayout& stepping) const;
    Pointer layoutOf(Graph& set);
    std::vector<Pointer> setLayouts() const;
    void showStep();
    void restartTimer();
    void settle();

    IGraphProxy* m_proxy;
    Environment::Timer m_timer;
    int m_timerDelay = 5;
    int m_timerCount = 1;
    std::vector<std::shared_ptr<Node>> m_dragNodes;
    /// Each is held by its set, so that it goes when the set does.
    std::vector<std::weak_ptr<AnimatedForceDirectedLayout>> m_setLayouts;
    /// On a set's layout: the one that made it.
    const AnimatedForceDirectedLayout* m_owner = nullptr;
    /// On the layout of a whole graph: whether it has more than one set.
    bool m_severalSets = false;
    bool m_isDragging = false;
    bool m_lockNodeAfterDrag = false;
    bool m_stopComputation = false;
};

} // namespace dravlo::diagram::layouts
