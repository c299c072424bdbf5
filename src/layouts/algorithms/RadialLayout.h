#pragma once

#include "layouts/algorithms/CircleBounds.h"
#include "layouts/algorithms/TreeLayout.h"

namespace dravlo::diagram::layouts {

/// Puts the root in the middle and every level on a ring around it. Each subtree gets a sector in proportion to its
/// leaves, and children keep the cyclic order in which they lay around their parent. The setters throw a LayoutError
/// for a value out of bounds.
class RadialLayout final : public TreeLayout, public CircleBounds {
public:
    explicit RadialLayout(Graph& graph, Options options = {.disableCenterAfterLayout = true});

    ParameterList params() const override;
    void initParams() override { m_settings = {}; }

    /// The least distance from one ring to the next, for rings of two nodes or more.
    double minimalRadius() const { return m_settings.minimalRadius; }
    void setMinimalRadius(double radius) { changeChecked(m_settings, &Settings::minimalRadius, radius); }
    double nodesSpacing() const { return m_settings.nodesSpacing; }
    void setNodesSpacing(double spacing) { changeChecked(m_settings, &Settings::nodesSpacing, spacing); }
    /// Where the drawing's sector starts, from 0 to 180 degrees.
    double angle1() const { return m_settings.angle1; }
    void setAngle1(double degrees) { changeChecked(m_settings, &Settings::angle1, degrees); }
    /// Where it ends, from 180 to 360 degrees.
    double angle2() const { return m_settings.angle2; }
    void setAngle2(double degrees) { changeChecked(m_settings, &Settings::angle2, degrees); }
    OverlapMethod overlappingAvoidMethod() const { return m_settings.method; }
    void setOverlappingAvoidMethod(OverlapMethod method) { change(m_settings.method, method); }

private:
    struct Settings {
        double minimalRadius = 0;
        double nodesSpacing = 5;
        double angle1 = 0;
        double angle2 = 360;
        OverlapMethod method = OverlapMethod::APPROXIMATE_OVERLAP_AVOID;

        void check() const;
    };

    void readParams(const ParameterList& params) override;
    void placeNodes() override;
    Path bendsOf(const TreeEdge& edge, bool orthogonal) const override;

    std::vector<double> calculateAngularWedges() const;
    std::vector<int> sortChildrenAngles(int parent) const;
    /// Fills the angles, and answers the slots of each level in angular order.
    std::vector<std::vector<int>> calculatePolarAngles();
    double calculateRingRadius(const std::vector<int>& ring, double innerRadius, double innerReach) const;
    /// The radius of the circle around the largest box of a ring.
    double reachOf(const std::vector<int>& ring) const;

    /// The radius at which two nodes of a ring, by slot, keep their spacing; as Graph::getBestRadius().
    double bestRadius(int a, int b) const;

    Settings m_settings;
    /// By slot, for the length of a run: where the nodes stood before it, and the room each takes on a circle. Reading
    /// them here spares the jumps from node to node in a large tree.
    std::vector<Point> m_centers;
    std::vector<double> m_extents;
    std::vector<Point> m_sizes;
    /// By slot, in radians.
    std::vector<double> m_angles;
    /// By level.
    std::vector<double> m_radii;
};

} // namespace dravlo::diagram::layouts
