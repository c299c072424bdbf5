#pragma once

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace bench {

/// The processor time of one call, in seconds. Unlike the wall clock it hardly minds a busy machine.
inline double cpuSeconds(const std::function<void()>& work)
{
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

/// The least processor time among several calls.
inline double bestCpuSeconds(const std::function<void()>& work, int runs = 5)
{
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run)
        best = std::min(best, cpuSeconds(work));
    return best;
}

/// The least processor time of each of two calls, made by turns, so that the machine's slower minutes fall on both
/// alike rather than on whichever happened to run in them.
inline std::pair<double, double> bestCpuSecondsByTurns(const std::function<void()>& first,
                                                       const std::function<void()>& second, int runs = 5)
{
    std::pair<double, double> best(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
    for (int run = 0; run < runs; ++run) {
        best.first = std::min(best.first, cpuSeconds(first));
        best.second = std::min(best.second, cpuSeconds(second));
    }
    return best;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// How much more n log n work the larger of two sizes takes: 13.8 times from 400 to 4,000.
inline double nLogNGrowth(int small, int large)
{
    return large * std::log(large) / (small * std::log(small));
}

} // namespace bench
