/*
 * Runs the stages of the layered layout on a working copy of the graph and writes only the
 * finished centres, angles and paths back. Every stage works on the same SGraph and builds on what
 * the stages before it left there, so their order is fixed. Options come in through setters or
 * through a parameter list, and the distances are cut to a whole number in range before the stages
 * use them.
 */
#include "layouts/algorithms/sugiyama/SugiyamaLayout.h"

#include "layouts/algorithms/sugiyama/CycleRemover.h"
#include "layouts/algorithms/sugiyama/Drawer.h"
#include "layouts/algorithms/sugiyama/Layerer.h"
#include "layouts/algorithms/sugiyama/Orderer.h"
#include "layouts/algorithms/sugiyama/Positioner.h"
#include "layouts/model/Graph.h"

#include <algorithm>
#include <cmath>

namespace dravlo::diagram::layouts {

namespace {

constexpr double MAX_DISTANCE = 250;

/// Whole, and within the range that the parameters offer. Beyond it, the conversion to an int would wrap around and
/// turn a huge distance into a negative one, which puts the layers upside down.
int distanceWithin(double distance)
{
    // The NaN test has to come first, because a NaN would pass through the clamp and has no int to
    // become. Otherwise 72.9 gives 72, -3 gives 0 and 400 gives 250.
    return std::isnan(distance) ? 0 : static_cast<int>(std::clamp(std::trunc(distance), 0.0, MAX_DISTANCE));
}

Box boxOf(const SGraph& layered)
{
    Box box;
    for (const SNode& node : layered.nodes)
        box.include(node.box());
    return box;
}

void moveBy(SGraph& layered, Point shift)
{
    for (SNode& node : layered.nodes)
        node.center += shift;
}

} // namespace

SugiyamaLayout::SugiyamaLayout(Graph& graph, Options options)
    : Layout(graph, std::move(options), LayoutType::SUGIYAMA_LAYOUT)
{
}

void SugiyamaLayout::setCurvedEdges(int curved)
{
    // A value other than 0 or 1 is replaced by the present one, so the setting keeps what it had.
    change(m_settings.curvedEdges, curved == 0 || curved == 1 ? curved : curvedEdges());
}

ParameterList SugiyamaLayout::params() const
{
    // readParams() picks these entries out by position, 0 to 5, so a change of order here needs
    // the same change there.
    return withPacking({
        Parameter::number("Distance between levels", verticalDistance(), 0, MAX_DISTANCE),
        Parameter::number("Distance between nodes", horizontalDistance(), 0, MAX_DISTANCE),
        orientationParameter(orientation()),
        Parameter::choice("Edge type", curvedEdges(), {"Polyline Edges", "Curve Edges"}),
        Parameter::choice("Draw edges from", edgesFromCenter(), {"Node Center", "Node Side"}),
        edgeDrawingParameter(edgeDrawing()),
    });
}

void SugiyamaLayout::readParams(const ParameterList& params)
{
    requireWithin(params[3].toInt(), -1, 2, "Invalid Curve Edge");
    const EdgeType drawing = checkedEdgeDrawing(params[5].toCode<EdgeType>());
    readPacking(params);
    // All entries are converted before change() is entered, so an exception from one of the
    // conversions leaves m_settings as it was.
    change(m_settings, {distanceWithin(params[0].value), distanceWithin(params[1].value),
                        params[2].toCode<Orientation>(), params[3].toInt(), params[4].toInt(), drawing});
}

void SugiyamaLayout::performComputation()
{
    if (graph().numberOfNodes() < 2) {
        applyPlacementOptions();
        return;
    }

    const LevelAxes axes(orientation());
    SGraph layered(graph());
    // Ranks that rise along every edge exist only once the cycles are broken. Cutting long edges
    // needs those ranks, and the ordering needs every edge to join adjacent layers, which the
    // cutting brings about.
    removeCycles(layered);
    Layerer(layered).assignLayers();
    layered.replaceLongEdges();
    Orderer(layered).reduceCrossings();
    if (environment().trace)
        environment().trace(layered.toString());
    // The setters keep what they are given, whatever it is.
    const int nodeDistance = distanceWithin(horizontalDistance());
    const int levelDistance = distanceWithin(verticalDistance());
    Positioner(layered, axes).assignCoordinates(nodeDistance, levelDistance);
    // Shifts the layered nodes before their centres are copied out and the edges routed, so that
    // nodes and bends move together.
    placeDrawing(layered);

    for (const SNode& node : layered.nodes) {
        if (!node.isDummy()) {
            node.originalNode->setCenter(node.center);
            node.originalNode->setAngle(axes.nodeAngle());
        }
    }
    // Loops are not in the layered graph and keep this form.
    updateStraightEdges();
    Drawer(layered, axes,
           {.edgesFromCenter = edgesFromCenter(),
            .curveEdges = curvedEdges(),
            .verticalSpacing = static_cast<double>(levelDistance),
            .horizontalSpacing = static_cast<double>(nodeDistance),
            .edgeDrawing = edgeDrawing()})
        .generateEdges();
}

void SugiyamaLayout::placeDrawing(SGraph& layered) const
{
    // The box is measured again for the second shift, since the first has moved it. Where both
    // apply, staying clear of the origin wins over exact centring.
    if (!disableCenterAfterLayout())
        moveBy(layered, centerOr(centerPosition()) - boxOf(layered).center());
    if (noNegativeCoordinates())
        moveBy(layered, shiftClearOfOrigin(boxOf(layered)));
}

} // namespace dravlo::diagram::layouts
