#pragma once

#include "charting/SerialChart.h"
#include "widgets/Widget.h"
#include "widgets/charts/YxCategoryAxis.h"
#include "widgets/charts/YxSeries.h"
#include "widgets/charts/YxValueAxis.h"

#include <QHash>

namespace yorvex {

/// The base of the line, area, column and bar chart widgets. Its rows have their category under "label".
///
/// It puts series of a second unit on a second axis, turns the stored flags into cursor, zoom and scrollbar, and hands
/// taps to the application. setChartValues() gives it its rows, limits, guides and series.
class YxCartesianChart : public charting::SerialChart, public Widget {
public:
    using SeriesList = std::vector<std::shared_ptr<YxSeries>>;

    YxCategoryAxis& categoryAxis() const { return *m_categoryAxis; }
    /// The first value axis.
    YxValueAxis& valueAxis() const { return *m_valueAxes.front(); }
    /// One, or two once a series has needed the second; it stands opposite the first and never stacks.
    const std::vector<std::shared_ptr<YxValueAxis>>& valueAxes() const { return m_valueAxes; }

    /// Series of the first one's unit go on the first axis, all others on the second.
    const SeriesList& series() const { return m_series; }
    void setSeries(SeriesList series);
    /// By value field: false for a graph that was hidden through a legend.
    QHash<QString, bool> getGraphsVisibility() const;

    /// "clustered", "overlaid" or "stacked"; the chart component's own "none", "3d", "regular" and "100%" serve too.
    QString type() const { return m_type; }
    void setType(const QString& type);

    /// Of the first axis; NaN lets it choose.
    double maximum() const { return valueAxis().maximum(); }
    double minimum() const { return valueAxis().minimum(); }
    void setMaximum(double maximum) { valueAxis().setMaximum(maximum); }
    void setMinimum(double minimum) { valueAxis().setMinimum(minimum); }

    /// "left" or "right" puts the series' units beside the numbers of their axes. It acts when it is set.
    const QString& showUnit() const { return m_showUnit; }
    void setShowUnit(const QString& side);

    /// A cursor that selects a range to zoom in on. It acts outside edit mode, on a chart that has series.
    bool showZoom() const { return m_showZoom; }
    void setShowZoom(bool show);
    /// A plain cursor, for a legend that shows values. It acts outside edit mode.
    bool showValues() const { return m_showValues; }
    void setShowValues(bool show);
    bool showChartCursor() const { return chartCursor().has_value(); }
    /// Turning it off zooms out.
    void setShowChartCursor(bool show);
    /// It acts on a chart that has series.
    bool showChartScrollbar() const { return m_showChartScrollbar; }
    void setShowChartScrollbar(bool show);
    void setEditMode(bool editMode) override;

    // Kept for the stored properties; they change nothing.
    const QString& displayName() const { return m_displayName; }
    void setDisplayName(const QString& name) { m_displayName = name; }
    bool showDataTips() const { return m_showDataTips; }
    void setShowDataTips(bool show) { m_showDataTips = show; }

    /// Also thins the category labels in step with the zoom, until handleZoomOut().
    void zoomed(Selection selection) override;
    void handleZoomOut() override;
    /// Builds the button that zooms out.
    std::shared_ptr<runtime::Sprite> setZoomButton();

protected:
    void init() override;
    const components::PropertyTable& propertyTable() const override;

    /// Only series of the chart's own kind stack.
    virtual bool isStackable(const YxSeries& series) const = 0;

private:
    void attachAxes();
    /// The first row in the same minute, or -1.
    int rowInMinuteOf(double time) const;

    std::shared_ptr<YxCategoryAxis> m_categoryAxis = std::make_shared<YxCategoryAxis>();
    std::vector<std::shared_ptr<YxValueAxis>> m_valueAxes{std::make_shared<YxValueAxis>()};
    SeriesList m_series;
    QString m_type = QStringLiteral("clustered");
    QString m_showUnit;
    QString m_displayName;
    std::optional<int> m_unzoomedLabelFrequency;
    bool m_showZoom = false;
    bool m_showValues = false;
    bool m_showChartScrollbar = false;
    bool m_showDataTips = false;
};

class YxLineChart final : public YxCartesianChart {
public:
    QString className() const override { return QStringLiteral("YxLineChart"); }

protected:
    bool isStackable(const YxSeries&) const override { return false; }
};

class YxAreaChart final : public YxCartesianChart {
public:
    QString className() const override { return QStringLiteral("YxAreaChart"); }

protected:
    bool isStackable(const YxSeries& series) const override { return dynamic_cast<const YxAreaSeries*>(&series); }
};

class YxColumnChart final : public YxCartesianChart {
public:
    QString className() const override { return QStringLiteral("YxColumnChart"); }

protected:
    bool isStackable(const YxSeries& series) const override { return dynamic_cast<const YxColumnSeries*>(&series); }
};

class YxBarChart final : public YxCartesianChart {
public:
    QString className() const override { return QStringLiteral("YxBarChart"); }

protected:
    void init() override
    {
        YxCartesianChart::init();
        setRotate(true);
    }
    bool isStackable(const YxSeries& series) const override { return dynamic_cast<const YxBarSeries*>(&series); }
};

} // namespace yorvex
