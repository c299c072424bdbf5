#pragma once

namespace dravlo::diagram::layouts {

class OGraph;

namespace FlowCompaction {

/// Gives the nodes of a dissected and oriented graph grid coordinates, one axis at a time, so that every edge is at
/// least one unit long and their total length is least. The lengths are a flow in the dual of the compaction graph:
/// what enters a face on one side leaves it on the other. Answers false when no such flow is found.
bool constructiveHeuristics(OGraph& graph);

} // namespace FlowCompaction

} // namespace dravlo::diagram::layouts
