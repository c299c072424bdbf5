#include "layouts/algorithms/BalloonLayout.h"

#include "layouts/model/Graph.h"
#include "layouts/utils/SpanningTree.h"

#include <algorithm>

namespace dravlo::diagram::layouts {

namespace {

/// How much further out than its own radius the largest child balloon is put.
constexpr double CLEARANCE_FACTOR = 1.1;
/// A child with more than this part of all its siblings' radii gets half the sector and no more.
constexpr double DOMINANT_PART = 0.501;
/// Balloons grow geometrically with depth. This keeps the coordinates of very deep trees finite.
constexpr double MAX_RADIUS = 1e290;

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

    for (int parent = SpanningTree::ROOT; parent < tree().size(); ++parent) {
        const SpanningTree::Slot& family = tree()[parent];
        const auto place = [&](int child, double direction) {
            directions[child] = direction;
            Node& node = tree().nodeAt(child);
            node.setCenter(tree().nodeAt(parent).center() + Geometry::polar(balloons[parent].innerRadius, direction));
            node.setAngle(Geometry::radToDeg(direction));
        };

        if (family.childCount == 1) {
            place(family.firstChild, directions[parent]);
        } else if (family.childCount > 1) {
            const std::vector<double> shares = calculateAngles(parent, balloons);
            // The root's children start at the edge of the child sector too, whatever the root's own sector is.
            double direction = directions[parent] - Geometry::degToRad(childAngularSector()) / 2;
            for (int i = 0; i < family.childCount; ++i) {
                direction = Geometry::normaliseRadAngle(direction + ((i > 0 ? shares[i - 1] / 2 : 0) + shares[i] / 2));
                place(family.firstChild + i, direction);
            }
        }
    }
}

double BalloonLayout::sectorOf(int slot) const
{
    return Geometry::degToRad(slot == SpanningTree::ROOT ? rootAngularSector() : childAngularSector());
}

double BalloonLayout::radiusOf(int slot) const
{
    return tree().nodeAt(slot).extent(m_settings.method) / 2;
}

double BalloonLayout::innerRadiusOf(int slot, const Balloon& balloon) const
{
    const int count = tree()[slot].childCount;
    const double own = radiusOf(slot);
    const double largest = balloon.maxChildrenRadius;
    if (useEvenAngles())
        return std::max((largest / count + 2 * count * largest) / sectorOf(slot), 2 * own) + nodesSpacing();
    if (count == 1)
        return std::max(own + radiusOf(tree()[slot].firstChild), CLEARANCE_FACTOR * largest) + nodesSpacing();
    const double toHoldAll = (largest / std::max(count, 4) + 2 * balloon.childrenRadiusSum) / sectorOf(slot);
    return std::max({toHoldAll, 2 * own, CLEARANCE_FACTOR * largest}) + nodesSpacing();
}

std::vector<BalloonLayout::Balloon> BalloonLayout::calculateNodesRadius() const
{
    std::vector<Balloon> balloons(tree().size());
    for (int slot = tree().size() - 1; slot >= SpanningTree::ROOT; --slot) {
        Balloon& balloon = balloons[slot];
        if (tree()[slot].isLeaf()) {
            balloon.outerRadius = radiusOf(slot);
        } else {
            balloon.innerRadius = std::min(innerRadiusOf(slot, balloon), MAX_RADIUS);
            balloon.outerRadius = tree()[slot].childCount == 1
                                      ? std::max(balloon.innerRadius, balloon.maxChildrenRadius)
                                      : balloon.innerRadius + balloon.maxChildrenRadius;
        }
        if (slot != SpanningTree::ROOT) {
            Balloon& parent = balloons[tree()[slot].parent];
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
