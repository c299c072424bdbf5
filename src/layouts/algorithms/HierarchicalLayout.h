#pragma once

#include "layouts/algorithms/TreeLayout.h"

namespace dravlo::diagram::layouts {

/// Draws a tree level by level, with parents centred over their children and subtrees as close as the node distance
/// allows.
class HierarchicalLayout final : public TreeLayout {
public:
    static constexpr double MIN_LAYER_DISTANCE = 0;
    static constexpr double MAX_LAYER_DISTANCE = 250;
    static constexpr double MIN_SIBLING_DISTANCE = 0;
    static constexpr double MAX_SIBLING_DISTANCE = 250;

    explicit HierarchicalLayout(Graph& graph, Options options = {});

    ParameterList params() const override;
    void initParams() override { m_settings = {}; }

    /// The free space between the largest nodes of neighbouring levels.
    double layerDistance() const { return m_settings.layerDistance; }
    void setLayerDistance(double distance) { change(m_settings.layerDistance, distance); }
    /// The free space between neighbours on a level.
    double defaultNodeDistance() const { return m_settings.nodeDistance; }
    void setDefaultNodeDistance(double distance) { change(m_settings.nodeDistance, distance); }
    Orientation orientation() const { return m_settings.orientation; }
    void setOrientation(Orientation orientation) { change(m_settings.orientation, orientation); }

private:
    struct Settings {
        double layerDistance = 5;
        double nodeDistance = 5;
        Orientation orientation = Orientation::ORIENTATION_TOP_DOWN;
    };

    void readParams(const ParameterList& params) override;
    void placeNodes() override;
    Path bendsOf(const TreeEdge& edge, bool orthogonal) const override;
    /// The distance of each level's middle line from the top of the drawing.
    std::vector<double> computeHeightArray() const;

    Settings m_settings;
};

} // namespace dravlo::diagram::layouts
