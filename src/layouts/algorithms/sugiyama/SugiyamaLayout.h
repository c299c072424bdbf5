#pragma once

#include "layouts/algorithms/Layout.h"

namespace dravlo::diagram::layouts {

struct SGraph;

/// Arranges any graph in parallel layers: breaks its cycles, ranks the nodes, orders each layer for few crossings,
/// assigns coordinates and routes the edges.
class SugiyamaLayout final : public Layout {
public:
    explicit SugiyamaLayout(Graph& graph, Options options = {});

    ParameterList params() const override;
    void initParams() override { m_settings = {}; }

    /// The gap between layers, in every orientation.
    int verticalDistance() const { return m_settings.verticalDistance; }
    void setVerticalDistance(int distance) { change(m_settings.verticalDistance, distance); }
    /// The gap between neighbours in a layer.
    int horizontalDistance() const { return m_settings.horizontalDistance; }
    void setHorizontalDistance(int distance) { change(m_settings.horizontalDistance, distance); }
    Orientation orientation() const { return m_settings.orientation; }
    void setOrientation(Orientation orientation) { change(m_settings.orientation, orientation); }
    /// 0 for polylines, 1 for curves. The setter ignores other values.
    int curvedEdges() const { return m_settings.curvedEdges; }
    void setCurvedEdges(int curved);
    /// 0 draws edges from the nodes' centres, 1 from their sides.
    int edgesFromCenter() const { return m_settings.edgesFromCenter; }
    void setEdgesFromCenter(int from) { change(m_settings.edgesFromCenter, from); }
    EdgeType edgeDrawing() const { return m_settings.edgeDrawing; }
    void setEdgeDrawing(EdgeType drawing) { change(m_settings.edgeDrawing, drawing); }
    /// Kept for the caller; the coordinates do not depend on it.
    LayersCentering layersCenteringPolicy() const { return m_layersCentering; }
    void setLayersCenteringPolicy(LayersCentering policy) { m_layersCentering = policy; }

private:
    struct Settings {
        int verticalDistance = 50;
        int horizontalDistance = 50;
        Orientation orientation = Orientation::ORIENTATION_TOP_DOWN;
        int curvedEdges = 0;
        int edgesFromCenter = 0;
        EdgeType edgeDrawing = EdgeType::STRAIGHT_LINE;
    };

    void readParams(const ParameterList& params) override;
    void performComputation() override;
    /// Centres the drawing and keeps it clear of the origin, counting the dummy nodes too.
    void placeDrawing(SGraph& layered) const;

    Settings m_settings;
    LayersCentering m_layersCentering = LayersCentering::CENTER_LAYERS_CENTERING;
};

} // namespace dravlo::diagram::layouts
