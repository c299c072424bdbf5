#pragma once

#include <vector>

namespace dravlo::diagram::layouts {

struct SGraph;

/// The start of the ranking: gives the nodes of an acyclic graph ranks at which every edge is long enough, and answers
/// a spanning tree of edges that have no slack. Throws a LayoutError when the graph is not connected. Ranks that are
/// feasible already are only tightened; otherwise the ranking starts from the longest paths.
std::vector<int> buildFeasibleTree(SGraph& graph, bool ranksAreFeasible = false);

} // namespace dravlo::diagram::layouts
