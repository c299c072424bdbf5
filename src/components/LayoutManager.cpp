/*
 * Collects out-of-date components in one queue per phase, sorted by tree depth, and works them off
 * in a frame callback requested from the current clock. A frame validates, announces finished
 * creations, runs the deferred calls and then validates again. Validation repeats the three phases
 * until a round finds nothing to do or the round limit is reached, and work still left after that
 * gets another frame.
 */
#include "components/LayoutManager.h"

#include "components/UIComponent.h"
#include "runtime/Trace.h"

#include <algorithm>
#include <utility>

namespace components {

namespace {

/// Components that keep invalidating each other are left to the next frame after this many rounds.
constexpr int maxRounds = 16;

// Files the component under its number of ancestors: the root is in level 0, its grandchildren are
// in level 2.
template <class Queue>
void enqueue(Queue& queue, UIComponent& component)
{
    std::size_t depth = 0;
    for (const auto* node = component.parent(); node; node = node->parent())
        ++depth;
    if (queue.size() <= depth)
        queue.resize(depth + 1);
    queue[depth].emplace_back(&component);
}

} // namespace

LayoutManager& LayoutManager::instance()
{
    static LayoutManager manager;
    return manager;
}

void LayoutManager::invalidate(Phase phase, UIComponent& component)
{
    enqueue(m_queues[phase], component);
    requestFrame();
}

void LayoutManager::awaitCreationComplete(UIComponent& component)
{
    enqueue(m_created, component);
    requestFrame();
}

void LayoutManager::callLater(UIComponent& owner, std::function<void()> call)
{
    m_deferred.push_back({&owner, std::move(call)});
    requestFrame();
}

void LayoutManager::requestFrame()
{
    runtime::Clock& clock = runtime::Clock::current();
    // One outstanding request per clock is enough. If another clock has become current, that one
    // is asked too.
    if (m_askedClock == &clock)
        return;
    m_askedClock = &clock;
    clock.requestFrame(this, [this] { runFrame(); });
}

void LayoutManager::runFrame()
{
    validate(nullptr);
    announceCreations();
    // The list is taken out first, so calls added while these run land in the emptied member and
    // wait for the next frame.
    for (const DeferredCall& deferred : std::exchange(m_deferred, {})) {
        if (const UIComponent* owner = deferred.owner) {
            const auto pinned = owner->pin();
            runtime::guarded("callLater", deferred.call);
        }
    }
    // What the listeners and calls have changed belongs in this frame's picture too.
    validate(nullptr);

    // Up to here the clock counts as asked, so invalidations made during the frame request
    // nothing. The test below finds whatever they left and asks once for all of it.
    m_askedClock = nullptr;
    const auto holdsWork = [](const Queue& queue) {
        return std::any_of(queue.begin(), queue.end(), [](const auto& level) { return !level.empty(); });
    };
    if (!m_deferred.empty() || holdsWork(m_created) || std::any_of(m_queues.begin(), m_queues.end(), holdsWork))
        requestFrame();
}

void LayoutManager::validate(const UIComponent* root)
{
    for (int round = 0; round < maxRounds; ++round) {
        bool worked = false;
        for (const Phase phase : {Properties, Size, DisplayList})
            worked |= runPhase(phase, root);
        if (!worked)
            return;
    }
}

bool LayoutManager::runPhase(Phase phase, const UIComponent* root)
{
    bool worked = false;
    // Sizes go from the deepest level up, because a parent measures from its children's results.
    // The other phases read the queue's size anew at each step, so a parent at depth 2 that
    // resizes a child at depth 3 has it redrawn in the same pass, even if that level was only just
    // added.
    if (phase == Size) {
        for (std::size_t depth = m_queues[phase].size(); depth-- > 0;)
            worked |= runLevel(phase, depth, root);
    } else {
        for (std::size_t depth = 0; depth < m_queues[phase].size(); ++depth)
            worked |= runLevel(phase, depth, root);
    }
    return worked;
}

bool LayoutManager::runLevel(Phase phase, std::size_t depth, const UIComponent* root)
{
    static constexpr std::array steps{&UIComponent::validateProperties, &UIComponent::validateSize,
                                      &UIComponent::validateDisplayList};
    bool worked = false;
    // A step may invalidate components and so grow the queue. Emptying the level first keeps this
    // loop off the live list, and what is queued again here waits for another round.
    for (auto& queued : std::exchange(m_queues[phase][depth], {})) {
        UIComponent* component = queued;
        if (!component)
            continue;
        // Components outside `root` go back to their level for the coming frame. They do not count
        // as work, or `validate` would use up its rounds on them.
        if (root && !root->contains(component)) {
            m_queues[phase][depth].push_back(std::move(queued));
            continue;
        }
        const auto pinned = component->pin();
        (component->*steps[phase])();
        worked = true;
    }
    return worked;
}

void LayoutManager::announceCreations()
{
    const Queue created = std::exchange(m_created, {});
    // Deepest level first, which puts children before their parents. Components created by the
    // listeners wait in the emptied `m_created` for the next frame.
    for (auto level = created.rbegin(); level != created.rend(); ++level) {
        for (const auto& queued : *level) {
            if (UIComponent* component = queued) {
                runtime::guarded("creationComplete",
                                 [&] { component->dispatchEvent(runtime::Event(UIComponent::CREATION_COMPLETE)); });
            }
        }
    }
}

} // namespace components
