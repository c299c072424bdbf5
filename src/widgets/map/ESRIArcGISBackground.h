#pragma once

#include "components/Canvas.h"
#include "runtime/net/Request.h"
#include "widgets/Widget.h"

namespace components {
class Image;
class Label;
class ToggleButtonBar;
} // namespace components

namespace maps {
class MapView;
class SmallPrint;
} // namespace maps

namespace yorvex {

/// The map canvas: a live map with a choice of five base maps, or the snapshot of one that its record holds.
///
/// Its view is kept in map centre records {x: longitude, y: latitude, scale, view: index of the base map}. The base
/// maps' addresses come from the `Configuration`.
class ESRIArcGISBackground : public components::Canvas, public Widget {
public:
    /// Dispatched at every change of the view.
    static constexpr std::string_view DATA_CHANGE = "dataChange";
    /// Dispatched on the canvas's parent by whoever ends the editing of that parent.
    static constexpr std::string_view DEACTIVATE = "deactivate";

    QString className() const override { return "ESRIArcGISBackground"; }

    /// The record itself. Its "content" is a snapshot to show outside edit mode, and its "apidata" the map's centre.
    const data::Value& record() const { return m_record; }
    void setData(const data::Value& record) override;

    data::Value getMapCenter() const;
    /// Stores the centre in the record, and goes there as soon as the map has loaded.
    void setMapCenter(const data::Value& centre);
    void resetMap();
    /// Brings the information label up to date and dispatches DATA_CHANGE.
    void updateMap();
    bool loaded() const { return m_loaded; }

    /// A picture of the live map, which also becomes the snapshot.
    QImage getBitmap();
    /// {x: longitude, y: latitude} of a point of the canvas, as texts with six decimals.
    data::Value pointToMap(QPointF point) const;
    QPointF mapToPoint(double longitude, double latitude) const;

    /// Entering edit mode drops the record's snapshot for good.
    void setEditMode(bool editMode) override;

    /// For a server that has tiles of its own: their path on that server, with "{layer}" (1 to 5), "{z}", "{x}" and
    /// "{y}". While it is empty the configured addresses count.
    const QString& tilePath() const { return m_tilePath; }
    void setTilePath(const QString& path);

    /// The address of the server's geo service.
    const QString& uri() const { return m_uri; }
    bool showsSnapshot() const;
    const QString& informationText() const;
    maps::MapView& map() const { return *m_map; }

protected:
    void init() override;
    void createChildren() override;
    void updateDisplayList(double width, double height) override;
    const components::PropertyTable& propertyTable() const override;

    /// Whether, in edit mode, a drag is left to the symbol around the map until the map has been double-clicked.
    virtual bool yieldsDragsWhileEditing() const { return false; }

private:
    void createMap();
    void createOverlays();
    void placeToggleBarAndInformation();
    void setUpMap();
    void showBaseMap();
    void showSnapshot(bool show);
    void setNavigation(bool enabled);
    void restoreNavigation();
    void enterMap();

    data::Value m_record = data::Value::map();
    QString m_tilePath;
    QString m_uri;
    bool m_loaded = false;
    runtime::Request m_decoding;

    std::shared_ptr<components::Image> m_snapshot;
    std::shared_ptr<maps::MapView> m_map;
    std::shared_ptr<components::ToggleButtonBar> m_toggleBar;
    std::shared_ptr<maps::SmallPrint> m_information;
    std::shared_ptr<components::Label> m_editingHint;
};

} // namespace yorvex
