#pragma once

namespace dravlo::diagram::layouts {

struct SGraph;

/// Makes the graph acyclic by reversing every edge that closes a cycle in a depth-first search.
void removeCycles(SGraph& graph);

} // namespace dravlo::diagram::layouts
