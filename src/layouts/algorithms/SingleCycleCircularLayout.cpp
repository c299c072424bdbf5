/*
 * Spreads the nodes at equal angles over a circle or arc and widens the radius until the boxes
 * clear one another. New parameters are gathered into one settings value and checked before they
 * replace the current ones. A run first settles the radius, starting from the minimum and only
 * then setting positions, since all nodes share it. Edges are drawn last, from the final
 * positions.
 */
#include "layouts/algorithms/SingleCycleCircularLayout.h"

#include "layouts/model/Graph.h"

#include <algorithm>

namespace dravlo::diagram::layouts {

SingleCycleCircularLayout::SingleCycleCircularLayout(Graph& graph, Options options)
    : Layout(graph, std::move(options), LayoutType::CIRCULAR_LAYOUT)
{
}

void SingleCycleCircularLayout::Settings::check() const
{
    checkMinimalRadius(minimalRadius);
    checkNodesSpacing(nodesSpacing);
    checkSector(angularSector);
    checkedOverlapMethod(method);
}

ParameterList SingleCycleCircularLayout::params() const
{
    return withPacking({
        Parameter::number("Minimum circle radius", minimalRadius(), MIN_MINIMAL_RADIUS, MAX_MINIMAL_RADIUS),
        Parameter::number("Minimal nodes spacing", nodesSpacing(), MIN_NODES_SPACING, MAX_NODES_SPACING),
        Parameter::number("Wedge Angle", angularSector(), MIN_ANGLE_BOUND, MAX_ANGLE_BOUND),
        Parameter::choice("Overlap avoidness method", static_cast<double>(m_settings.method),
                          {"approximative", "deterministic"}),
    });
}

void SingleCycleCircularLayout::readParams(const ParameterList& params)
{
    // The indexes follow the order in which params() lists the values, so the two must change
    // together.
    const Settings settings{params[0].value, params[1].value, params[2].value, params[3].toCode<OverlapMethod>()};
    // A value out of bounds throws here, before any setting has been stored.
    settings.check();
    readPacking(params);
    change(m_settings, settings);
}

void SingleCycleCircularLayout::performComputation()
{
    // A lone node on an arc would leave no gaps to divide the sector by.
    if (graph().numberOfNodes() < 2) {
        applyPlacementOptions();
        return;
    }
    placeNodes();
    applyPlacementOptions();
    updateStraightEdges();
}

void SingleCycleCircularLayout::placeNodes()
{
    const auto& nodes = graph().nodes();
    const int count = graph().numberOfNodes();
    // On a full circle the last node must not land on the first.
    const int gaps = angularSector() == MAX_ANGLE_BOUND ? count : count - 1;
    // Four nodes on 360 degrees have 4 gaps of 90; on 180 degrees they have 3 gaps of 60 and stand
    // at 0, 60, 120 and 180.
    const double step = Geometry::degToRad(angularSector() / gaps);

    double radius = minimalRadius();
    for (int i = 0; i < count; ++i) {
        // The last node is paired with the first, at angle 0, on an arc as well as on a full
        // circle.
        const int next = (i + 1) % count;
        radius = std::max(radius, Graph::getBestRadius(*nodes[i], *nodes[next], i * step, next * step,
                                                       m_settings.method, nodesSpacing()));
    }
    // The pair rule measures a box by a circle, which a box at an angle may overreach; and on a small circle a box
    // may reach past its neighbour to the next.
    std::vector<double> angles;
    std::vector<Point> sizes;
    for (int i = 0; i < count; ++i) {
        angles.push_back(i * step);
        sizes.push_back(nodes[i]->size());
    }
    radius = clearRingRadius(angles, sizes, nodesSpacing(), radius);

    const Point center = centerOr(centerPosition());
    for (int i = 0; i < count; ++i) {
        nodes[i]->setAngle(Geometry::radToDeg(i * step));
        nodes[i]->setCenter(center + Geometry::polar(radius, i * step));
    }
}

} // namespace dravlo::diagram::layouts
