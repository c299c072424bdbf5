/*
 * Lays out a graph by simulated forces: edges pull like springs, nodes repel like charges, and a
 * falling damper brings the motion to rest. preLayoutProcessing() makes one particle per node, in
 * the graph's node order, and the steps after it match the two by index, so the nodes must stay
 * the same in between. Each relaxation gathers forces in the particles, moves the nodes and then
 * cools; performComputation() repeats this in batches and finally clears overlaps. m_cooling
 * carries the damper and the last motions from one relaxation to the next.
 */
#include "layouts/algorithms/forcedirected/StaticForceDirectedLayout.h"

#include "layouts/algorithms/forcedirected/Separation.h"
#include "layouts/model/Graph.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace dravlo::diagram::layouts {

namespace {

// Settling is looked at only between batches, so a batch runs to its end even if the motion stops
// within it.
constexpr int RELAXES_PER_BATCH = 5;
constexpr double MAX_MOVE_LIMIT = 30;
constexpr double SETTLED_DAMPER = 0.1;
/// While the largest move shrinks by this part from one relaxation to the next, the damper is left alone.
constexpr double NOTABLE_SLOWDOWN = 0.005;
/// Up to this many nodes every pair is weighed; beyond, far groups of nodes count as one charge.
constexpr std::size_t ALL_PAIRS_LIMIT = 64;
/// The angle between one node and the next put off a spot that several share, in radians.
constexpr double GOLDEN_ANGLE = 2.399963229728653;

/// How much to lower the damper: most when the nodes have nearly stopped, or keep swinging although damped.
double dampingStep(double damper, double maxMotion)
{
    // Each step is taken only from a damper larger than itself, so none carries it below zero. At
    // motion 0.1 a damper of 0.5 loses 0.01, but one of 0.005 fails this test and loses 0.003
    // below.
    if ((maxMotion < 0.2 || (maxMotion > 1 && damper < 0.9)) && damper > 0.01)
        return 0.01;
    if (maxMotion < 0.4 && damper > 0.003)
        return 0.003;
    return damper > 0.0001 ? 0.0001 : 0;
}

} // namespace

StaticForceDirectedLayout::StaticForceDirectedLayout(Graph& graph, Options options, LayoutType type)
    : Layout(graph, std::move(options), type)
{
}

ParameterList StaticForceDirectedLayout::params() const
{
    return {
        Parameter::number("Minimum node seperation", springLength(), MIN_SPRING_LENGTH, MAX_SPRING_LENGTH),
        Parameter::number("Links rigidity", springRigidity(), MIN_SPRING_RIGIDITY, MAX_SPRING_RIGIDITY),
        Parameter::number("Nodes repulsion", chargesRepulsion(), MIN_CHARGES_REPULSION, MAX_CHARGES_REPULSION),
        Parameter::number("Stability limit", motionLimit(), MIN_MOTION_LIMIT, MAX_MOTION_LIMIT),
        Parameter::number("Move limit", m_settings.movePixelLimit, 0, MAX_MOVE_LIMIT),
    };
}

// Values are read by position, so this order must match that of params(). The repulsion factor is
// not among the parameters and is carried over.
void StaticForceDirectedLayout::readParams(const ParameterList& params)
{
    m_settings = {params[0].value, params[1].value,   params[2].value,
                  params[3].value, params[4].toInt(), repulsionFactor()};
}

void StaticForceDirectedLayout::initParams()
{
    m_settings = {};
    // A damper at zero with little last motion would count as settled before the first batch.
    resetCooling();
}

void StaticForceDirectedLayout::setSpringLength(double length)
{
    m_settings.springLength =
        requireWithin(length, MIN_SPRING_LENGTH, MAX_SPRING_LENGTH, "Spring length out of bounds");
}

void StaticForceDirectedLayout::setSpringRigidity(double rigidity)
{
    m_settings.springRigidity =
        requireWithin(rigidity, MIN_SPRING_RIGIDITY, MAX_SPRING_RIGIDITY, "Spring rigidity out of bounds");
}

void StaticForceDirectedLayout::setChargesRepulsion(double repulsion)
{
    m_settings.chargesRepulsion =
        requireWithin(repulsion, MIN_CHARGES_REPULSION, MAX_CHARGES_REPULSION, "Charges repulsion out of bounds");
}

