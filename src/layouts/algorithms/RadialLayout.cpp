/*
 * Places a spanning tree on rings around its root, settling angles first and radii second.
 * placeNodes() copies the old centres and sizes by slot, calculatePolarAngles() divides the sector
 * from the root outwards, and calculateRingRadius() then works from the inner ring to the outer.
 * Only after that do the nodes move. Angles and radii stay in members because bendsOf() builds the
 * edge paths from them, so it depends on a finished placeNodes(). Sectors are in degrees, but
 * m_angles is in radians.
 */
#include "layouts/algorithms/RadialLayout.h"

#include "layouts/model/Graph.h"
#include "layouts/utils/SpanningTree.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace dravlo::diagram::layouts {

RadialLayout::RadialLayout(Graph& graph, Options options)
    : TreeLayout(graph, std::move(options), LayoutType::RADIAL_LAYOUT, RootSelection::MOST_WEIGHTED_ROOT_SELECTION)
{
}

void RadialLayout::Settings::check() const
{
    checkMinimalRadius(minimalRadius);
    checkNodesSpacing(nodesSpacing);
    // The start's upper bound is the end's lower bound, so a sector cannot end before it starts.
    // It can have no width, when both are 180.
    requireWithin(angle1, 0, MIN_ANGLE_BOUND, "Angle Bounds out of bounds");
    checkSector(angle2);
}

ParameterList RadialLayout::params() const
{
    return withPacking({
        Parameter::number("Minimal concentric rings radius", minimalRadius(), MIN_MINIMAL_RADIUS, MAX_MINIMAL_RADIUS),
        Parameter::number("Minimal nodes spacing", nodesSpacing(), MIN_NODES_SPACING, MAX_NODES_SPACING),
        Parameter::number("Angular sector(.°)", angle2(), MIN_ANGLE_BOUND, MAX_ANGLE_BOUND),
        Parameter::choice("Overalp avoidness method", static_cast<double>(m_settings.method),
                          {"Approximative", "Deterministic"}),
        rootSelectionParameter(),
        edgeDrawingParameter(edgeDrawing()),
    });
}

void RadialLayout::readParams(const ParameterList& params)
{
    // The list has no entry for the start angle, so the present one is carried over. All checks
    // come before the first store, which keeps the old settings whole when one throws.
    const Settings settings{params[0].value, params[1].value, angle1(), params[2].value,
                            params[3].toCode<OverlapMethod>()};
    settings.check();
    checkedOverlapMethod(settings.method);
    const RootSelection policy = checkedRootSelection(params[4].toCode<RootSelection>());
    storeTreeSettings(policy, checkedEdgeDrawing(params[5].toCode<EdgeType>()));
    readPacking(params);
    change(m_settings, settings);
}

void RadialLayout::placeNodes()
{
    // A lone root has no rings to work out, and this step leaves it where it is.
    if (tree()[SpanningTree::ROOT].isLeaf())
        return;

    const std::vector<Node*>& nodes = graph().nodes();
    m_centers.assign(tree().size(), {});
    m_extents.assign(tree().size(), 0);
    m_sizes.assign(tree().size(), {});
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        if (const int slot = tree().slotAt(static_cast<int>(index)); slot != NO_INDEX) {
            m_centers[slot] = nodes[index]->center();
            m_extents[slot] = nodes[index]->extent(m_settings.method);
            m_sizes[slot] = nodes[index]->size();
        }
    }

    const auto rings = calculatePolarAngles();
    m_radii.assign(1, 0);
    // In ascending order, since each radius builds on the one inside it. The root counts as a ring
    // of radius 0.
    for (std::size_t level = 1; level < rings.size(); ++level)
        m_radii.push_back(calculateRingRadius(rings[level], m_radii.back(), reachOf(rings[level - 1])));

    Node& root = *tree().rootNode();
    root.setCenter(centerPosition().value_or(root.center()));
    const Point center = root.center();
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const int slot = tree().slotAt(static_cast<int>(index));
        if (slot == NO_INDEX || slot == SpanningTree::ROOT)
            continue;
        nodes[index]->setCenter(center + Geometry::polar(m_radii[tree()[slot].depth], m_angles[slot]));
        nodes[index]->setAngle(Geometry::radToDeg(m_angles[slot]));
    }
    // These serve only the calculation above; bendsOf() still reads m_angles and m_radii.
    m_centers = {};
    m_extents = {};
    m_sizes = {};
}

std::vector<double> RadialLayout::calculateAngularWedges() const
{
    const double leafWedge = Geometry::radToDeg(1);
    std::vector<double> wedges(tree().size());
    for (int slot = tree().size() - 1; slot >= SpanningTree::ROOT; --slot) {
        const auto children = wedges.begin() + tree()[slot].firstChild;
        // Children have higher slots, so the backward loop has their wedges ready. A node ends up
        // with one leaf wedge per leaf below it, and as only ratios are used later, the size of
        // that unit does not matter.
        wedges[slot] = std::max(leafWedge, std::accumulate(children, children + tree()[slot].childCount, 0.0));
    }
    return wedges;
}

