#include "layouts/algorithms/forcedirected/StaticGEMLayout.h"

#include "layouts/algorithms/forcedirected/CellField.h"
#include "layouts/algorithms/forcedirected/Separation.h"
#include "layouts/model/Graph.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace dravlo::diagram::layouts {

namespace {

/// The least number of node updates in a run. A set of many nodes gets this many for each of its nodes, so that every
/// node moves often enough to find its place, however large the set.
constexpr int MIN_UPDATES = 20'000;
constexpr int UPDATES_PER_NODE = 30;
/// Up to this many nodes every pair is weighed; beyond, far groups of nodes count as one charge.
constexpr int ALL_PAIRS_LIMIT = 64;
/// The least gap between two boxes at the end.
constexpr double SEPARATION = 5;
/// Enough for the graphs of a drawing; the dense middle of a very large one may keep a few.
constexpr int SEPARATION_ROUNDS = 20;
constexpr double MAXIMAL_DISTURBANCE = 0;
constexpr double ROTATION_ANGLE = std::numbers::pi / 3;
constexpr double OSCILLATION_ANGLE = std::numbers::pi / 2;
constexpr double OSCILLATION_SENSITIVITY = 1.0 / 3;
constexpr double EDGES_PER_UNIT_OF_WEIGHT = 2.5;

double rotationSensitivityFor(int nodeCount)
{
    return 1.0 / (2 * nodeCount);
}

} // namespace

/// The state of one run.
class StaticGEMLayout::Simulation final {
public:
    Simulation(Graph& graph, const Settings& settings, std::function<double()> random);
    void run();

private:
    struct Body {
        /// The last move.
        Point impulse;
        double localTemperature;
        double skewGauge;
        double weight;
        /// The preferred edge length and the node's diameter.
        double desiredLength;
    };

    std::vector<int> permuteArray();
    Point computeImpulse(int index);
    Point repulsion(int index) const;
    void updateTemperature(int index, Point impulse);

    Graph& m_graph;
    const Settings m_settings;
    const std::function<double()> m_random;
    const int m_count;
    std::vector<Point> m_positions;
    std::vector<Body> m_bodies;
    /// The other ends of each node's in-edges and then its out-edges, those of node i from m_neighbourStarts[i] on.
    std::vector<int> m_neighbours;
    std::vector<int> m_neighbourStarts;
    /// Built again for every pass over the nodes: the far nodes seen from one of them move little in a pass.
    CellField m_cells;
    /// The longest desired edge length: the width of the cells whose nodes repel one by one.
    double m_edgeLength = 1;
    Point m_barycentreSum;
    double m_globalTemperature;
};

StaticGEMLayout::Simulation::Simulation(Graph& graph, const Settings& settings, std::function<double()> random)
    : m_graph(graph), m_settings(settings), m_random(std::move(random)), m_count(graph.numberOfNodes()),
      m_globalTemperature(settings.initialTemperature)
{
    graph.synchronizeProperties();
    for (const Node* node : graph.nodes()) {
        const Point position{m_random() * graph.width(), m_random() * graph.height()};
        const auto degree = static_cast<double>(node->inEdges().size() + node->outEdges().size());
        const double weight = degree / EDGES_PER_UNIT_OF_WEIGHT + 1;
        m_positions.push_back(position);
        m_bodies.push_back(
            {{}, settings.initialTemperature, 0, weight, settings.preferredEdgeLength + node->diameter()});
        m_barycentreSum += position * weight;
        m_neighbourStarts.push_back(static_cast<int>(m_neighbours.size()));
        for (const auto* edges : {&node->inEdges(), &node->outEdges()}) {
            for (const Edge* edge : *edges) {
                const int neighbour = graph.indexOf(edge->getOtherNode(node));
                if (neighbour != NO_INDEX)
                    m_neighbours.push_back(neighbour);
            }
        }
    }
    m_neighbourStarts.push_back(static_cast<int>(m_neighbours.size()));
    for (const Body& body : m_bodies)
        m_edgeLength = std::max(m_edgeLength, body.desiredLength);
}

void StaticGEMLayout::Simulation::run()
{
    std::vector<int> permutation;
    const long budget = std::max<long>(MIN_UPDATES, static_cast<long>(UPDATES_PER_NODE) * m_count);
    for (long update = 0; m_count > 1 && update < budget && m_globalTemperature > m_settings.minimalTemperature;
         ++update) {
        if (permutation.empty()) {
            permutation = permuteArray();
            if (m_count > ALL_PAIRS_LIMIT)
                m_cells.build(m_positions, m_edgeLength);
        }
        updateTemperature(permutation.back(), computeImpulse(permutation.back()));
        permutation.pop_back();
    }
    for (int i = 0; i < m_count; ++i)
        m_graph.nodes()[i]->setCenter(m_positions[i]);
    // The forces balance at about the desired length, which does not keep every box off every other.
    if (m_count > 1)
        separateBoxes(m_graph.nodes(), SEPARATION, {}, SEPARATION_ROUNDS);
}