void StaticForceDirectedLayout::setRepulsionFactor(double factor)
{
    m_settings.repulsionFactor =
        requireWithin(factor, MIN_REPULSION_FACTOR, MAX_REPULSION_FACTOR, "Repulsion factor out of bounds");
}

void StaticForceDirectedLayout::setMotionLimit(double limit)
{
    m_settings.motionLimit = requireWithin(limit, MIN_MOTION_LIMIT, MAX_MOTION_LIMIT, "Motion limit out of bounds");
}

// Only the centre position and the repulsion factor are handed on; the other settings of this
// layout are not.
std::shared_ptr<Layout> StaticForceDirectedLayout::createSetLayout(Graph& set) const
{
    auto layout = std::make_shared<StaticForceDirectedLayout>(set, Options{.centerPosition = centerPosition()});
    layout->setRepulsionFactor(repulsionFactor());
    return layout;
}

void StaticForceDirectedLayout::preLayoutProcessing()
{
    m_particles.clear();
    for (const Node* node : graph().nodes()) {
        const double charge = (node->width() + node->height()) * repulsionFactor();
        // A node without size would have no charge and push nothing, so it gets the bare factor.
        // At factor 1 a node of 60 by 40 has charge 100, a node without size 1.
        m_particles.push_back({.repulsion = charge == 0 ? repulsionFactor() : charge});
    }
    spreadCoincidentNodes();
}

void StaticForceDirectedLayout::spreadCoincidentNodes()
{
    // Charges on one spot push each other nowhere, so nodes that share a centre would never part.
    const std::vector<Node*>& nodes = graph().nodes();
    std::vector<int> order(nodes.size());
    std::iota(order.begin(), order.end(), 0);
    const auto less = [&](int a, int b) {
        const Point first = nodes[a]->center();
        const Point second = nodes[b]->center();
        // Sorting by place puts nodes with equal centres in a row, and the index settles ties, so
        // the result does not hang on the sort.
        return first.x != second.x ? first.x < second.x : first.y != second.y ? first.y < second.y : a < b;
    };
    std::sort(order.begin(), order.end(), less);
    const double step = std::max(springLength(), 1.0);
    for (std::size_t first = 0; first < order.size();) {
        const Point spot = nodes[order[first]]->center();
        std::size_t last = first + 1;
        while (last < order.size() && nodes[order[last]]->center() == spot)
            ++last;
        // The first in the graph's order stays; the others go round it on a widening spiral.
        for (std::size_t k = first + 1; k < last; ++k) {
            // With a step of 50 the nodes land 50, 70.7, 86.6 and 100 from the spot, each turned
            // by the same angle from the last. A fixed node stays, but its turn is used up.
            Node& node = *nodes[order[k]];
            const double turn = static_cast<double>(k - first);
            if (!isFixed(node))
                node.setCenter(spot + Geometry::polar(step * std::sqrt(turn), GOLDEN_ANGLE * turn));
        }
        first = last;
    }
}

void StaticForceDirectedLayout::performComputation()
{
    for (int batch = 0; batch < MAX_BATCHES && !isSettled(); ++batch)
        calculateForces();
    // Separation follows the forces, which would otherwise pull boxes together again; the edges
    // come after the last step that may move nodes.
    separateNodes();
    applyPlacementOptions();
    updateStraightEdges();
}

void StaticForceDirectedLayout::separateNodes(int rounds)
{
    // The springs may hold boxes on one another where they balance the charges.
    separateBoxes(
        graph().nodes(), springLength(), [this](const Node& node) { return isFixed(node); }, rounds);
}

bool StaticForceDirectedLayout::isSettled() const
{
    // Both are needed: a low damper alone may still leave motion, and a quiet moment alone may
    // come early. cool() sets the damper to zero once the motion is below the limit, which meets
    // both.
    return m_cooling.damper <= SETTLED_DAMPER && m_cooling.maxMotion <= motionLimit();
}

void StaticForceDirectedLayout::calculateForces()
{
    // The forces read positions from before the move, and cool() needs the motion that moveNodes()
    // has just measured, so the order matters.
    for (int relax = 0; relax < RELAXES_PER_BATCH; ++relax) {
        for (std::size_t i = 0; i < m_particles.size(); ++i)
            m_particles[i].position = graph().nodes()[i]->center();
        applySpringsAttraction();
        applyNodesRepulsion();
        moveNodes();
        cool();
    }
}

