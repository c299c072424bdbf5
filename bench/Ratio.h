#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>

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

} // namespace bench
