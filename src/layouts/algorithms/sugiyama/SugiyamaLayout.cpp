#include "layouts/algorithms/sugiyama/SugiyamaLayout.h"

#include "layouts/algorithms/sugiyama/CycleRemover.h"
#include "layouts/algorithms/sugiyama/Drawer.h"
#include "layouts/algorithms/sugiyama/Layerer.h"
#include "layouts/algorithms/sugiyama/Orderer.h"
#include "layouts/algorithms/sugiyama/Positioner.h"
#include "layouts/model/Graph.h"

namespace dravlo::diagram::layouts {

namespace {

constexpr double MAX_DISTANCE = 250;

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
    change(m_settings.curvedEdges, curved == 0 || curved == 1 ? curved : curvedEdges());
}

ParameterList SugiyamaLayout::params() const
{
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
    change(m_settings, {params[0].toInt(), params[1].toInt(), params[2].toCode<Orientation>(), params[3].toInt(),
                        params[4].toInt(), drawing});
}

void SugiyamaLayout::performComputation()
{
    if (graph().numberOfNodes() < 2) {
        applyPlacementOptions();
        return;
    }

    const LevelAxes axes(orientation());
    SGraph layered(graph());
    removeCycles(layered);
    Layerer(layered).assignLayers();
    layered.replaceLongEdges();
    Orderer(layered).reduceCrossings();
    if (environment().trace)
        environment().trace(layered.toString());
    Positioner(layered, axes).assignCoordinates(horizontalDistance(), verticalDistance());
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
            .verticalSpacing = static_cast<double>(verticalDistance()),
            .horizontalSpacing = static_cast<double>(horizontalDistance()),
            .edgeDrawing = edgeDrawing()})
        .generateEdges();
}

void SugiyamaLayout::placeDrawing(SGraph& layered) const
{
    if (!disableCenterAfterLayout())
        moveBy(layered, centerOr(centerPosition()) - boxOf(layered).center());
    if (noNegativeCoordinates())
        moveBy(layered, shiftClearOfOrigin(boxOf(layered)));
}

} // namespace dravlo::diagram::layouts
