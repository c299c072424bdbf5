/*
 * Joins a tile layer, markers, two zoom buttons and a credit line into one map. Drags, wheel turns
 * and button clicks all end in setView(), which keeps centre and scale in range, asks for a
 * display pass and reports the change. The display pass hands the new viewport to the tiles and
 * places markers, buttons and credit from it. init() makes the children that the other methods
 * use, so it has to run before them.
 */
#include "maps/MapView.h"

#include "components/controls/Button.h"
#include "components/controls/Look.h"
#include "maps/SmallPrint.h"
#include "runtime/input/MouseEvent.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace maps {

using runtime::MouseEvent;

namespace {

constexpr double deepestLevel = 23;
/// The controls grow with the font size, for dashboards that are shown scaled down.
constexpr double zoomButtonInFontSizes = 2.8;
constexpr double zoomButtonShareOfMap = 0.2;
constexpr double edgeGap = 6;
/// A press that strays less than this is still a tap.
constexpr double panThreshold = 4;

/// Its sign is drawn, as no font centres a plus and a minus alike.
class ZoomButton final : public components::Button {
public:
    explicit ZoomButton(bool zoomsIn) : m_zoomsIn(zoomsIn) {}

protected:
    void drawSkin(State state, double width, double height) override
    {
        namespace look = components::look;
        look::drawPlate(graphics(), {0, 0, width, height}, state == State::Down ? look::border : look::paper,
                        state == State::Up ? look::border : look::accent);

        constexpr runtime::Rgb ink = 0x333333;
        const QPointF middle(width / 2, height / 2);
        // Draws from the middle both ways, so a bar is twice as long as `reach`: a button 30 wide
        // gets bars 12 long and 2 thick.
        const auto drawBar = [&](QPointF reach) {
            graphics().moveTo(middle - reach);
            graphics().lineTo(middle + reach);
        };
        graphics().lineStyle(width / 15, ink);
        drawBar({width / 5, 0});
        if (m_zoomsIn)
            drawBar({0, width / 5});
    }

private:
    bool m_zoomsIn;
};

} // namespace

MapView::MapView(std::shared_ptr<TileCache> cache) : m_tiles(runtime::make<TileLayer>(std::move(cache))) {}

void MapView::init()
{
    // The order of the children is their stacking: markers cover the tiles, and the credit and the
    // buttons lie above both.
    addChild(m_tiles);
    m_tiles->addEventListener(runtime::Event::CHANGE, this, &MapView::placeAttribution);
    m_markerLayer = addChild(runtime::make<runtime::Shape>());
    m_attribution = addChild(runtime::make<SmallPrint>());
    m_zoomIn = addZoomButton(1);
    m_zoomOut = addZoomButton(-1);

    addEventListener(MouseEvent::MOUSE_DOWN, this, &MapView::startPan);
    addEventListener(MouseEvent::MOUSE_WHEEL, this, &MapView::turnWheel);
    // The click that ends a drag stops here, so listeners further up take it for no tap.
    addEventListener(MouseEvent::CLICK, this, [this](MouseEvent& event) {
        if (m_panned)
            event.stopPropagation();
    });
    addEventListener(CREATION_COMPLETE, this, [this] {
        // Set before LOAD goes out, so that its listeners find loaded() true. The new display pass
        // is needed because earlier ones gave the tile layer an empty source.
        m_loaded = true;
        invalidateDisplayList();
        dispatchEvent(runtime::Event(LOAD));
    });
}

std::shared_ptr<components::Button> MapView::addZoomButton(int levels)
{
    auto button = addChild(runtime::make<ZoomButton>(levels > 0));
    button->addEventListener(MouseEvent::CLICK, this, [this, levels](MouseEvent& event) {
        event.stopPropagation();
        zoomBy(levels, {width() / 2, height() / 2});
    });
    return button;
}

void MapView::setBaseMap(const TileSource& source)
{
    if (std::exchange(m_source, source) == source)
        return;
    // The text shows only after the next fit(), which the display pass asked for below brings
    // about.
    m_attribution->setText(source.attribution);
    invalidateDisplayList();
}

void MapView::setView(QPointF centre, double scale)
{
    // Centre and scale fall back to their present values separately, so a bad centre does not stop
    // a good scale. The test `scale > 0` also fails for NaN.
    centre = runtime::isFinite(centre) ? QPointF(std::clamp(centre.x(), -worldRadius, worldRadius),
                                                 std::clamp(centre.y(), -worldRadius, worldRadius))
                                       : m_centre;
    scale = scale > 0 ? std::clamp(scale, scaleOfLevel(deepestLevel), scaleOfLevel(0)) : m_scale;
    // Without this return, a listener that answers EXTENT_CHANGE by setting the same view again
    // would go round without end.
    if (runtime::samePoint(centre, m_centre) && scale == m_scale)
        return;
    m_centre = centre;
    m_scale = scale;
    invalidateDisplayList();
    dispatchEvent(runtime::Event(EXTENT_CHANGE));
}