std::vector<int> RadialLayout::sortChildrenAngles(int parent) const
{
    const SpanningTree::Slot& family = tree()[parent];
    const auto directionTo = [&](int slot) {
        const Point offset = m_centers[slot] - m_centers[parent];
        return std::atan2(offset.y, offset.x);
    };
    // Angles are counted from the ray back to the parent's own parent, so the cyclic order is cut
    // where that edge arrives. The root has no such edge and counts from 0.
    const double reference = parent == SpanningTree::ROOT ? 0 : directionTo(family.parent);

    std::vector<int> children(family.childCount);
    std::iota(children.begin(), children.end(), family.firstChild);
    std::vector<double> angles;
    angles.reserve(children.size());
    for (const int child : children)
        angles.push_back(Geometry::normaliseDegAngle(Geometry::radToDeg(directionTo(child) - reference)));
    // Stable, so that children lying in the same direction keep their slot order.
    std::stable_sort(children.begin(), children.end(),
                     [&](int a, int b) { return angles[a - family.firstChild] < angles[b - family.firstChild]; });
    return children;
}

std::vector<std::vector<int>> RadialLayout::calculatePolarAngles()
{
    struct Sector {
        double start;
        double end;
    };
    const std::vector<double> wedges = calculateAngularWedges();
    std::vector<Sector> sectors(tree().size(), {angle1(), angle2()});
    m_angles.assign(tree().size(), 0);

    std::vector<std::vector<int>> rings(tree().getSpanningTreeDepth() + 1);
    rings[0] = {SpanningTree::ROOT};
    for (std::size_t level = 1; level < rings.size(); ++level) {
        for (const int parent : rings[level - 1]) {
            const double start = sectors[parent].start;
            const double span = sectors[parent].end - start;
            double used = 0;
            for (const int child : sortChildrenAngles(parent)) {
                const double share = wedges[child] / wedges[parent];
                // In a full circle, a first child with 3 of its parent's 4 leaves gets 0 to 270
                // degrees and sits at 135; the last leaf gets 270 to 360 and sits at 315.
                sectors[child] = {start + used * span, start + (used + share) * span};
                m_angles[child] = Geometry::degToRad(start + used * span + share * span / 2);
                used += share;
                // Parents come in angular order and so do their children, which makes list
                // neighbours ring neighbours. calculateRingRadius() relies on this.
                rings[level].push_back(child);
            }
        }
    }
    return rings;
}

double RadialLayout::reachOf(const std::vector<int>& ring) const
{
    double reach = 0;
    for (const int slot : ring)
        reach = std::max(reach, m_sizes[slot].length() / 2);
    return reach;
}

double RadialLayout::calculateRingRadius(const std::vector<int>& ring, double innerRadius, double innerReach) const
{
    const auto clearanceFromParent = [this](int slot) {
        return (m_extents[slot] + m_extents[tree()[slot].parent]) / 2;
    };
    // The rule of the sizes above lets a box at an angle reach into the ring inside, and a child touch its parent:
    // any two boxes of neighbouring rings are kept apart by their circles and the spacing.
    const double clearOfInner = innerRadius + innerReach + reachOf(ring) + nodesSpacing();
    // A single node has no neighbour to avoid, so neither the chord rule nor the minimal radius
    // applies.
    if (ring.size() == 1)
        return std::max(innerRadius + clearanceFromParent(ring.front()), clearOfInner);

    double gap = minimalRadius();
    double radius = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const int a = ring[i];
        // The index wraps round, so the last node is also checked against the first.
        const int b = ring[(i + 1) % ring.size()];
        gap = std::max(gap, clearanceFromParent(a));
        const double needed = bestRadius(a, b);
        // No radius separates two nodes on one ray, as in a sector of no width.
        if (std::isfinite(needed))
            radius = std::max(radius, needed);
    }
    // With an inner radius of 100, reaches of 25 and 20 and a spacing of 5, the last term alone
    // asks for 150.
    radius = std::max({radius, innerRadius + gap, clearOfInner});

    std::vector<double> angles;
    std::vector<Point> sizes;
    for (const int slot : ring) {
        angles.push_back(m_angles[slot]);
        sizes.push_back(m_sizes[slot]);
    }
    return clearRingRadius(angles, sizes, nodesSpacing(), radius);
}

double RadialLayout::bestRadius(int a, int b) const
{
    if (a == b)
        return 0;
    // The distance between the two nodes on a circle of radius 1; it grows in proportion to the
    // radius. At 60 degrees it is 1, so extents of 40 and 40 with spacing 5 need a radius of 45.
    // Equal angles make it 0, and the quotient is then not finite, which the caller skips.
    const double unitChord = std::sqrt(2 - 2 * std::cos(m_angles[a] - m_angles[b]));
    return (m_extents[a] / 2 + m_extents[b] / 2 + nodesSpacing()) / unitChord;
}

Path RadialLayout::bendsOf(const TreeEdge& edge, bool orthogonal) const
{
    // An edge from the root already runs along its child's ray and needs no bend.
    if (edge.parent == SpanningTree::ROOT)
        return {};
    const int level = tree()[edge.parent].depth;
    // The child is one level further out, so level + 1 exists. Rings at 100 and 160 put the bends
    // at 130.
    const double halfway = m_radii[level] + (m_radii[level + 1] - m_radii[level]) / 2;
    const auto onRayOf = [&](int slot) {
        return tree().rootNode()->center() + Geometry::polar(halfway, m_angles[slot]);
    };
    if (!orthogonal)
        return {onRayOf(edge.parent)};
    return {onRayOf(edge.parent), onRayOf(edge.child)};
}

} // namespace dravlo::diagram::layouts
