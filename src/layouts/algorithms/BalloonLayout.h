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
        /// Of the circle around the node's subtree.
        double outerRadius = 0;
        /// Where that circle's centre lies from the node, the x axis pointing away from the node's parent.
        Point offset;
        /// The node's direction from its parent, measured from the parent's direction.
        double angle = 0;
        double childrenRadiusSum = 0;
        double maxChildrenRadius = 0;
        double ownRadius = 0;
        /// Whether the subtree lies, beyond the node's own circle, within the angles from fanLow to fanHigh as seen
        /// from the node, and within the reach of it. Otherwise only its circle holds it.
        bool fan = false;
        double fanLow = 0;
        double fanHigh = 0;
        double reach = 0;
    };

    /// The angles, from a child's direction, that its subtree takes as seen from the parent.
    struct Extent {
        double low;
        double high;
    };

    void readParams(const ParameterList& params) override;
    void placeNodes() override;
    void updateEdges() override { updateStraightEdges(); }

    /// In radians.
    double sectorOf(int slot) const;
    double radiusOf(int slot) const;
    /// The least distance from a parent at which a child's balloon keeps clear of the parent.
    double nearestDistance(int parent, const Balloon& child) const;
    /// The angles, seen from the parent, that a child's subtree takes when the child is put at that distance.
    Extent extentAt(const Balloon& child, double distance) const;
    void describeFan(int parent, std::vector<Balloon>& balloons, double distance,
                     const std::vector<Extent>& extents) const;
    /// The least distance from low on at which fits() holds, which it does from some distance on.
    template <typename Fits>
    static double leastDistance(double low, Fits fits);
    /// Gives the children their angles from the parent's direction, and answers their distance from it.
    double placeChildren(int parent, std::vector<Balloon>& balloons) const;
    std::vector<Balloon> calculateNodesRadius() const;
    /// Each child's share of the parent's sector.
    std::vector<double> calculateAngles(int parent, const std::vector<Balloon>& balloons) const;

    Settings m_settings;
};

} // namespace dravlo::diagram::layouts
