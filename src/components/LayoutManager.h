#pragma once

#include "runtime/Clock.h"

#include <array>

namespace components {

class UIComponent;

/// Gathers the components that are out of date and validates them all in the next frame. Only `UIComponent` talks to
/// it. It asks for no frame while nothing is waiting.
class LayoutManager final : public runtime::Trackable {
public:
    enum Phase { Properties, Size, DisplayList, PhaseCount };

    static LayoutManager& instance();

    void invalidate(Phase phase, UIComponent& component);
    void awaitCreationComplete(UIComponent& component);
    void callLater(UIComponent& owner, std::function<void()> call);

    /// Validates `root` and what lies beneath it; everything when `root` is null.
    void validate(const UIComponent* root);

private:
    /// Components by their depth in the tree, as it was when they were queued.
    using Queue = std::vector<std::vector<runtime::Weak<UIComponent>>>;

    struct DeferredCall {
        runtime::Weak<UIComponent> owner;
        std::function<void()> call;
    };

    void requestFrame();
    void runFrame();
    /// Answers whether there was anything to do.
    bool runPhase(Phase phase, const UIComponent* root);
    bool runLevel(Phase phase, std::size_t depth, const UIComponent* root);
    void announceCreations();

    std::array<Queue, PhaseCount> m_queues;
    Queue m_created;
    std::vector<DeferredCall> m_deferred;
    /// The clock that owes a frame.
    runtime::Weak<runtime::Clock> m_askedClock;
};

} // namespace components