void StaticForceDirectedLayout::applySpringsAttraction()
{
    for (const Edge* edge : graph().edges()) {
        const Node& source = *edge->source();
        const Node& target = *edge->target();
        const double size = (target.width() + target.height() + source.width() + source.height()) / 2;
        // The size is a divisor, and an edge may end at a node outside this graph, which has no
        // particle to push.
        if (size == 0 || !graph().contains(&source) || !graph().contains(&target))
            continue;
        const Point offset = target.getRelativeCoordinates(source);
        // A spring only pulls: shorter than its length it does nothing. The offset is not made a
        // unit, so the pull grows faster than the stretch. At length 50, rigidity 1, offset 150
        // and size 100 it is 150 * 100 / 100 = 150.
        const double stretch = std::max(0.0, offset.length() - springLength());
        const Point force = offset * springRigidity() * stretch / size;
        m_particles[graph().indexOf(&source)].deltaPosition += force;
        m_particles[graph().indexOf(&target)].deltaPosition -= force;
    }
}

void StaticForceDirectedLayout::applyNodesRepulsion()
{
    // Nodes closer than the spring length are weighed as if that far apart, which keeps the push
    // bounded.
    const double leastSquaredDistance = springLength() * springLength();
    if (m_particles.size() > ALL_PAIRS_LIMIT) {
        m_positions.clear();
        m_charges.clear();
        for (const Particle& particle : m_particles) {
            m_positions.push_back(particle.position);
            m_charges.push_back(particle.repulsion);
        }
        m_field.build(m_positions, m_charges);
        // Each pair pushes both ways, as the pass over all ordered pairs below does.
        for (const int index : m_field.order()) {
            Particle& a = m_particles[index];
            a.deltaPosition +=
                m_field.at(a.position, leastSquaredDistance, m_positions) * (2 * chargesRepulsion() * a.repulsion);
        }
        return;
    }
    for (Particle& a : m_particles) {
        const double strength = chargesRepulsion() * a.repulsion;
        // Summed apart and stored after the inner loop; nothing is lost, as that loop skips the
        // particle itself and writes only to the others.
        Point delta = a.deltaPosition;
        for (Particle& b : m_particles) {
            const Point offset = a.position - b.position;
            const double squaredDistance = std::max(offset.x * offset.x + offset.y * offset.y, leastSquaredDistance);
            if (&a == &b || squaredDistance == 0)
                continue;
            const Point force = offset * (strength * b.repulsion / squaredDistance);
            delta += force;
            b.deltaPosition -= force;
        }
        a.deltaPosition = delta;
    }
}

void StaticForceDirectedLayout::moveNodes()
{
    const double limit = m_settings.movePixelLimit;
    const auto limited = [limit](double move) { return std::max(-limit, std::min(limit, move)); };

    double maxMotion = 0;
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        Node& node = *graph().nodes()[i];
        if (isFixed(node))
            continue;
        const Point move = m_particles[i].deltaPosition * m_cooling.damper;
        // Half of the move stays as the start of the next sum, giving the nodes some momentum.
        m_particles[i].deltaPosition = move / 2;
        // The limit holds for each axis, while the motion is measured before it: at limit 30 a
        // move of (80, 10) shifts the node by (30, 10) but counts as about 80.6.
        node.moveBy({limited(move.x), limited(move.y)});
        maxMotion = std::max(maxMotion, move.length());
    }
    nodesMoved();
    m_cooling.lastMaxMotion = m_cooling.maxMotion;
    m_cooling.maxMotion = maxMotion;
}

void StaticForceDirectedLayout::cool()
{
    auto& [damper, maxMotion, lastMaxMotion] = m_cooling;
    // From 10 to 9.9 the ratio is about 0.010 and the damper stays; from 10 to 9.96 it is about
    // 0.004 and the damper drops. Growing motion gives a negative ratio and lowers it too.
    const double motionRatio = maxMotion > 0 ? lastMaxMotion / maxMotion - 1 : 0;
    if (motionRatio < NOTABLE_SLOWDOWN)
        damper -= dampingStep(damper, maxMotion);
    // A damper of zero ends all motion for good, since moves are multiplied by it and
    // dampingStep() then returns zero.
    if (maxMotion < motionLimit())
        damper = 0;
}

} // namespace dravlo::diagram::layouts
