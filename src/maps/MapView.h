#pragma once

#include "components/PointerDrag.h"
#include "components/UIComponent.h"
#include "maps/TileLayer.h"

namespace components {
class Button;
}

namespace runtime {
class MouseEvent;
}

namespace maps {

class SmallPrint;

/// A tiled base map with markers on it, which the user pans by dragging and zooms with the wheel or two buttons.
/// It has loaded, and starts to fetch tiles, when its creation is complete.
class MapView final : public components::UIComponent {
public:
    static constexpr std::string_view LOAD = "load";
    /// Centre or scale has changed, by whatever means.
    static constexpr std::string_view EXTENT_CHANGE = "extentChange";
    /// Follows the extent change of a zoom by the user.
    static constexpr std::string_view ZOOM_END = "zoomEnd";

    explicit MapView(std::shared_ptr<TileCache> cache = TileCache::shared());

    bool loaded() const { return m_loaded; }

    const TileSource& baseMap() const { return m_source; }
    void setBaseMap(const TileSource& source);
    const TileLayer& tileLayer() const { return *m_tiles; }

    Viewport viewport() const { return {m_centre, m_scale, size()}; }
    /// Both are kept to what can be shown, and a value that is no number leaves things as they are.
    void setView(QPointF centre, double scale);
    /// Goes so many of the base map's levels in or out, keeping a point of the view in its place.
    void zoomBy(int levels, QPointF fixedPoint);

    bool navigationEnabled() const { return m_navigationEnabled; }
    void setNavigationEnabled(bool enabled);

    /// A new, empty marker whose origin stays on a map point. The caller draws it and may give it a tool tip.
    runtime::Sprite& addMarker(QPointF mapPoint);
    void clearMarkers();
    /// Bottom to top.
    const Children& markers() const { return m_markerLayer->children(); }

protected:
    void init() override;
    void updateDisplayList(double width, double height) override;

private:
    std::shared_ptr<components::Button> addZoomButton(int levels);
    void startPan(runtime::MouseEvent& event);
    void turnWheel(runtime::MouseEvent& event);
    void placeAttribution();

    TileSource m_source;
    QPointF m_centre;
    double m_scale = scaleOfLevel(0);
    bool m_loaded = false;
    bool m_navigationEnabled = true;

    std::shared_ptr<TileLayer> m_tiles;
    std::shared_ptr<runtime::Shape> m_markerLayer;
    std::vector<QPointF> m_markerPoints;
    std::shared_ptr<components::Button> m_zoomIn;
    std::shared_ptr<components::Button> m_zoomOut;
    std::shared_ptr<SmallPrint> m_attribution;

    components::PointerDrag m_pan;
    bool m_panned = false;
    /// Touch pads send fractions of a notch.
    double m_notches = 0;
};

} // namespace maps
