#pragma once

#include "layouts/algorithms/TreeLayout.h"

namespace dravlo::diagram::layouts {

class LevelAxes;

/// Shares the root's subtrees between two sides and grows each side outwards level by level, with the children of a
/// node stacked and the stack bent into an arc. Children alternate between the sides unless their extra data names one.
/// Afterwards each node's orientation() tells its side. The vertical form is the horizontal one turned a quarter turn.
class MindMapLayout final : public TreeLayout {
public:
    explicit MindMapLayout(Graph& graph, Options options = {.disableCenterAfterLayout = true});

    ParameterList params() const override;
    void initParams() override;

    MindMapOrientation orientation() const { return m_settings.orientation; }
    void setOrientation(MindMapOrientation orientation) { change(m_settings.orientation, orientation); }
    double layerDistance() const { return m_settings.layerDistance; }
    void setLayerDistance(double distance) { change(m_settings.layerDistance, distance); }
    double defaultNodeDistance() const { return m_settings.nodeDistance; }
    void setDefaultNodeDistance(double distance) { change(m_settings.nodeDistance, distance); }
    /// How far a child that is level with its parent is pushed outwards.
    int curveDisplacement() const { return m_settings.curveDisplacement; }
    void setCurveDisplacement(int displacement) { change(m_settings.curveDisplacement, displacement); }
    /// Whether every stack is bent, or only the root's.
    bool curveAll() const { return m_settings.curveAll; }
    void setCurveAll(bool all) { change(m_settings.curveAll, all); }

private:
    struct Settings {
        double layerDistance = 20;
        double nodeDistance = 20;
        MindMapOrientation orientation = MindMapOrientation::ORIENTATION_HORIZONTAL;
        int curveDisplacement = 20;
        bool curveAll = false;
    };

    enum Side { Left = -1, Right = 1 };

    struct Branch {
        Side side = Right;
        /// The height of the band that the node and its subtree take.
        double subtreeHeight = 0;
        double curveDisplacement = 0;
    };

    void readParams(const ParameterList& params) override;
    void placeNodes() override;
    Path bendsOf(const TreeEdge& edge, bool orthogonal) const override;

    LevelAxes axes() const;
    void initializeOrientation();
    void measureSubtrees();
    /// The height of the parent's children on one side, stacked.
    double stackHeight(int parent, Side side) const;
    /// By level: the distance from the level before.
    std::vector<double> computeWidthArray(Side side) const;
    void placeChildren(int parent, Side side, const std::vector<double>& widths);
    void rotate();

    Settings m_settings;
    /// By slot.
    std::vector<Branch> m_branches;
};

} // namespace dravlo::diagram::layouts
