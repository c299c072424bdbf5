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
    /// Null when it has none, or that chart has ended.
    Chart* dataProvider() const { return m_chart; }
    virtual void setDataProvider(Chart* chart);

    /// The template of the value beside each entry; empty for no values.
    const QString& valueText() const { return m_valueText; }
    void setValueText(const QString& text);

    /// 0 for as many as fit.
    void setMaxColumns(int count);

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

    runtime::Weak<Chart> m_chart;
    QString m_valueText;
    int m_maxColumns = 0;
    std::shared_ptr<SceneNode> m_sceneNode;
    std::shared_ptr<components::ScrollBar> m_scrollBar;
    std::vector<LegendRegion> m_regions;
};

} // namespace charting