void MapView::zoomBy(int levels, QPointF fixedPoint)
{
    // Starts from the nearest whole level. A view already deeper than the source's last level is
    // not pulled back: with maxLevel 19 and a view at 21, zooming in stays at 21 and zooming out
    // goes to 20.
    const double present = std::round(levelOfScale(m_scale));
    Viewport zoomed = viewport();
    zoomed.scale = scaleOfLevel(std::clamp(present + levels, 0.0, std::max<double>(present, m_source.maxLevel)));
    // The centre shifts by as much as the map point under `fixedPoint` would otherwise have moved.
    // At the edge of the world setView() limits the centre, and the point may then slip.
    setView(m_centre + viewport().toMap(fixedPoint) - zoomed.toMap(fixedPoint), zoomed.scale);
    dispatchEvent(runtime::Event(ZOOM_END));
}

void MapView::setNavigationEnabled(bool enabled)
{
    m_navigationEnabled = enabled;
    m_zoomIn->setVisible(enabled);
    m_zoomOut->setVisible(enabled);
    // Ends a drag under way, which would otherwise go on moving the map.
    if (!enabled)
        m_pan.stop();
}

void MapView::startPan(MouseEvent& event)
{
    // Cleared before the check below, or a drag from before navigation was turned off would go on
    // swallowing clicks.
    m_panned = false;
    if (!m_navigationEnabled)
        return;
    event.preventDefault();
    const QPointF start = globalToLocal(event.stagePosition);
    // `grip` is the map point under the pointer at the press. Each move shifts the centre so that
    // this point comes back under the pointer.
    m_pan.start(*this, [this, start, grip = viewport().toMap(start)](QPointF stagePosition) {
        const QPointF point = globalToLocal(stagePosition);
        // Once set it stays set until the next press, so a drag that returns to its start still
        // pans and still swallows its click.
        m_panned |= QLineF(start, point).length() > panThreshold;
        if (m_panned)
            setView(m_centre + grip - viewport().toMap(point), m_scale);
    });
}

void MapView::turnWheel(MouseEvent& event)
{
    if (!m_navigationEnabled)
        return;
    event.preventDefault();
    event.stopPropagation();
    // Whole levels are taken out and the rest waits for later events: a total of 1.25 zooms by 1
    // and leaves 0.25.
    m_notches += event.delta;
    if (const int levels = data::toInt32(m_notches); levels != 0) {
        m_notches -= levels;
        zoomBy(levels, globalToLocal(event.stagePosition));
    }
}

runtime::Sprite& MapView::addMarker(QPointF mapPoint)
{
    // A point and its marker share one index in the two lists, which updateDisplayList() relies
    // on. Both must grow and be cleared together.
    m_markerPoints.push_back(mapPoint);
    const auto marker = m_markerLayer->addChild(runtime::make<runtime::Sprite>());
    // Placed at once, as adding a marker asks for no display pass.
    marker->setPosition(viewport().toScreen(mapPoint));
    return *marker;
}

void MapView::clearMarkers()
{
    m_markerLayer->removeAllChildren();
    m_markerPoints.clear();
}

void MapView::updateDisplayList(double width, double height)
{
    setClipRect(QRectF(0, 0, width, height));
    m_tiles->show(m_loaded ? m_source : TileSource(), viewport());
    for (std::size_t index = 0; index < m_markerPoints.size(); ++index)
        markers()[index]->setPosition(viewport().toScreen(m_markerPoints[index]));

    // The smaller limit wins: a font size of 12 asks for 33.6, but a map 120 high allows 24.
    const double zoomButtonSize =
        std::min(textFormat().size * zoomButtonInFontSizes, std::min(width, height) * zoomButtonShareOfMap);
    for (const auto& button : {m_zoomIn, m_zoomOut})
        button->setSize(zoomButtonSize, zoomButtonSize);
    // The lower button goes first, because the upper one is placed from its y, and the credit's
    // room depends on its width.
    m_zoomOut->move(edgeGap, height - edgeGap - zoomButtonSize);
    m_zoomIn->move(edgeGap, m_zoomOut->y() - zoomButtonSize - 2);
    placeAttribution();
}

void MapView::placeAttribution()
{
    // Leaves the button's column free: a map 300 wide with buttons of 30 gives the credit 258.
    // Runs again when a tile arrives, as the credit is hidden until there is something to credit.
    const double room = width() - m_zoomOut->width() - 2 * edgeGap;
    m_attribution->setVisible(m_tiles->hasTiles() && !m_source.attribution.isEmpty());
    m_attribution->fit(textFormat(), room);
    const QSizeF corner = size() - m_attribution->plateSize();
    m_attribution->setPosition({corner.width(), corner.height()});
}

} // namespace maps
