#pragma once

#include "widgets/map/ESRIArcGISBackground.h"

namespace yorvex {

/// What an application implements, beside `WidgetApplication`, to hear that the view of a map widget has changed. An
/// editor would store it; the viewer does not.
class ElementEditor {
public:
    virtual ~ElementEditor() = default;
    virtual void handleElementModify(runtime::Event& event) = 0;
};

/// The map widget of a dashboard: the map canvas with a marker for each row of its element's status data.
class YxGeoMap final : public ESRIArcGISBackground {
public:
    QString className() const override { return "YxGeoMap"; }

    /// Marker records: latitude, longitude, type and label; width, height and angle for the types "bluedot", "reddot",
    /// "greendot", "yellowdot" and "orangedot"; size, color and alpha for all others. A record without a place, or on
    /// latitude 0, has no marker.
    const data::Value& dataProvider() const { return m_markers; }
    void setDataProvider(const data::Value& markers);

protected:
    void init() override;
    bool yieldsDragsWhileEditing() const override { return true; }
    const components::PropertyTable& propertyTable() const override;

private:
    data::Value m_markers = data::Value::list();
};

} // namespace yorvex