std::vector<int> StaticGEMLayout::Simulation::permuteArray()
{
    std::vector<int> permutation(m_count);
    std::iota(permutation.begin(), permutation.end(), 0);
    for (int& entry : permutation)
        std::swap(entry, permutation[static_cast<int>(m_random() * (m_count - 1))]);
    return permutation;
}

Point StaticGEMLayout::Simulation::computeImpulse(int index)
{
    const Point position = m_positions[index];
    const double desiredLength = m_bodies[index].desiredLength;
    const double desiredSquare = desiredLength * desiredLength;
    const auto disturbance = [this] { return m_random() * 2 * MAXIMAL_DISTURBANCE - MAXIMAL_DISTURBANCE; };

    Point impulse = (m_barycentreSum / m_count - position) * m_settings.gravitationalConstant;
    impulse += Point{disturbance(), disturbance()};
    if (desiredSquare == 0)
        return impulse;

    impulse += repulsion(index) * desiredSquare;
    for (int i = m_neighbourStarts[index]; i < m_neighbourStarts[index + 1]; ++i) {
        const Point offset = position - m_positions[m_neighbours[i]];
        const double distance = offset.length();
        const double pull = m_settings.attractionFactor == 0 ? distance : distance * distance;
        impulse -= offset * pull / (desiredSquare * m_bodies[index].weight);
    }
    return impulse;
}

Point StaticGEMLayout::Simulation::repulsion(int index) const
{
    const Point position = m_positions[index];
    if (m_count > ALL_PAIRS_LIMIT)
        return m_cells.at(index, position, m_positions);
    Point sum;
    for (const Point other : m_positions) {
        const Point offset = position - other;
        const double squaredDistance = offset.x * offset.x + offset.y * offset.y;
        if (squaredDistance > 0)
            sum += offset / squaredDistance;
    }
    return sum;
}

void StaticGEMLayout::Simulation::updateTemperature(int index, Point impulse)
{
    static const double rotationThreshold = std::sin(std::numbers::pi / 2 + ROTATION_ANGLE / 2);
    static const double oscillationThreshold = std::cos(OSCILLATION_ANGLE / 2);

    Body& body = m_bodies[index];
    double& temperature = body.localTemperature;
    const Point previous = body.impulse;
    const double strength = impulse.length();
    body.impulse = strength > 0 && std::isfinite(strength) ? impulse * temperature / strength : Point{};
    m_positions[index] += body.impulse;
    m_barycentreSum += body.impulse * body.weight;

    const double lengths = body.impulse.length() * previous.length();
    if (!(lengths > 0))
        return;
    const double sine = (body.impulse.x * previous.y - body.impulse.y * previous.x) / lengths;
    const double cosine = (body.impulse.x * previous.x + body.impulse.y * previous.y) / lengths;

    m_globalTemperature -= temperature / m_count;
    if (sine > rotationThreshold)
        body.skewGauge += m_settings.rotationSensitivity;
    if (cosine * cosine > oscillationThreshold)
        temperature *= 1 + cosine + OSCILLATION_SENSITIVITY;
    temperature = std::min(temperature * (1 - body.skewGauge * body.skewGauge), m_settings.initialTemperature);
    m_globalTemperature += temperature / m_count;
}

StaticGEMLayout::StaticGEMLayout(Graph& graph, Options options)
    : Layout(graph, std::move(options), LayoutType::STATIC_GEM_LAYOUT)
{
    initParams();
}

void StaticGEMLayout::initParams()
{
    m_settings = {};
    if (originalGraph() && !originalGraph()->nodes().empty())
        m_settings.rotationSensitivity = rotationSensitivityFor(originalGraph()->numberOfNodes());
}

ParameterList StaticGEMLayout::params() const
{
    return withPacking({
        Parameter::number("Minimal Node Temperature", minimalTemperature(), 0, 3),
        Parameter::number("Initial Node Temperature", initialTemperature(), 0, 1000),
        Parameter::number("Optimal Edge Length ", preferredEdgeLength(), 0, 200),
    });
}

void StaticGEMLayout::readParams(const ParameterList& params)
{
    m_settings.minimalTemperature = params[0].value;
    m_settings.initialTemperature = params[1].value;
    m_settings.preferredEdgeLength = params[2].value;
    readPacking(params);
    notifyParametersChanged();
}

void StaticGEMLayout::performComputation()
{
    Settings settings = m_settings;
    // The layout may have been made while the graph was still empty.
    if (settings.rotationSensitivity == 0)
        settings.rotationSensitivity = rotationSensitivityFor(graph().numberOfNodes());
    Simulation(graph(), settings, environment().random ? environment().random : seededRandom(std::random_device()()))
        .run();

    applyPlacementOptions();
    if (graph().numberOfNodes() > 1)
        updateStraightEdges();
}

} // namespace dravlo::diagram::layouts
