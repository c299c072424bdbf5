#pragma once

#include <vector>

namespace dravlo::diagram::layouts {

struct SGraph;

/// The start of the ranking: gives the nodes of an acyclic graph ranks at which every edge is long enough, and answers
/// a spanning tree of edges that have no slack. Throws a LayoutError when the graph is not connected.
std::vector<int> buildFeasibleTree(SGraph& graph);

} // namespace dravlo::diagram::layouts
