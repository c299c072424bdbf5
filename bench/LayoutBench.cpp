#include "Ratio.h"

#include "layouts/algorithms/forcedirected/AnimatedForceDirectedLayout.h"
#include "layouts/model/Graph.h"
#include "layouts/utils/Constants.h"
#include "layouts/utils/StepQueue.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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

BENCHMARK_CAPTURE(Layout_GrowthOnTrees, balloon, LayoutType::BALLOON_LAYOUT)
    ->Arg(2000)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Layout_GrowthOnTrees, gem, LayoutType::STATIC_GEM_LAYOUT)
    ->Arg(1000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

/// A random tree of nodes strewn over a square that gives each about as much room as it takes when laid out.
std::shared_ptr<Graph> strewnTree(int size)
{
    const auto random = seededRandom(2);
    const double side = 60 * std::sqrt(size);
    auto graph = Graph::create();
    for (int index = 0; index < size; ++index) {
        const auto node = Node::create(graph.get(), std::to_string(index), random() * side, random() * side, 40, 20);
        if (index > 0)
            Edge::create(*graph, node->uid(), *graph->nodes()[static_cast<int>(random() * index)], *node);
    }
    return graph;
}

/// One step of the animated layout, which has to fit into a frame.
class AnimatedSteps {
public:
    explicit AnimatedSteps(int size)
        : m_graph(strewnTree(size)),
          m_layout(std::make_shared<AnimatedForceDirectedLayout>(
              *m_graph, nullptr, Layout::Options{.environment = {.startTimer = m_steps.startTimer()}}))
    {
        m_layout->setMotionLimit(0); // Never rests.
        m_layout->run();
        for (int step = 0; step < 3; ++step)
            m_steps.runRound();
    }

    double secondsPerStep()
    {
        return bench::cpuSeconds([this] { m_steps.runRound(); });
    }

private:
    StepQueue m_steps;
    std::shared_ptr<Graph> m_graph;
    std::shared_ptr<AnimatedForceDirectedLayout> m_layout;
};

void Layout_AnimatedStepGrowth(benchmark::State& state)
{
    constexpr int factor = 10;
    const int size = static_cast<int>(state.range(0));
    AnimatedSteps small(size);
    AnimatedSteps large(factor * size);
    std::vector<double> largeTimes;
    std::vector<double> ratios;
    for ([[maybe_unused]] const auto pass : state) {
        double smallTime = 0;
        for (int run = 0; run < factor; ++run) {
            if (run == factor / 2)
                largeTimes.push_back(large.secondsPerStep());
            smallTime += small.secondsPerStep() / factor;
        }
        ratios.push_back(largeTimes.back() / smallTime);
    }
    state.counters["large_ms"] = 1e3 * median(largeTimes);
    state.counters["large/small(max_13)"] = median(ratios);
}
BENCHMARK(Layout_AnimatedStepGrowth)->Arg(1000)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
