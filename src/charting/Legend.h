#pragma once

#include "charting/Chart.h"
#include "charting/layout/LegendLayout.h"

namespace components {
class ScrollBar;
}

namespace charting {

/// Lists the graphs or slices of a chart that stands elsewhere. A tap on a marker hides its graph or shows it again; a
/// tap on a label is dispatched as a ChartEvent. Entries that its box cannot hold are scrolled into view.
///
/// Its styles are color, fontSize, the four margins, horizontalGap, verticalGap, backgroundColor, backgroundAlpha,
/// borderColor, borderAlpha and borderThickness.
class Legend : public components::UIComponent {
public:
    /// The side of the box that switch icons are drawn in.
    static constexpr double SWITCH_ICON_SIZE = 16;
    /// Makes the icon that lies on the marker of an entry that is shown, or hidden, drawn in a square of
    /// SWITCH_ICON_SIZE from (0, 0). It may stay empty for a while. The legend scales it to its marker.
    using SwitchIconMaker = std::function<std::shared_ptr<runtime::DisplayObject>(bool hidden)>;

    /// Null when it has none, or that chart has ended.
    Chart* dataProvider() const { return m_chart; }
    virtual void setDataProvider(Chart* chart);

    /// The template of the value beside each entry; empty for no values.
    const QString& valueText() const { return m_valueText; }
    void setValueText(const QString& text);

    /// 0 for as many as fit.
    void setMaxColumns(int count);

    /// Without a maker the markers are drawn alone, and a hidden entry's as an empty box.
    void setSwitchIcons(SwitchIconMaker maker);
    /// The icons on the markers of the entries in view, in their order.
    std::vector<runtime::DisplayObject*> switchIcons() const;

    const Scene& scene() const { return m_sceneNode->scene(); }
    const std::vector<LegendRegion>& regions() const { return m_regions; }

protected:
    void init() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;

private:
    LegendModel modelFor(QSizeF size) const;
    void invalidateEntries();
    void onClick(runtime::MouseEvent& event);
    void placeSwitchIcons(const QRectF& view);

    runtime::Weak<Chart> m_chart;
    QString m_valueText;
    int m_maxColumns = 0;
    std::shared_ptr<SceneNode> m_sceneNode;
    SwitchIconMaker m_makeSwitchIcon;
    /// Above the scene, with one icon for each region.
    std::shared_ptr<runtime::DisplayObject> m_switchLayer;
    /// Whether each icon is that of a hidden entry.
    std::vector<bool> m_switchesHidden;
    std::shared_ptr<components::ScrollBar> m_scrollBar;
    std::vector<LegendRegion> m_regions;
};

} // namespace charting
