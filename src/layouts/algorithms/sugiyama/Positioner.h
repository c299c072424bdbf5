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
    /// An optional second step that trades edge length for symmetry. Going down, it centres each node that has several
    /// parents under them; going up, each parent over its children. A node pushes the rest of its layer ahead of it, so
    /// the gaps never shrink. The layout itself keeps the shortest edges and does not take this step.
    void refineCoordinates();

private:
    std::vector<double> layerCoordinates(int levelDistance) const;
    /// Its first nodes stand for the layered nodes, in their order.
    SGraph buildAuxiliaryGraph(int nodeDistance) const;
    /// Ranks the auxiliary graph by a quick placement, which on a graph whose long edges fan out from a hub is close to
    /// the optimum that the exchanges from the leftmost packing approach only after tens of thousands of them.
    void startFromAlignedPlacement(SGraph& auxiliary) const;
    /// What the ranking of the auxiliary graph minimises: the distances across between the ends of the edges.
    static Rank costOf(const SGraph& auxiliary);
    /// The other ends of the edges, each once and without dummies.
    std::vector<int> relatives(const std::vector<int>& edges, int SEdge::*end) const;
    void centerOn(const std::vector<int>& relatives, const std::vector<int>& layer, std::size_t position);

    SGraph& m_graph;
    LevelAxes m_axes;
};

} // namespace dravlo::diagram::layouts
