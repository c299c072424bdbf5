#pragma once

#include "layouts/algorithms/sugiyama/graph/SGraph.h"
#include "layouts/utils/LevelAxes.h"

#include <optional>

namespace dravlo::diagram::layouts {

/// Gives the model edges of a positioned layered graph their paths and types. Short edges get two to four points;
/// long ones pass through their dummy nodes.
class Drawer final {
public:
    struct Style {
        /// 0 starts and ends edges at the nodes' centres, 1 at their sides.
        int edgesFromCenter = 0;
        /// 0 takes long edges through their dummies' centres; 1 curves them and takes them straight through each layer.
        int curveEdges = 0;
        double verticalSpacing = 0;
        double horizontalSpacing = 0;
        EdgeType edgeDrawing = EdgeType::STRAIGHT_LINE;
        /// Spreads the ends of a node's edges over its side.
        bool differentiateEdges = false;
    };

    Drawer(const SGraph& graph, LevelAxes axes, Style style);

    void generateEdges() const;

private:
    struct Layer {
        /// The greatest extent of its nodes along the layer axis.
        double band = 0;
        int first = NO_INDEX;
        int last = NO_INDEX;
    };

    /// An orthogonal edge on its way down through the layers: where it starts and ends, and at which coordinate across
    /// it passes each layer in between.
    struct Route {
        int edge;
        int firstRank;
        Point start;
        Point end;
        /// By layer from the first: the start's coordinate across, then those of its passages, then the end's.
        std::vector<double> across;
        /// 1 or -1 when it detours round that flank of the drawing.
        double flankSide = 0;
    };

    /// How a long edge keeps to one flank of the drawing.
    struct Flank {
        /// 1 at the greater coordinates across, -1 at the lesser.
        double side;
        double extreme;
        bool needsDetour;
    };

    void drawOrthogonally() const;
    Route routeOf(int index) const;
    /// Keeps apart the long runs of edges that detour round the same flank at the same coordinate.
    void spreadFlanks(std::vector<Route>& routes) const;
    /// Where the gap below a layer begins and where it ends, along the layer axis.
    std::pair<double, double> gapBelow(int rank) const;

    // These paths run from the layered source to the layered target.
    Path drawTightEdge(int index) const;
    Path drawLongEdge(const std::vector<int>& segments) const;
    Path withMidpoints(const Path& path) const;

    std::vector<int> segmentsOf(const SEdge& edge) const;
    std::optional<Flank> flankOf(const std::vector<int>& segments) const;
    double extentOf(const SNode& node) const;
    /// Where an edge leaves its source or reaches its target, relative to that node's centre.
    Point offsetAt(int edge, bool atSource) const;
    double anchorOffset(int edge, bool atSource) const;

    const SGraph& m_graph;
    LevelAxes m_axes;
    Style m_style;
    std::vector<Layer> m_layers;
};

} // namespace dravlo::diagram::layouts
