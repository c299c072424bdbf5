/*
 * Hands out timers that fire only when a round is run. The queue keeps weak references, so the
 * caller's Timer owns the call and dropping it cancels the call.
 */
#include "layouts/utils/StepQueue.h"

#include <algorithm>
#include <utility>

namespace dravlo::diagram::layouts {

decltype(Environment::startTimer) StepQueue::startTimer()
{
    return [this](int, std::function<void()> call) -> Environment::Timer {
        auto timer = std::make_shared<std::function<void()>>(std::move(call));
        m_calls.push_back(timer);
        return timer;
    };
}

std::size_t StepQueue::pending() const
{
    return std::count_if(m_calls.begin(), m_calls.end(), [](const auto& call) { return !call.expired(); });
}

bool StepQueue::runRound()
{
    bool called = false;
    // The exchange empties the queue first, so a call started during this round waits for the next
    // one.
    for (const auto& entry : std::exchange(m_calls, {})) {
        if (const auto call = entry.lock()) {
            (*call)();
            called = true;
        }
    }
    return called;
}

} // namespace dravlo::diagram::layouts
