/*
 * Shows an interactive map or, in its place, a stored picture of it; `showSnapshot` reveals one
 * and hides the other. The record supplies both: "content" is the picture, decoded through a
 * callback, and "apidata" the centre, scale and base map, applied once the map has loaded. The
 * base map follows the toggle bar's index, so that index is set before `showBaseMap` runs. Changes
 * of the map's extent end in `updateMap`, which refreshes the text and dispatches DATA_CHANGE.
 * While editing, drags can be kept from the map until a double click hands them over.
 */
#include "widgets/map/ESRIArcGISBackground.h"

#include "components/PropertyTable.h"
#include "components/controls/Image.h"
#include "components/controls/Label.h"
#include "components/controls/ToggleButtonBar.h"
#include "data/NumberFormat.h"
#include "diagram/view/DiagramSprite.h"
#include "maps/MapView.h"
#include "maps/SmallPrint.h"
#include "runtime/Trace.h"
#include "runtime/display/Renderer.h"
#include "runtime/input/MouseEvent.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "widgets/map/BaseMaps.h"

namespace yorvex {

using data::Value;
using dravlo::diagram::DiagramSprite;
using maps::MapView;
using runtime::MouseEvent;

namespace {

constexpr double DEFAULT_LNG = -49.84;
constexpr double DEFAULT_LAT = -28.3;
constexpr double DEFAULT_SCALE = 9234300;
constexpr int DEFAULT_VIEW = 0;

/// A tenth of a metre on the ground.
constexpr int degreeDecimals = 6;
constexpr double toggleBarMargin = 5;
// Below this the bar stops shrinking: one 500 wide on a map 100 wide keeps 150 and runs over the
// right edge.
constexpr double smallestBarScale = 0.3;
constexpr double leastInformationInFontSizes = 10;
constexpr QSizeF hintSize(340, 100);

void fillParent(components::UIComponent& component)
{
    component.setPercentWidth(100);
    component.setPercentHeight(100);
}

} // namespace

void ESRIArcGISBackground::init()
{
    fillParent(*this);
    setDoubleClickEnabled(true);
    setScrollPolicy(components::ScrollPolicy::Off);
    // The map and the overlays must exist before the three calls after them, which use the toggle
    // bar, the information and the hint without checking for null.
    createMap();
    createOverlays();
    showBaseMap();
    showSnapshot(false);
    restoreNavigation();
}

void ESRIArcGISBackground::createMap()
{
    m_snapshot = addContent(runtime::make<components::Image>());
    fillParent(*m_snapshot);

    m_map = addContent(runtime::make<MapView>());
    fillParent(*m_map);
    m_map->setDoubleClickEnabled(true);
    m_map->addEventListener(MapView::LOAD, this, &ESRIArcGISBackground::setUpMap);
    m_map->addEventListener(MouseEvent::DOUBLE_CLICK, this, &ESRIArcGISBackground::enterMap);
}

void ESRIArcGISBackground::createOverlays()
{
    m_toggleBar = addContent(runtime::make<components::ToggleButtonBar>(baseMapNames()));
    m_toggleBar->setStyle("horizontalGap", 2);
    m_toggleBar->setStyle("paddingRight", 10);
    // Choosing another base map does not move the map, so `updateMap` is called here directly to
    // announce the new "view".
    m_toggleBar->addEventListener(components::ToggleButtonBar::ITEM_CLICK, this, [this] {
        showBaseMap();
        updateMap();
    });

    m_information = addChild(runtime::make<maps::SmallPrint>());

    m_editingHint = addContent(runtime::make<components::Label>(myResources().getString("MapEditingHint")));
    m_editingHint->setStyle("fontSize", 24);
    m_editingHint->setStyle("textAlign", "center");
    m_editingHint->setSize(hintSize.width(), hintSize.height());
    m_editingHint->setAlpha(0.8);
}

void ESRIArcGISBackground::createChildren()
{
    // Undoes what `enterMap` did to the navigation once the parent is deactivated.
    if (parent()) {
        parent()->addEventListener(DEACTIVATE, this, [this] {
            runtime::trace("ESRIArcGISBackground", "deselected");
            restoreNavigation();
        });
    }
    m_uri = YxFlexLib::getDefaultURI().uri + "/yorvex/ws/geoapi.php";
}

void ESRIArcGISBackground::updateDisplayList(double width, double height)
{
    Canvas::updateDisplayList(width, height);
    placeToggleBarAndInformation();
    m_editingHint->move((width - hintSize.width()) / 2, (height - hintSize.height()) / 2);
}

void ESRIArcGISBackground::placeToggleBarAndInformation()
{
    // On a small map the bar shrinks to keep all its buttons in reach, and the information gives way downwards.
    const double scale = std::clamp((width() - toggleBarMargin) / m_toggleBar->width(), smallestBarScale, 1.0);
    const QSizeF bar = m_toggleBar->size() * scale;
    m_toggleBar->setScale(scale);
    m_toggleBar->move(std::max(toggleBarMargin, width() - toggleBarMargin - bar.width()), toggleBarMargin);

    const double beside = m_toggleBar->x() - toggleBarMargin;
    // With a font size of 12 the text needs 120. On a map 800 wide, a bar of 500 starts at 295 and
    // leaves 290, so the text stays beside it. On one 400 wide, the bar shrinks to 395 and leaves
    // 0, so the text moves below and gets the full width.
    const bool fitsBeside = beside >= leastInformationInFontSizes * textFormat().size;
    m_information->fit(textFormat(), fitsBeside ? beside : width());
    m_information->setY(fitsBeside ? 0 : bar.height() + 2 * toggleBarMargin);
}

const components::PropertyTable& ESRIArcGISBackground::propertyTable() const
{
    static const components::PropertyTable table(
        &Canvas::propertyTable(),
        {
            components::bindProperty("tilePath", &ESRIArcGISBackground::tilePath, &ESRIArcGISBackground::setTilePath),
        });
    return table;
}

// ---- The record and its snapshot ----

void ESRIArcGISBackground::setData(const Value& record)
{
    // Anything but a map counts as an empty record, so the lookups and `set` calls elsewhere can
    // rely on a map.
    m_record = record.isMap() ? record : Value::map();
    // A picture still being decoded belongs to the previous record and must not appear over this
    // one.
    m_decoding.cancel();
    const QByteArray content = m_record["content"].toBytes();
    if (content.isEmpty()) {
        showSnapshot(false);
        return;
    }
    // Until the picture arrives, whatever was visible stays. The edit mode is asked for on
    // arrival, not now.
    m_decoding = runtime::loadPictureBytes(content, [this](const runtime::Picture& picture) {
        m_snapshot->setPicture(picture);
        showSnapshot(!editMode());
    });
}

void ESRIArcGISBackground::showSnapshot(bool show)
{
    // Without a picture the map stays visible, even when the snapshot was asked for.
    show = show && !m_snapshot->picture().isNull();
    m_snapshot->setVisible(show);
    m_map->setVisible(!show);
    m_toggleBar->setVisible(!show);
    m_information->setVisible(!show);
}

bool ESRIArcGISBackground::showsSnapshot() const
{
    return m_snapshot->visible();
}

QImage ESRIArcGISBackground::getBitmap()
{
    // Carries out pending layout first, so that the picture has the current size. Only the map is
    // drawn, without the toggle bar and the information. The picture also replaces the snapshot's,
    // but neither the visibility nor the record's "content" changes here.
    validateNow();
    QImage bitmap = runtime::snapshot(*m_map, {data::toInt32(width()), data::toInt32(height())});
    m_snapshot->setPicture({bitmap});
    return bitmap;
}

// ---- The view ----

void ESRIArcGISBackground::setUpMap()
{
    m_loaded = true;
    // Listening starts before the view is placed, so an extent change caused by the calls below is
    // reported too.
    m_map->addEventListener(MapView::EXTENT_CHANGE, this, &ESRIArcGISBackground::updateMap);
    m_map->addEventListener(MapView::ZOOM_END, this, &ESRIArcGISBackground::updateMap);
    // The default view comes first, so that it stands in for whatever a stored centre lacks.
    const Value stored = m_record["apidata"];
    // Overwrites "apidata" with the default, which is why the stored centre was read beforehand.
    // If that is not a map, `setMapCenter` ignores it and the default remains.
    resetMap();
    setMapCenter(stored);
}

void ESRIArcGISBackground::setMapCenter(const Value& centre)
{
    if (!centre.isMap())
        return;
    // Kept even before the map has loaded; `setUpMap` then reads it from the record and applies
    // it.
    m_record.set("apidata", centre);
    if (!m_loaded)
        return;
    // The index goes first because `showBaseMap` reads it from the bar.
    m_toggleBar->setSelectedIndex(centre["view"].toInt());
    showBaseMap();
    // Records hold degrees, while the map works in Web Mercator, so the centre is projected here
    // and `getMapCenter` converts it back.
    m_map->setView(maps::geographicToWebMercator({centre["x"].parseFloat(), centre["y"].parseFloat()}),
                   centre["scale"].toNumber());
}

void ESRIArcGISBackground::resetMap()
{
    setMapCenter(
        Value::map({{"x", DEFAULT_LNG}, {"y", DEFAULT_LAT}, {"scale", DEFAULT_SCALE}, {"view", DEFAULT_VIEW}}));
}

Value ESRIArcGISBackground::getMapCenter() const
{
    const maps::Viewport viewport = m_map->viewport();
    const QPointF centre = maps::webMercatorToGeographic(viewport.centre);
    return Value::map({{"x", data::roundToDecimals(centre.x(), degreeDecimals)},
                       {"y", data::roundToDecimals(centre.y(), degreeDecimals)},
                       {"scale", data::roundToDecimals(viewport.scale, 2)},
                       {"view", m_toggleBar->selectedIndex()}});
}

void ESRIArcGISBackground::updateMap()
{
    const Value centre = getMapCenter();
    m_information->setText(QString("x: %1 y: %2 scale: %3")
                               .arg(centre["x"].toString(), centre["y"].toString(), centre["scale"].toString()));
    // The new text may need another fit, which the next `updateDisplayList` gives it.
    invalidateDisplayList();
    dispatchEvent(runtime::Event(DATA_CHANGE));
}

const QString& ESRIArcGISBackground::informationText() const
{
    return m_information->text();
}

Value ESRIArcGISBackground::pointToMap(QPointF point) const
{
    // Goes from screen to projected map to degrees, the reverse of `mapToPoint`.
    const QPointF place = maps::webMercatorToGeographic(m_map->viewport().toMap(point));
    return Value::map(
        {{"x", data::toFixed(place.x(), degreeDecimals)}, {"y", data::toFixed(place.y(), degreeDecimals)}});
}

QPointF ESRIArcGISBackground::mapToPoint(double longitude, double latitude) const
{
    return m_map->viewport().toScreen(maps::geographicToWebMercator({longitude, latitude}));
}

void ESRIArcGISBackground::setTilePath(const QString& path)
{
    m_tilePath = path;
    showBaseMap();
}

void ESRIArcGISBackground::showBaseMap()
{
    const int view = m_toggleBar->selectedIndex();
    // A tile path takes precedence over the configuration. If `serverBaseMap` refuses it, the map
    // gets an empty source and does not fall back to the configured one.
    m_map->setBaseMap(m_tilePath.isEmpty() ? configuredBaseMap(view) : serverBaseMap(m_tilePath, view));
}

// ---- Edit mode ----

void ESRIArcGISBackground::setEditMode(bool editMode)
{
    // Entering and leaving both give the holder its dragging back, which `enterMap` may have
    // switched off.
    if (auto* holder = dynamic_cast<DiagramSprite*>(parent()))
        holder->setDragenabled(true);
    Widget::setEditMode(editMode);
    if (editMode) {
        // Editing makes the stored picture out of date, so it is dropped along with any decoding
        // that would still deliver it.
        m_record.set("content", nullptr);
        m_decoding.cancel();
    }
    restoreNavigation();
    // On entering, "content" has just been emptied, so the map appears. On leaving, the snapshot
    // appears only if the record has content again and a picture is there.
    showSnapshot(m_record["content"].toBool());
}

void ESRIArcGISBackground::restoreNavigation()
{
    // Navigation is off only while editing with `yieldsDragsWhileEditing()` true; in all other
    // cases the map takes the drags.
    setNavigation(!editMode() || !yieldsDragsWhileEditing());
}

void ESRIArcGISBackground::setNavigation(bool enabled)
{
    m_map->setNavigationEnabled(enabled);
    // The hint is visible exactly while the map does not respond to navigation.
    m_editingHint->setVisible(!enabled);
}

void ESRIArcGISBackground::enterMap()
{
    // Holder and map would compete for the same drag, so one is switched off as the other is
    // switched on. Outside a `DiagramSprite` a double click changes nothing here.
    if (auto* holder = dynamic_cast<DiagramSprite*>(parent())) {
        holder->setDragenabled(false);
        setNavigation(true);
    }
}

} // namespace yorvex
