#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace dravlo::diagram::layouts {

/// What the layouts take from the outside world. A layout hands it on to the layouts of its connected sets.
struct Environment {
    /// Stands for a pending call. Dropping it cancels the call; it may be dropped from inside that call.
    using Timer = std::shared_ptr<void>;

    using Trace = std::function<void(const std::string&)>;

    /// Arranges one call after a delay. Only the animated layout needs it.
    std::function<Timer(int milliseconds, std::function<void()> call)> startTimer;
    /// Uniform numbers in [0, 1). Without it, every run draws from a fresh seed.
    std::function<double()> random;
    /// Takes diagnostic lines. Without it, none are composed.
    Trace trace;
};

/// Uniform numbers in [0, 1), the same on every platform for one seed. Copies draw from one sequence.
std::function<double()> seededRandom(std::uint64_t seed);

} // namespace dravlo::diagram::layouts
