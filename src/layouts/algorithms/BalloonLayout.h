#pragma once

#include "layouts/algorithms/CircleBounds.h"
#include "layouts/algorithms/TreeLayout.h"

namespace dravlo::diagram::layouts {

/// Draws a tree as nested balloons: the children of each node lie on a circle around it that is large enough for their
/// own balloons. Edges are always straight. The setters throw a LayoutError for a value out of bounds.
class BalloonLayout final : public TreeLayout, public CircleBounds {
public:
    explicit BalloonLayout(Graph& graph, Options options = {.disableCenterAfterLayout = true});

    ParameterList params() const override;
    void initParams() override { m_settings = {}; }

    double nodesSpacing() const { return m_settings.nodesSpacing; }
    void setNodesSpacing(double spacing) { changeChecked(m_settings, &Settings::nodesSpacing, spacing); }
    /// The sector, in degrees and facing away from its parent, over which a node spreads its children.
    double childAngularSector() const { return m_settings.childSector; }
    void setChildAngularSector(double degrees) { changeChecked(m_settings, &Settings::childSector, degrees); }
    double rootAngularSector() const { return m_settings.rootSector; }
    void setRootAngularSector(double degrees) { changeChecked(m_settings, &Settings::rootSector, degrees); }
    OverlapMethod overlappingAvoidMethod() const { return m_settings.method; }
    void setOverlappingAvoidMethod(OverlapMethod method) { change(m_settings.method, method); }
    /// Whether children share a sector equally instead of by the size of their balloons.
    bool useEvenAngles() const { return m_settings.useEvenAngles; }
    void setUseEvenAngles(bool even) { change(m_settings.useEvenAngles, even); }

private:
    struct Settings {
        double nodesSpacing = 5;
        double childSector = 360;
        double rootSector = 360;
        OverlapMethod method = OverlapMethod::APPROXIMATE_OVERLAP_AVOID;
        bool useEvenAngles = false;

        void check() const;
    };

    struct Balloon {
        /// From the node to the centres of its children.
        double innerRadius = 0;
        /// Of the whole balloon, as the parent sees it.
        double outerRadius = 0;
        double childrenRadiusSum = 0;
        double maxChildrenRadius = 0;
    };

    void readParams(const ParameterList& params) override;
    void placeNodes() override;
    void updateEdges() override { updateStraightEdges(); }

    /// In radians.
    double sectorOf(int slot) const;
    double radiusOf(int slot) const;
    double innerRadiusOf(int slot, const Balloon& balloon) const;
    std::vector<Balloon> calculateNodesRadius() const;
    /// Each child's share of the parent's sector.
    std::vector<double> calculateAngles(int parent, const std::vector<Balloon>& balloons) const;

    Settings m_settings;
};

} // namespace dravlo::diagram::layouts
