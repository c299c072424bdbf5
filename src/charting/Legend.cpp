/*
 * Lists a chart's entries and passes taps back to that chart. Measuring and drawing each build a
 * new model from the chart and the styles and run the same layout, the first for its size alone.
 * Clicks and switch icons are matched with the regions of the last drawing, so these are replaced
 * together with the scene. A tapped marker changes the chart, whose next layout announces
 * LEGEND_CHANGED and so brings the legend up to date.
 */
#include "charting/Legend.h"

#include "charting/ChartEvent.h"
#include "components/controls/ScrollBar.h"
#include "runtime/input/MouseEvent.h"

namespace charting {

using runtime::MouseEvent;

void Legend::init()
{
    UIComponent::init();
    // Added from back to front: the icons lie over the markers and the bar over both.
    m_sceneNode = addChild(runtime::make<SceneNode>(true));
    m_switchLayer = addChild(runtime::make<runtime::DisplayObject>());
    m_scrollBar = addChild(runtime::make<components::ScrollBar>(Qt::Vertical));
    m_scrollBar->followGestures(*this);
    m_scrollBar->addEventListener(runtime::Event::CHANGE, this, [this] { invalidateDisplayList(); });
    addEventListener(MouseEvent::CLICK, this, &Legend::onClick);
}

void Legend::setDataProvider(Chart* chart)
{
    // Otherwise a chart that was replaced would go on invalidating this legend, and setting the
    // same one twice would add a second listener.
    if (m_chart)
        m_chart->removeEventListeners(this);
    m_chart = chart;
    if (chart)
        chart->addEventListener(Chart::LEGEND_CHANGED, this, &Legend::invalidateEntries);
    setCursor(chart ? std::optional(Qt::PointingHandCursor) : std::nullopt);
    invalidateEntries();
}

void Legend::setValueText(const QString& text)
{
    m_valueText = text;
    invalidateEntries();
}

void Legend::setMaxColumns(int count)
{
    m_maxColumns = count;
    invalidateEntries();
}

void Legend::setSwitchIcons(SwitchIconMaker maker)
{
    m_makeSwitchIcon = std::move(maker);
    // Icons and flags are cleared together, as placeSwitchIcons() relies on one flag for each
    // icon.
    m_switchLayer->removeAllChildren();
    m_switchesHidden.clear();
    invalidateDisplayList();
}

std::vector<runtime::DisplayObject*> Legend::switchIcons() const
{
    std::vector<runtime::DisplayObject*> icons;
    for (const auto& icon : m_switchLayer->children())
        icons.push_back(icon.get());
    return icons;
}

void Legend::invalidateEntries()
{
    // Both are needed, as other entries may well take up the same size.
    invalidateSize();
    invalidateDisplayList();
}

LegendModel Legend::modelFor(QSizeF size) const
{
    constexpr double WIDEST_GAP = 1000;
    const auto gap = [this](const char* name) { return limited(styleNumber(name), 0, WIDEST_GAP); };
    // Entries are asked for anew at each call. Without a chart there are none, and only the box is
    // left to lay out.
    return {.entries = m_chart ? m_chart->legendEntries(m_valueText) : std::vector<LegendEntry>(),
            .size = size,
            .margins = marginsOf(*this),
            .gap = {gap("horizontalGap"), gap("verticalGap")},
            .maxColumns = m_maxColumns,
            .showsValues = !m_valueText.isEmpty(),
            .switchIcons = bool(m_makeSwitchIcon),
            .text = chartTextFormat(*this),
            .background = runtime::toColor(styleColor("backgroundColor", 0xFFFFFF), styleNumber("backgroundAlpha")),
            .border = {runtime::toColor(styleColor("borderColor"), styleNumber("borderAlpha")),
                       styleNumber("borderThickness", 1)}};
}

void Legend::measure()
{
    Scene unused;
    // Only a set width goes in, as the number of columns can depend on it; the height is passed as
    // 0 and taken from the result.
    const QSizeF size = layOutLegend(modelFor({explicitWidth() > 0 ? explicitWidth() : 0, 0}), unused).size;
    setMeasuredSize(size.width(), size.height());
}

void Legend::updateDisplayList(double width, double height)
{
    LegendModel model = modelFor({width, height});
    model.scroll = m_scrollBar->scrollPosition();
    Scene scene;
    LegendPlot plot = layOutLegend(model, scene);
    // Both keep the scroll within what the entries overflow, so the bar agrees with what was laid out.
    m_scrollBar->fitTo({0, 0, width, height}, plot.overflow);
    m_regions = std::move(plot.regions);
    // Entries wider than the box would reach over the widgets beside it.
    m_sceneNode->setClipRect(QRectF(0, 0, width, height));
    m_sceneNode->setScene(std::move(scene));
    // With overflow, an icon may be scrolled partly out of view, so the icons are clipped inside
    // the border. A box of 100 by 60 with a border of 2 leaves 96 by 56.
    placeSwitchIcons(plot.overflow > 0
                         ? runtime::inflated(QRectF(0, 0, width, height), -std::max(0.0, model.border.width))
                         : QRectF(0, 0, width, height));
}

void Legend::placeSwitchIcons(const QRectF& view)
{
    if (!m_makeSwitchIcon)
        return;
    // An icon is made again only when its entry has been switched, as it takes a while to show.
    const std::size_t count = m_regions.size();
    // Icon, flag and region belong together by position, not by title. If shown, hidden, shown
    // becomes shown, shown, the third icon goes and the second is made again.
    while (m_switchesHidden.size() > count) {
        m_switchLayer->removeChildAt(m_switchLayer->numChildren() - 1);
        m_switchesHidden.pop_back();
    }
    for (std::size_t i = 0; i < count; ++i) {
        const bool hidden = m_regions[i].entry.hidden;
        // Each round adds at most one icon, so the index is never past the end by more than this.
        if (i == m_switchesHidden.size()) {
            m_switchLayer->addChild(m_makeSwitchIcon(hidden));
            m_switchesHidden.push_back(hidden);
        } else if (m_switchesHidden[i] != hidden) {
            // The new icon takes the same index, which keeps the others matched with their
            // regions.
            m_switchLayer->removeChildAt(int(i));
            m_switchLayer->addChildAt(m_makeSwitchIcon(hidden), int(i));
            m_switchesHidden[i] = hidden;
        }
        runtime::DisplayObject& icon = *m_switchLayer->getChildAt(int(i));
        // Done for kept icons too, as scrolling moves their markers. A marker 20 wide scales its
        // icon by 20 / 16 = 1.25.
        const QRectF& place = m_regions[i].icon;
        icon.setPosition(place.topLeft());
        icon.setScale(place.width() / SWITCH_ICON_SIZE);
    }
    m_switchLayer->setClipRect(view);
}

void Legend::onClick(MouseEvent& event)
{
    const QPointF position = globalToLocal(event.stagePosition);
    // The bar lies over the entries, so a click on it must not reach the one beneath.
    if (m_scrollBar->visible() && QRectF(m_scrollBar->position(), m_scrollBar->size()).contains(position))
        return;
    const auto hit = std::find_if(m_regions.begin(), m_regions.end(), [&](const LegendRegion& region) {
        return region.marker.contains(position) || region.label.contains(position);
    });
    // The regions outlast the chart, so a hit alone does not mean that there is one to tell.
    if (hit == m_regions.end() || !m_chart)
        return;
    if (hit->marker.contains(position)) {
        // The index is the chart's own and can differ from the place in m_regions, as a chart may
        // leave entries out.
        m_chart->setEntryHidden(hit->entry.index, !hit->entry.hidden);
        event.stopPropagation();
    } else if (!hit->entry.hidden) {
        dispatchEvent(ChartEvent(ChartEvent::LEGEND_LABEL_CLICK, hit->entry.title, event));
    }
}

} // namespace charting
