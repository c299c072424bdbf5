#pragma once

#include "layouts/algorithms/sugiyama/graph/SGraph.h"

#include <vector>

namespace dravlo::diagram::layouts {

/// A quick placement across the layers of an ordered layered graph, from which the exact one starts so that it has
/// little left to improve. It is made four times: each node joins the column of the median of its parents (or of its
/// children) unless that column would cross one made before it, and the columns are packed to the left (or to the
/// right) with the least gaps between neighbours. Each node then takes the mean of its two middle places, and a last
/// sweep puts back any gap that the mean narrowed.
///
/// `gaps[rank][i]` is the least distance between the centres of the nodes at positions i and i + 1 of that layer.
/// The answer holds one whole coordinate a node.
std::vector<Rank> alignedPlacement(const SGraph& graph, const std::vector<std::vector<Rank>>& gaps);

} // namespace dravlo::diagram::layouts
