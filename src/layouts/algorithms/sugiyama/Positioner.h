#pragma once

#include "layouts/algorithms/sugiyama/graph/SGraph.h"
#include "layouts/utils/LevelAxes.h"

namespace dravlo::diagram::layouts {

/// Gives the nodes of an ordered layered graph their centres. Along the layers that follows from the layers' heights.
/// Across them it is a second ranking, of an auxiliary graph whose optimum pulls the ends of every edge together while
/// keeping the neighbours in a layer apart.
class Positioner final {
public:
    Positioner(SGraph& graph, LevelAxes axes) : m_graph(graph), m_axes(axes) {}

    void assignCoordinates(int nodeDistance, int levelDistance);

private:
    std::vector<double> layerCoordinates(int levelDistance) const;
    /// Its first nodes stand for the layered nodes, in their order.
    SGraph buildAuxiliaryGraph(int nodeDistance) const;

    SGraph& m_graph;
    LevelAxes m_axes;
};

} // namespace dravlo::diagram::layouts
