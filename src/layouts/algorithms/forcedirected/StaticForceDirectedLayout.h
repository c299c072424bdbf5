#pragma once

#include "layouts/algorithms/Layout.h"
#include "layouts/algorithms/forcedirected/ChargeField.h"

namespace dravlo::diagram::layouts {

class Node;

/// Edges are springs and nodes are charges. All nodes move in small steps, damped more and more, until the largest
/// move falls below the stability limit. The damping carries over from run to run, so a second run moves nothing until
/// initParams() is called. The setters throw a LayoutError for a value out of bounds; the parameter list is not
/// checked.
class StaticForceDirectedLayout : public Layout {
public:
    static constexpr double MIN_SPRING_LENGTH = 0;
    static constexpr double MAX_SPRING_LENGTH = 200;
    static constexpr double MIN_SPRING_RIGIDITY = 0;
    static constexpr double MAX_SPRING_RIGIDITY = 1;
    static constexpr double MIN_CHARGES_REPULSION = 0;
    static constexpr double MAX_CHARGES_REPULSION = 1;
    static constexpr double MIN_REPULSION_FACTOR = 0;
    static constexpr double MAX_REPULSION_FACTOR = 1;
    static constexpr double MIN_MOTION_LIMIT = 0;
    static constexpr double MAX_MOTION_LIMIT = 1;
    /// Ends a run that cannot settle, as with a stability limit of 0.
    static constexpr int MAX_BATCHES = 10'000;

    explicit StaticForceDirectedLayout(Graph& graph, Options options = {},
                                       LayoutType type = LayoutType::STATIC_FORCEDIRECTED_LAYOUT);

    ParameterList params() const override;
    void initParams() override;

    /// The rest length of a spring, and the least distance that counts in the repulsion.
    double springLength() const { return m_settings.springLength; }
    void setSpringLength(double length);
    double springRigidity() const { return m_settings.springRigidity; }
    void setSpringRigidity(double rigidity);
    double chargesRepulsion() const { return m_settings.chargesRepulsion; }
    void setChargesRepulsion(double repulsion);
    /// A node's charge for each unit of its width plus height.
    double repulsionFactor() const { return m_settings.repulsionFactor; }
    void setRepulsionFactor(double factor);
    /// The stability limit.
    double motionLimit() const { return m_settings.motionLimit; }
    void setMotionLimit(double limit);

protected:
    void readParams(const ParameterList& params) override;
    std::shared_ptr<Layout> createSetLayout(Graph& set) const override;
    void preLayoutProcessing() override;
    void performComputation() override;

    /// A fixed node pulls and pushes the others but does not move.
    virtual bool isFixed(const Node&) const { return false; }
    /// Called after every move of all nodes.
    virtual void nodesMoved() {}

    /// One batch of relaxations.
    void calculateForces();
    bool isSettled() const;
    /// Keeps every two boxes the spring length apart, in at most so many rounds of pushes.
    void separateNodes(int rounds = 100);
    void resetCooling() { m_cooling = {}; }

private:
    struct Settings {
        double springLength = 5;
        double springRigidity = 0.02;
        double chargesRepulsion = 0.05;
        double motionLimit = 0.1;
        int movePixelLimit = 3;
        double repulsionFactor = 0.25;
    };

    struct Cooling {
        double damper = 1;
        double maxMotion = 0;
        double lastMaxMotion = 0;
    };

    struct Particle {
        Point position;
        /// The displacement that the forces have gathered and that is not spent yet.
        Point deltaPosition;
        double repulsion = 0;
    };

    void spreadCoincidentNodes();
    void applySpringsAttraction();
    void applyNodesRepulsion();
    void moveNodes();
    void cool();

    Settings m_settings;
    Cooling m_cooling;
    /// In the order of the working graph's nodes.
    std::vector<Particle> m_particles;
    /// For the repulsion of large graphs, kept from one relaxation to the next for their memory.
    ChargeField m_field;
    std::vector<Point> m_positions;
    std::vector<double> m_charges;
};

} // namespace dravlo::diagram::layouts
