#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

namespace bench {

/// The bound that a counter's name states, as in "large/small(max_13)"; none for a counter without one.
std::optional<double> statedBound(const std::string& counterName);

/// Prints the runs as the console does, and keeps each counter that exceeds the bound in its name, each error, and
/// each run none of whose counters states a bound.
class BoundsReporter final : public benchmark::ConsoleReporter {
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override;

    /// "benchmark: counter = value, bound b", one a line.
    const std::vector<std::string>& exceeded() const { return m_exceeded; }

private:
    std::vector<std::string> m_exceeded;
};

} // namespace bench
