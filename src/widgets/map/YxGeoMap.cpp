/*
 * Turns marker records into symbols on the map canvas it extends, and passes changes of the view
 * on to the application. Each call of setDataProvider() replaces all markers. Places come as
 * degrees and are projected to Web Mercator before the map gets them, while drawMarker() chooses
 * shape, colour and size from the record.
 */
#include "widgets/map/YxGeoMap.h"

#include "components/PropertyTable.h"
#include "maps/MapView.h"
#include "maps/MarkerSymbols.h"

#include <QHash>

#include <cmath>

namespace yorvex {

using data::Value;

namespace {

constexpr QSizeF defaultSize(400, 300);
constexpr double defaultMarkerSize = 22;
constexpr runtime::Rgb defaultMarkerColor = 0x009933;

// The fallback covers text that is no number as well as an infinite one, so callers can draw with
// the result unchecked.
double numberOr(const Value& value, double fallback)
{
    const double number = value.parseFloat();
    return std::isfinite(number) ? number : fallback;
}

void drawMarker(runtime::Sprite& marker, const Value& record)
{
    static const QHash<QString, runtime::Rgb> dots{{"bluedot", 0x2F7DD1},
                                                   {"reddot", 0xE03131},
                                                   {"greendot", 0x2FA84F},
                                                   {"yellowdot", 0xF2C811},
                                                   {"orangedot", 0xF27C11}};
    const QString type = record["type"].toString();
    if (dots.contains(type)) {
        // Width and height fall back separately when missing, zero or negative: a width of 30
        // without a height gives a dot of 30 by naturalDotSize.
        const auto side = [&](const char* key) {
            const double length = numberOr(record[key], 0);
            return length > 0 ? length : maps::naturalDotSize;
        };
        maps::drawDot(marker.graphics(), dots[type], {side("width"), side("height")});
        marker.setRotation(numberOr(record["angle"], 0));
        return;
    }
    maps::SimpleMarkerSymbol{maps::SimpleMarkerSymbol::styleFromName(type), numberOr(record["size"], defaultMarkerSize),
                             components::toRgb(record["color"], defaultMarkerColor), numberOr(record["alpha"], 0)}
        .draw(marker.graphics());
}

} // namespace

void YxGeoMap::init()
{
    ESRIArcGISBackground::init();
    setName("geoMap");
    setSize(defaultSize.width(), defaultSize.height());
    // The application is looked up at each event, not once here. One that does not implement
    // ElementEditor simply hears nothing.
    addEventListener(DATA_CHANGE, this, [this](runtime::Event& event) {
        if (const auto editor = std::dynamic_pointer_cast<ElementEditor>(application()))
            editor->handleElementModify(event);
    });
}

const components::PropertyTable& YxGeoMap::propertyTable() const
{
    static const components::PropertyTable table(
        &ESRIArcGISBackground::propertyTable(),
        {components::bindProperty("geoMap", &YxGeoMap::getMapCenter, &YxGeoMap::setMapCenter)});
    return table;
}

void YxGeoMap::setDataProvider(const Value& markers)
{
    // The list is kept whole, including records that get no marker below, so dataProvider()
    // returns what was set.
    m_markers = markers;
    map().clearMarkers();
    for (const Value& record : markers.values()) {
        // The point's x is the longitude and its y the latitude. A longitude of 0 is accepted;
        // only the latitude is tested for 0.
        const QPointF place(record["longitude"].parseFloat(), record["latitude"].parseFloat());
        if (!runtime::isFinite(place) || place.y() == 0)
            continue;
        runtime::Sprite& marker = map().addMarker(maps::geographicToWebMercator(place));
        drawMarker(marker, record);
        marker.setToolTip(record["label"].toString());
    }
}

} // namespace yorvex
