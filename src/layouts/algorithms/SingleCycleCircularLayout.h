#pragma once

#include "layouts/algorithms/CircleBounds.h"
#include "layouts/algorithms/Layout.h"

namespace dravlo::diagram::layouts {

/// Puts all nodes on one circle or arc, in the order of the node list, just far enough out for neighbours to keep
/// apart. The setters throw a LayoutError for a value out of bounds.
class SingleCycleCircularLayout final : public Layout, public CircleBounds {
public:
    explicit SingleCycleCircularLayout(Graph& graph, Options options = {});

    ParameterList params() const override;
    void initParams() override { m_settings = {}; }

    double minimalRadius() const { return m_settings.minimalRadius; }
    void setMinimalRadius(double radius) { changeChecked(m_settings, &Settings::minimalRadius, radius); }
    double nodesSpacing() const { return m_settings.nodesSpacing; }
    void setNodesSpacing(double spacing) { changeChecked(m_settings, &Settings::nodesSpacing, spacing); }
    /// The arc over which the nodes are spread, in degrees.
    double angularSector() const { return m_settings.angularSector; }
    void setAngularSector(double degrees) { changeChecked(m_settings, &Settings::angularSector, degrees); }
    OverlapMethod overlappingAvoidMethod() const { return m_settings.method; }
    void setOverlappingAvoidMethod(OverlapMethod method) { changeChecked(m_settings, &Settings::method, method); }

private:
    struct Settings {
        double minimalRadius = 0;
        double nodesSpacing = 5;
        double angularSector = 360;
        OverlapMethod method = OverlapMethod::APPROXIMATE_OVERLAP_AVOID;

        void check() const;
    };

    void readParams(const ParameterList& params) override;
    void performComputation() override;
    void placeNodes();

    Settings m_settings;
};

} // namespace dravlo::diagram::layouts
