/*
 * Turns bounds written into counter names into a list of failures. For each counter, ReportRuns
 * asks statedBound for the limit and notes a breach, then hands the runs to the console unchanged.
 * The list grows from call to call, so it is complete only after the last report.
 */
#include "Bounds.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace bench {

std::optional<double> statedBound(const std::string& counterName)
{
    static const std::string opening = "(max_";
    const auto start = counterName.rfind(opening);
    // The search comes first: back() may not be called on an empty name.
    if (start == std::string::npos || counterName.back() != ')')
        return std::nullopt;
    const char* first = counterName.data() + start + opening.size();
    const char* last = counterName.data() + counterName.size() - 1;
    double bound = 0;
    const auto [end, error] = std::from_chars(first, last, bound);
    // The number must fill the brackets: (max_1.25) gives 1.25, while (max_2x) stops at the x and
    // states no bound.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return bound;
}

void BoundsReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        bool bounded = false;
        for (const auto& [name, counter] : run.counters) {
            const std::optional<double> bound = statedBound(name);
            bounded = bounded || bound.has_value();
            // A failed measurement (NaN) must not pass as one within its bound.
            if (bound && !(counter.value <= *bound)) {
                std::ostringstream line;
                line << run.benchmark_name() << ": " << name << " = " << counter.value << ", bound " << *bound;
                m_exceeded.push_back(line.str());
            }
        }
        if (run.error_occurred)
            m_exceeded.push_back(run.benchmark_name() + ": " + run.error_message);
        // A benchmark that states no bound could never fail, however much dearer its work became.
        else if (!bounded)
            m_exceeded.push_back(run.benchmark_name() + ": no figure states a bound");
    }
    ConsoleReporter::ReportRuns(runs);
}

} // namespace bench
