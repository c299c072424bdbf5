#pragma once

#include "layouts/Environment.h"

#include <deque>

namespace dravlo::diagram::layouts {

/// A timer source that never waits, for running an animated layout to its end at once. It must outlive the layouts
/// that are given its startTimer().
class StepQueue final {
public:
    decltype(Environment::startTimer) startTimer();

    /// The number of calls that have been neither made nor cancelled.
    std::size_t pending() const;
    /// Makes the calls pending now, oldest first, and answers whether there was any.
    bool runRound();

private:
    std::deque<std::weak_ptr<std::function<void()>>> m_calls;
};

} // namespace dravlo::diagram::layouts
