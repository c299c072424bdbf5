#include "layouts/algorithms/BalloonLayout.h"

#include "layouts/model/Graph.h"
#include "layouts/utils/SpanningTree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

namespace dravlo::diagram::layouts {

namespace {

/// A child with more than this part of all its siblings' radii gets half the sector and no more.
constexpr double DOMINANT_PART = 0.501;
/// Halvings and doublings in the searches for a radius; far more than doubles can tell apart.
constexpr int SEARCH_STEPS = 64;

/// The point in the frame of a node, whose x axis is the node's direction, where a child's balloon lies when the child
/// is put at the given distance and angle.
Point balloonCenter(double distance, double angle, Point offset)
{
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    const Point local{distance + offset.x, offset.y};
    return {local.x * cosine - local.y * sine, local.x * sine + local.y * cosine};
}

struct Disc {
    Point center;
    double radius;
};

/// How far from a point the discs reach.
double reachFrom(Point point, const std::vector<Disc>& discs)
{
    double reach = 0;
    for (const Disc& disc : discs)
        reach = std::max(reach, (disc.center - point).length() + disc.radius);
    return reach;
}

/// Nearly the smallest circle around the discs: the reach is convex in the centre, which is sought along each axis in
/// turn from the middle of their box.
Disc enclosing(const std::vector<Disc>& discs)
{
    if (discs.size() == 2) {
        // A node and its only child: the circle along the line through both.
        const Disc& first = discs[0];
        const Disc& second = discs[1];
        const double distance = (second.center - first.center).length();
        if (distance + second.radius <= first.radius)
            return first;
        if (distance + first.radius <= second.radius)
            return second;
        const double radius = (distance + first.radius + second.radius) / 2;
        return {first.center + (second.center - first.center) * ((radius - first.radius) / distance), radius};
    }
    Box box;
    for (const Disc& disc : discs)
        box.include(Box::around(disc.center, 2 * disc.radius, 2 * disc.radius));
    Point center = box.center();
    double span = std::max(box.width(), box.height()) / 2;
    for (int round = 0; round < 3; ++round, span /= 4) {
        for (double Point::*axis : {&Point::x, &Point::y}) {
            double low = center.*axis - span;
            double high = center.*axis + span;
            for (int step = 0; step < 40; ++step) {
                Point first = center;
                Point second = center;
                first.*axis = low + (high - low) / 3;
                second.*axis = high - (high - low) / 3;
                if (reachFrom(first, discs) < reachFrom(second, discs))
                    high = second.*axis;
                else
                    low = first.*axis;
            }
            center.*axis = (low + high) / 2;
        }
    }
    return {center, reachFrom(center, discs)};
}

} // namespace

BalloonLayout::BalloonLayout(Graph& graph, Options options)
    : TreeLayout(graph, std::move(options), LayoutType::BALLOON_LAYOUT, RootSelection::MOST_WEIGHTED_ROOT_SELECTION)
{
}

void BalloonLayout::Settings::check() const
{
    checkNodesSpacing(nodesSpacing);
    checkSector(childSector, "Child angular sector out of bounds");
    checkSector(rootSector, "Root angular sector out of bounds");
}

ParameterList BalloonLayout::params() const
{
    return withPacking({
        Parameter::number("Minimal nodes spacing", nodesSpacing(), MIN_NODES_SPACING, MAX_NODES_SPACING),
        Parameter::number("Child angular sector (.°)", childAngularSector(), MIN_ANGLE_BOUND, MAX_ANGLE_BOUND),
        Parameter::number("Root angular sector (.°)", rootAngularSector(), MIN_ANGLE_BOUND, MAX_ANGLE_BOUND),
        Parameter::choice("Overlap avoidness method", static_cast<double>(m_settings.method),
                          {"Approximative", "Deterministic"}),
        Parameter::boolean("Even angle distribution", useEvenAngles()),
        rootSelectionParameter(),
    });
}

void BalloonLayout::readParams(const ParameterList& params)
{
    const Settings settings{params[0].value, params[1].value, params[2].value, params[3].toCode<OverlapMethod>(),
                            params[4].toBool()};
    settings.check();
    checkedOverlapMethod(settings.method);
    storeTreeSettings(checkedRootSelection(params[5].toCode<RootSelection>()), edgeDrawing());
    readPacking(params);
    change(m_settings, settings);
}

void BalloonLayout::placeNodes()
{
    const std::vector<Balloon> balloons = calculateNodesRadius();
    std::vector<double> directions(tree().size());
    Node& root = *tree().rootNode();
    root.setCenter(centerPosition().value_or(root.center()));

    for (int slot = SpanningTree::ROOT + 1; slot < tree().size(); ++slot) {
        const int parent = tree()[slot].parent;
        directions[slot] = Geometry::normaliseRadAngle(directions[parent] + balloons[slot].angle);
        Node& node = tree().nodeAt(slot);
        node.setCenter(tree().nodeAt(parent).center()
                       + Geometry::polar(balloons[parent].innerRadius, directions[slot]));
        node.setAngle(Geometry::radToDeg(directions[slot]));
    }
}

double BalloonLayout::sectorOf(int slot) const
{
    return Geometry::degToRad(slot == SpanningTree::ROOT ? rootAngularSector() : childAngularSector());
}

double BalloonLayout::radiusOf(int slot) const
{
    // Half the larger side does not hold a box at an angle.
    return tree().nodeAt(slot).diameter() / 2;
}

double BalloonLayout::nearestDistance(int parent, const Balloon& child) const
{
    if (child.fan)
        return radiusOf(parent) + nodesSpacing() + child.ownRadius;
    const double clearance = radiusOf(parent) + nodesSpacing() + child.outerRadius;
    const Point offset = child.offset;
    return std::max(0.0, std::sqrt(std::max(0.0, clearance * clearance - offset.y * offset.y)) - offset.x);
}

BalloonLayout::Extent BalloonLayout::extentAt(const Balloon& child, double distance) const
{
    const double margin = std::asin(std::min(1.0, nodesSpacing() / 2 / distance));
    if (child.fan) {
        // The node's own circle, and the fan in front of it out to its reach.
        const double own = std::asin(std::min(1.0, child.ownRadius / distance));
        const auto edge = [&](double angle) {
            return std::atan2(child.reach * std::sin(angle), distance + child.reach * std::cos(angle));
        };
        return {std::min(-own, edge(child.fanLow)) - margin, std::max(own, edge(child.fanHigh)) + margin};
    }
    const Point center{distance + child.offset.x, child.offset.y};
    const double halfWidth = std::asin(std::min(1.0, (child.outerRadius + nodesSpacing() / 2) / center.length()));
    const double direction = std::atan2(center.y, center.x);
    return {direction - halfWidth, direction + halfWidth};
}

template <typename Fits>
double BalloonLayout::leastDistance(double low, Fits fits)
{
    if (fits(low))
        return low;
    double high = std::max(2 * low, 1.0);
    for (int step = 0; step < SEARCH_STEPS && !fits(high); ++step)
        high *= 2;
    for (int step = 0; step < SEARCH_STEPS && high - low > 1e-9 * high; ++step)
        (fits((low + high) / 2) ? high : low) = (low + high) / 2;
    return high;
}

double BalloonLayout::placeChildren(int parent, std::vector<Balloon>& balloons) const
{
    const SpanningTree::Slot& family = tree()[parent];
    const auto children = balloons.begin() + family.firstChild;
    double nearest = 0;
    for (int i = 0; i < family.childCount; ++i)
        nearest = std::max(nearest, nearestDistance(parent, children[i]));
    if (family.childCount == 1) {
        children[0].angle = 0;
        describeFan(parent, balloons, nearest, {extentAt(children[0], nearest)});
        return nearest;
    }

    // Each child's subtree lies inside its share of the sector as seen from the node: no two subtrees meet.
    std::vector<double> shares = calculateAngles(parent, balloons);
    std::vector<Extent> extents(family.childCount);
    const auto measure = [&](double d) {
        double total = 0;
        for (int i = 0; i < family.childCount; ++i) {
            extents[i] = extentAt(children[i], d);
            total += extents[i].high - extents[i].low;
        }
        return total;
    };
    const auto need = [&](int i) { return extents[i].high - extents[i].low; };
    double distance = 0;
    double start = -Geometry::degToRad(childAngularSector()) / 2;
    if (useEvenAngles()) {
        distance = leastDistance(nearest, [&](double d) {
            measure(d);
            for (int i = 0; i < family.childCount; ++i) {
                if (need(i) > shares[i])
                    return false;
            }
            return true;
        });
        measure(distance);
    } else {
        // Shares in proportion to the balloons squeeze the small ones beside a large one onto a wide circle. The
        // children lie on the least circle on which their subtrees fit the sector, each in at least the angle it
        // needs there.
        const double sector = sectorOf(parent);
        distance = leastDistance(nearest, [&](double d) { return measure(d) <= sector; });
        const double needed = measure(distance);
        if (parent == SpanningTree::ROOT) {
            // Round the root, what the subtrees leave over goes to them in proportion, as far as it reaches.
            const auto filled = [&](double part) {
                double total = 0;
                for (int i = 0; i < family.childCount; ++i)
                    total += std::max(need(i), part * shares[i]);
                return total;
            };
            double low = 0;
            double high = 1;
            for (int step = 0; step < SEARCH_STEPS; ++step)
                (filled((low + high) / 2) <= sector ? low : high) = (low + high) / 2;
            for (int i = 0; i < family.childCount; ++i)
                shares[i] = std::max(need(i), low * shares[i]);
            const double sum = std::accumulate(shares.begin(), shares.end(), 0.0);
            for (double& share : shares)
                share *= sector / sum;
        } else {
            // Below the root the children keep together in front of their node, and what is left of the sector
            // stays behind it, towards the parent: each subtree then leads away from the rest.
            for (int i = 0; i < family.childCount; ++i)
                shares[i] = need(i);
            start = -needed / 2;
        }
    }

    double angle = start;
    int largest = 0;
    for (int i = 0; i < family.childCount; ++i) {
        children[i].angle = angle + (shares[i] - need(i)) / 2 - extents[i].low;
        angle += shares[i];
        if (children[i].outerRadius > children[largest].outerRadius)
            largest = i;
    }
    // Round a full circle the children of a node below the root may start anywhere. Starting so that the largest
    // subtree leads on in the node's own direction keeps a long branch straight; put to one side, it would wind into a
    // spiral that needs a circle twice as large at every turn.
    if (parent != SpanningTree::ROOT && childAngularSector() == MAX_ANGLE_BOUND) {
        const double turn = children[largest].angle;
        for (int i = 0; i < family.childCount; ++i)
            children[i].angle -= turn;
    }
    describeFan(parent, balloons, distance, extents);
    return distance;
}

void BalloonLayout::describeFan(int parent, std::vector<Balloon>& balloons, double distance,
                                const std::vector<Extent>& extents) const
{
    // Seen from the node, its subtree lies within its own circle and, beyond, within the angles its children's
    // subtrees take, out to the farthest of them.
    const SpanningTree::Slot& family = tree()[parent];
    Balloon& balloon = balloons[parent];
    balloon.fanLow = std::numeric_limits<double>::infinity();
    balloon.fanHigh = -std::numeric_limits<double>::infinity();
    balloon.reach = radiusOf(parent);
    for (int i = 0; i < family.childCount; ++i) {
        const Balloon& child = balloons[family.firstChild + i];
        balloon.fanLow = std::min(balloon.fanLow, child.angle + extents[i].low);
        balloon.fanHigh = std::max(balloon.fanHigh, child.angle + extents[i].high);
        const double reach = child.fan
                                 ? distance + child.reach
                                 : balloonCenter(distance, child.angle, child.offset).length() + child.outerRadius;
        balloon.reach = std::max(balloon.reach, reach);
    }
    // A fan that reaches back past the node's sides is held by its circle instead.
    balloon.fan = balloon.fanLow >= -std::numbers::pi / 2 && balloon.fanHigh <= std::numbers::pi / 2;
}

std::vector<BalloonLayout::Balloon> BalloonLayout::calculateNodesRadius() const
{
    // Each balloon is a circle around a subtree, which need not be centred on the subtree's root: a subtree that leads
    // away from its parent lies in front of its root. The children of a node lie on one circle around it, each balloon
    // inside the node's share of the sector, so that no two balloons and no balloon and the node meet.
    std::vector<Balloon> balloons(tree().size());
    std::vector<Disc> discs;
    for (int slot = tree().size() - 1; slot >= SpanningTree::ROOT; --slot) {
        Balloon& balloon = balloons[slot];
        const SpanningTree::Slot& family = tree()[slot];
        balloon.ownRadius = radiusOf(slot);
        if (family.isLeaf()) {
            balloon.outerRadius = radiusOf(slot);
        } else {
            balloon.innerRadius = placeChildren(slot, balloons);
            discs.assign(1, {{}, radiusOf(slot)});
            for (int i = 0; i < family.childCount; ++i) {
                const Balloon& child = balloons[family.firstChild + i];
                discs.push_back({balloonCenter(balloon.innerRadius, child.angle, child.offset), child.outerRadius});
            }
            const Disc around = enclosing(discs);
            balloon.offset = around.center;
            balloon.outerRadius = around.radius;
        }
        if (slot != SpanningTree::ROOT) {
            Balloon& parent = balloons[family.parent];
            parent.childrenRadiusSum += balloon.outerRadius;
            parent.maxChildrenRadius = std::max(parent.maxChildrenRadius, balloon.outerRadius);
        }
    }
    return balloons;
}

std::vector<double> BalloonLayout::calculateAngles(int parent, const std::vector<Balloon>& balloons) const
{
    const SpanningTree::Slot& family = tree()[parent];
    const double sector = sectorOf(parent);
    const double sum = balloons[parent].childrenRadiusSum;
    const double largest = balloons[parent].maxChildrenRadius;
    std::vector<double> shares(family.childCount, sector / family.childCount);
    if (useEvenAngles() || sum <= 0)
        return shares;

    for (int i = 0; i < family.childCount; ++i) {
        const double radius = balloons[family.firstChild + i].outerRadius;
        if (largest <= DOMINANT_PART * sum)
            shares[i] = sector * radius / sum;
        else if (radius == largest)
            shares[i] = sector / 2;
        else
            shares[i] = sum > largest ? sector / 2 * radius / (sum - largest) : sector / 2 / (family.childCount - 1);
    }
    return shares;
}

} // namespace dravlo::diagram::layouts
