#include "Ratio.h"

#include "layouts/model/Graph.h"
#include "layouts/utils/Constants.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

using namespace dravlo::diagram::layouts;

/// Builds a random tree, splits it into its one connected set and lays it out.
std::shared_ptr<Graph> layOutTree(LayoutType type, int size)
{
    const auto random = seededRandom(1);
    auto graph = Graph::create();
    for (int index = 0; index < size; ++index) {
        const auto node = Node::create(graph.get(), std::to_string(index), 0, 0, 40, 20);
        if (index > 0)
            Edge::create(*graph, node->uid(), *graph->nodes()[static_cast<int>(random() * index)], *node);
    }
    benchmark::DoNotOptimize(graph->connectedSets().size());
    Constants::getLayoutByIndex(type, *graph, Point{})->run();
    return graph;
}

/// The processor time for one tree. It is taken in a child process: in this one, small trees would reuse the memory of
/// earlier runs while large ones paid for fresh pages every time.
double secondsPerTree(LayoutType type, int size)
{
    int channel[2];
    double seconds = std::numeric_limits<double>::quiet_NaN();
    if (pipe(channel) != 0)
        return seconds;

    const pid_t child = fork();
    if (child == 0) {
        layOutTree(type, 2); // Brings the code into the child's memory.
        std::shared_ptr<Graph> graph;
        seconds = bench::cpuSeconds([&] { graph = layOutTree(type, size); });
        _exit(write(channel[1], &seconds, sizeof seconds) != sizeof seconds);
    }
    close(channel[1]);
    if (child > 0 && read(channel[0], &seconds, sizeof seconds) >= 0)
        waitpid(child, nullptr, 0);
    close(channel[0]);
    return seconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each pass weighs one large tree against as many small ones as have its number of nodes, half before it and half
// after, so that both sides meet the same disturbances. Best times would not do: a short run finds a quiet moment far
// more often than a long one.
void Layout_GrowthOnTrees(benchmark::State& state, LayoutType type)
{
    constexpr int factor = 10;
    const int size = static_cast<int>(state.range(0));
    std::vector<double> largeTimes;
    std::vector<double> ratios;
    for ([[maybe_unused]] const auto pass : state) {
        double small = 0;
        for (int run = 0; run < factor; ++run) {
            if (run == factor / 2)
                largeTimes.push_back(secondsPerTree(type, factor * size));
            small += secondsPerTree(type, size) / factor;
        }
        ratios.push_back(largeTimes.back() / small);
    }
    state.counters["large_ms"] = 1e3 * median(largeTimes);
    state.counters["large/small(max_13)"] = median(ratios);
}
BENCHMARK_CAPTURE(Layout_GrowthOnTrees, hierarchical, LayoutType::HIERARCHICAL_LAYOUT)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Layout_GrowthOnTrees, radial, LayoutType::RADIAL_LAYOUT)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// The orthogonal layout on the same random trees, from 1,000 to 10,000 nodes. Their nodes of more than four edges are
// drawn as boxes, and every stage, the flows of the shape and of the compaction included, must grow about as the tree.
BENCHMARK_CAPTURE(Layout_GrowthOnTrees, orthogonal, LayoutType::ORTHOGONAL_LAYOUT)
    ->Arg(1000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
