#include "Ratio.h"

#include "layouts/model/Graph.h"
#include "layouts/utils/Constants.h"

#include <benchmark/benchmark.h>

namespace {

using namespace dravlo::diagram::layouts;

/// Builds a random tree, splits it into its one connected set and lays it out.
void layOutTree(LayoutType type, int size)
{
    const auto random = seededRandom(1);
    const auto graph = Graph::create();
    for (int index = 0; index < size; ++index) {
        const auto node = Node::create(graph.get(), std::to_string(index), 0, 0, 40, 20);
        if (index > 0)
            Edge::create(*graph, node->uid(), *graph->nodes()[static_cast<int>(random() * index)], *node);
    }
    benchmark::DoNotOptimize(graph->connectedSets().size());
    Constants::getLayoutByIndex(type, *graph, Point{})->run();
}

void Layout_GrowthOnTrees(benchmark::State& state, LayoutType type)
{
    constexpr int factor = 10;
    const int small = static_cast<int>(state.range(0));
    for ([[maybe_unused]] const auto pass : state) {
        const double tenSmall = bench::bestCpuSeconds(
            [&] {
                for (int i = 0; i < factor; ++i)
                    layOutTree(type, small);
            },
            15);
        const double oneLarge = bench::bestCpuSeconds([&] { layOutTree(type, factor * small); }, 15);
        state.counters["large_ms"] = 1e3 * oneLarge;
        state.counters["large/small(max_13)"] = factor * oneLarge / tenSmall;
    }
}
BENCHMARK_CAPTURE(Layout_GrowthOnTrees, hierarchical, LayoutType::HIERARCHICAL_LAYOUT)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Layout_GrowthOnTrees, radial, LayoutType::RADIAL_LAYOUT)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
