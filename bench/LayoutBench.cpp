#include "Children.h"
#include "Ratio.h"

#include "layouts/algorithms/forcedirected/AnimatedForceDirectedLayout.h"
#include "layouts/model/Graph.h"
#include "layouts/utils/Constants.h"
#include "layouts/utils/StepQueue.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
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

/// The processor time for one tree. It is taken in a process of its own, started afresh: in this one, small trees would
/// reuse the memory of earlier runs while large ones paid for fresh pages, and a forked child pays for every page of
/// its parent that it writes to.
double secondsPerTree(LayoutType type, int size)
{
    int channel[2];
    double seconds = std::numeric_limits<double>::quiet_NaN();
    if (pipe(channel) != 0)
        return seconds;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    const std::string typeText = std::to_string(static_cast<int>(type));
    const std::string sizeText = std::to_string(size);
    std::array<char*, 5> arguments{const_cast<char*>("benchmarks"), const_cast<char*>(bench::layOutTreeArgument),
                                   const_cast<char*>(typeText.c_str()), const_cast<char*>(sizeText.c_str()), nullptr};
    pid_t child = 0;
    const bool started = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    if (started) {
        std::string answer;
        char buffer[64];
        for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(count));
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            seconds = std::strtod(answer.c_str(), nullptr);
    }
    close(channel[0]);
    return seconds;
}

// Each pass weighs one large tree against as many small ones as have its number of nodes, half before it and half
// after, so that both sides meet the same disturbances. Best times would not do: a short run finds a quiet moment far
// more often than a long one.
// A layout that grows as the tree itself names a bound on the plain ratio as well.
void Layout_GrowthOnTrees(benchmark::State& state, LayoutType type, const char* linearBound = nullptr)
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
    // A method that takes n log n grows by more than the factor itself: 13.7 times from 500 nodes to 5,000.
    state.counters["large_ms"] = 1e3 * bench::median(largeTimes);
    state.counters["large/small"] = bench::median(ratios);
    state.counters["growth/(n_log_n)(max_1.25)"] = bench::median(ratios) / bench::nLogNGrowth(size, factor * size);
    if (linearBound)
        state.counters[linearBound] = bench::median(ratios);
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
// Each move weighs a bounded number of nodes and cells, so GEM grows as the tree.
BENCHMARK_CAPTURE(Layout_GrowthOnTrees, gem, LayoutType::STATIC_GEM_LAYOUT, "10000/1000(max_15)")
    ->Arg(1000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The orthogonal layout on the same random trees, from 1,000 to 10,000 nodes. Their nodes of more than four edges are
// drawn as boxes, and every stage, the flows of the shape and of the compaction included, must grow about as the tree.
BENCHMARK_CAPTURE(Layout_GrowthOnTrees, orthogonal, LayoutType::ORTHOGONAL_LAYOUT)
    ->Arg(1000)
    ->Iterations(15)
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
    // The charges are summed through a tree of cells, which takes n log n.
    state.counters["large_ms"] = 1e3 * bench::median(largeTimes);
    state.counters["large/small"] = bench::median(ratios);
    state.counters["growth/(n_log_n)(max_1.25)"] = bench::median(ratios) / bench::nLogNGrowth(size, factor * size);
}
BENCHMARK(Layout_AnimatedStepGrowth)->Arg(1000)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

int bench::layOutTreeInThisProcess(char** arguments)
{
    const auto type = static_cast<LayoutType>(std::atoi(arguments[0]));
    const int size = std::atoi(arguments[1]);
    layOutTree(type, 2); // Brings the code into memory.
    std::shared_ptr<Graph> graph;
    const double seconds = bench::cpuSeconds([&] { graph = layOutTree(type, size); });
    std::cout.precision(17);
    std::cout << seconds << std::endl;
    return 0;
}

namespace {

/// A hub linked to every node of a chain. Each of its links runs down to its node, so the layered graph holds about
/// half the square of the chain's length in dummy nodes, and the exchanges of the coordinate assignment used to grow
/// with that square too.
double secondsForFan(int chainLength)
{
    auto graph = Graph::create();
    const auto hub = Node::create(graph.get(), "hub", 0, 0, 40, 40);
    std::shared_ptr<Node> previous;
    for (int index = 0; index < chainLength; ++index) {
        const auto node = Node::create(graph.get(), std::to_string(index), 0, 0, 40, 40);
        Edge::create(*graph, "h" + std::to_string(index), *hub, *node);
        if (previous)
            Edge::create(*graph, "c" + std::to_string(index), *previous, *node);
        previous = node;
    }
    return bench::bestCpuSeconds(
        [&] { Constants::getLayoutByIndex(LayoutType::SUGIYAMA_LAYOUT, *graph, Point{})->run(); }, 3);
}

// Chains of 45 and 141 nodes make layered graphs of about 1,000 and 10,000 nodes.
void Layout_LayeredFan(benchmark::State& state)
{
    for ([[maybe_unused]] const auto pass : state) {
        const double small = secondsForFan(45);
        const double large = secondsForFan(141);
        state.counters["10000_layered_nodes_ms"] = 1e3 * large;
        state.counters["10000/1000(max_13)"] = large / small;
    }
}
BENCHMARK(Layout_LayeredFan)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
