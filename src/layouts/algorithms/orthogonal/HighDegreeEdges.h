#pragma once

namespace dravlo::diagram::layouts {

class Graph;

/// Mends the edges at nodes of more than four edges, which leave from the points of a ring: squares off each first
/// segment, and spreads the edges that share a side of the node so that they run in parallel.
void correctHighDegreeEdges(const Graph& graph);

} // namespace dravlo::diagram::layouts
