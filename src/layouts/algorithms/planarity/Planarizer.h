#pragma once

#include <optional>
#include <vector>

namespace dravlo::diagram::layouts {

struct Adjacency;
class OGraph;

namespace Planarizer {

/// Runs the planarity test and turns its rotations into the graph's half-edges and faces. Answers the half-edges, two
/// for each edge in the graph's order; none, with nothing changed, for a graph that is not planar or not simple.
/// No crossing is ever inserted.
std::optional<std::vector<Adjacency*>> planarize(OGraph& graph);

} // namespace Planarizer

} // namespace dravlo::diagram::layouts
