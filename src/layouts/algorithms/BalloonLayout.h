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
        /// How far from the node its subtree reaches.
        double outerRadius = 0;
        /// The node's direction from its parent, measured from the parent's direction.
        double angle = 0;
        double childrenRadiusSum = 0;
        double maxChildrenRadius = 0;
        double ownRadius = 0;
        /// The corners of a convex polygon around the circles of the node's subtree, in the frame of the node whose x
        /// axis points away from its parent. Empty for a leaf, whose own circle is all it takes.
        std::vector<Point> hull;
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
    /// The least distance from a parent at which a child's subtree keeps clear of the parent.
    double nearestDistance(int parent, const Balloon& child) const;
    /// The angles, seen from the parent, that a child's subtree takes when the child is put at that distance.
    Extent extentAt(const Balloon& child, double distance) const;
    /// The polygon around a node's subtree once its children have their places.
    void enclose(int parent, std::vector<Balloon>& balloons) const;
    /// The least distance from low on at which fits() holds, which it does from some distance on.
    template <typename Fits>
    static double leastDistance(double low, Fits fits);
    /// Gives the children their angles from the parent's direction, and answers their distance from it. Below the root
    /// they spread over no more than the fan, in radians.
    double placeChildren(int parent, std::vector<Balloon>& balloons, double fan) const;
    /// Places the children of a node below the root in the fan that takes the least room.
    void narrowest(int parent, std::vector<Balloon>& balloons) const;
    /// Of the subtree and the room between it and its parent.
    double shadowArea(const Balloon& balloon) const;
    std::vector<Balloon> calculateNodesRadius() const;
    /// Each child's share of the parent's sector.
    std::vector<double> calculateAngles(int parent, const std::vector<Balloon>& balloons) const;

    Settings m_settings;
};

} // namespace dravlo::diagram::layouts
