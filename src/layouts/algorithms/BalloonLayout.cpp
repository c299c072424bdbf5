#include "layouts/algorithms/BalloonLayout.h"

#include "layouts/model/Graph.h"
#include "layouts/utils/SpanningTree.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>
#include <numeric>

namespace dravlo::diagram::layouts {

namespace {

/// A child with more than this part of all its siblings' radii gets half the sector and no more.
constexpr double DOMINANT_PART = 0.501;
/// Halvings and doublings in the searches for a radius; far more than doubles can tell apart.
constexpr int SEARCH_STEPS = 64;

/// Corners of the polygon that stands for a circle in a subtree's outline: it holds the circle.
constexpr int CIRCLE_CORNERS = 16;

double cross(Point origin, Point a, Point b)
{
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

/// The corners of the convex hull of the points, counter-clockwise; the points are taken apart.
std::vector<Point> convexHull(std::vector<Point>& points)
{
    std::sort(points.begin(), points.end(), [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3)
        return points;
    std::vector<Point> hull(2 * points.size());
    std::size_t count = 0;
    for (const Point point : points) {
        while (count >= 2 && cross(hull[count - 2], hull[count - 1], point) <= 0)
            --count;
        hull[count++] = point;
    }
    const std::size_t lower = count + 1;
    for (auto point = points.rbegin() + 1; point != points.rend(); ++point) {
        while (count >= lower && cross(hull[count - 2], hull[count - 1], *point) <= 0)
            --count;
        hull[count++] = *point;
    }
    hull.resize(count - 1);
    return hull;
}

/// Adds the corners of a polygon around the circle.
void addCircle(std::vector<Point>& points, Point center, double radius)
{
    const double corner = radius / std::cos(std::numbers::pi / CIRCLE_CORNERS);
    for (int i = 0; i < CIRCLE_CORNERS; ++i)
        points.push_back(center + Geometry::polar(corner, 2 * std::numbers::pi * i / CIRCLE_CORNERS));
}

Point rotated(Point point, double angle)
{
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    return {point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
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
    // The subtree lies within its polygon, which lies beyond the least x of its corners.
    const double clearance = radiusOf(parent) + nodesSpacing();
    double distance = clearance + child.ownRadius;
    for (const Point corner : child.hull)
        distance = std::max(distance, clearance - corner.x);
    return distance;
}

BalloonLayout::Extent BalloonLayout::extentAt(const Balloon& child, double distance) const
{
    // Seen from a point outside, a convex polygon spans the angles of its corners.
    const double own = std::asin(std::min(1.0, (child.ownRadius + nodesSpacing() / 2) / distance));
    Extent extent{-own, own};
    for (const Point corner : child.hull) {
        const Point seen{distance + corner.x, corner.y};
        const double length = seen.length();
        const double margin = std::asin(std::min(1.0, nodesSpacing() / 2 / length));
        const double angle = std::atan2(seen.y, seen.x);
        extent.low = std::min(extent.low, angle - margin);
        extent.high = std::max(extent.high, angle + margin);
    }
    return extent;
}

template <typename Fits>
double BalloonLayout::leastDistance(double low, Fits fits)
{
    if (fits(low))
        return low;
    double high = std::max(2 * low, 1.0);
    for (int step = 0; step < SEARCH_STEPS && !fits(high); ++step)
        high *= 2;
    for (int step = 0; step < SEARCH_STEPS && high - low > 1e-6 * high; ++step)
        (fits((low + high) / 2) ? high : low) = (low + high) / 2;
    return high;
}

double BalloonLayout::placeChildren(int parent, std::vector<Balloon>& balloons, double fan) const
{
    const SpanningTree::Slot& family = tree()[parent];
    const auto children = balloons.begin() + family.firstChild;
    double nearest = 0;
    for (int i = 0; i < family.childCount; ++i)
        nearest = std::max(nearest, nearestDistance(parent, children[i]));
    if (family.childCount == 1) {
        children[0].angle = 0;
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
        const double sector = parent == SpanningTree::ROOT ? sectorOf(parent) : std::min(fan, sectorOf(parent));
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

    // Below the root the largest subtree goes in the middle of the fan, leading on in the node's direction, and the
    // others beside it by their size, the larger nearer, so that the fan narrows towards its sides. Put to one side, a
    // long branch would wind into a spiral that needs a wider circle at every turn.
    std::vector<int> order(family.childCount);
    std::iota(order.begin(), order.end(), 0);
    if (parent != SpanningTree::ROOT && !useEvenAngles()) {
        std::vector<int> bySize = order;
        std::stable_sort(bySize.begin(), bySize.end(),
                         [&](int a, int b) { return children[a].outerRadius > children[b].outerRadius; });
        std::deque<int> middle;
        for (std::size_t i = 0; i < bySize.size(); ++i)
            i % 2 ? middle.push_front(bySize[i]) : middle.push_back(bySize[i]);
        order.assign(middle.begin(), middle.end());
    }
    double angle = start;
    for (const int i : order) {
        children[i].angle = angle + (shares[i] - need(i)) / 2 - extents[i].low;
        angle += shares[i];
    }
    return distance;
}

void BalloonLayout::enclose(int parent, std::vector<Balloon>& balloons) const
{
    const SpanningTree::Slot& family = tree()[parent];
    Balloon& balloon = balloons[parent];
    std::vector<Point> points;
    addCircle(points, {}, balloon.ownRadius);
    for (int i = 0; i < family.childCount; ++i) {
        const Balloon& child = balloons[family.firstChild + i];
        const Point center = Geometry::polar(balloon.innerRadius, child.angle);
        if (child.hull.empty())
            addCircle(points, center, child.ownRadius);
        for (const Point corner : child.hull)
            points.push_back(center + rotated(corner, child.angle));
    }
    balloon.hull = convexHull(points);
    balloon.outerRadius = 0;
    for (const Point corner : balloon.hull)
        balloon.outerRadius = std::max(balloon.outerRadius, corner.length());
}

double BalloonLayout::shadowArea(const Balloon& balloon) const
{
    // The subtree as its parent sees it: its polygon and the room between it and the nearest the parent may lie.
    std::vector<Point> points = balloon.hull;
    double back = balloon.ownRadius;
    for (const Point corner : balloon.hull)
        back = std::max(back, -corner.x);
    points.push_back({-back - nodesSpacing() - balloon.ownRadius, 0});
    const std::vector<Point> hull = convexHull(points);
    double area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i)
        area += cross({}, hull[i], hull[(i + 1) % hull.size()]);
    return area / 2;
}

void BalloonLayout::narrowest(int parent, std::vector<Balloon>& balloons) const
{
    // The children may spread round their node on the least circle, or keep to a narrower fan in front of it on a
    // wider one; the wide spread makes a round subtree that keeps its own siblings far from their parent. The fan that
    // takes the least room as its parent sees it is kept.
    const SpanningTree::Slot& family = tree()[parent];
    Balloon best = balloons[parent];
    std::vector<double> bestAngles;
    double bestArea = std::numeric_limits<double>::infinity();
    const bool narrower = family.childCount > 1 && !useEvenAngles();
    for (const double fan : {1.0, 0.75, 0.5, 0.375, 0.25}) {
        if (fan < 1 && !narrower)
            break;
        Balloon& balloon = balloons[parent];
        balloon.innerRadius = placeChildren(parent, balloons, fan * sectorOf(parent));
        enclose(parent, balloons);
        const double area = shadowArea(balloon);
        if (area < bestArea) {
            bestArea = area;
            best = balloon;
            bestAngles.clear();
            for (int i = 0; i < family.childCount; ++i)
                bestAngles.push_back(balloons[family.firstChild + i].angle);
        }
    }
    balloons[parent] = std::move(best);
    for (int i = 0; i < family.childCount; ++i) {
        balloons[family.firstChild + i].angle = bestAngles[i];
        std::vector<Point>().swap(balloons[family.firstChild + i].hull);
    }
}

std::vector<BalloonLayout::Balloon> BalloonLayout::calculateNodesRadius() const
{
    // A subtree, seen from its parent, takes the angles of the convex polygon around the circles of its boxes. The
    // children of a node lie on one circle around it, each polygon inside the child's own angle as seen from the
    // node, so that no two subtrees and no subtree and the node meet.
    std::vector<Balloon> balloons(tree().size());
    for (int slot = tree().size() - 1; slot >= SpanningTree::ROOT; --slot) {
        Balloon& balloon = balloons[slot];
        const SpanningTree::Slot& family = tree()[slot];
        balloon.ownRadius = radiusOf(slot);
        if (family.isLeaf()) {
            balloon.outerRadius = radiusOf(slot);
        } else {
            balloon.innerRadius = placeChildren(slot, balloons, sectorOf(slot));
            if (slot != SpanningTree::ROOT)
                narrowest(slot, balloons);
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
