#pragma once

#include "charting/PieChart.h"
#include "widgets/Widget.h"
#include "widgets/charts/YxSeries.h"

namespace yorvex {

/// A pie whose labels are chosen by the names that dashboards store, and whose slice taps go to the application.
///
/// It adds three styles: "showLabels"; "labelPosition" ("none", "callout", "inside", "insideWithCallout", "outside" or
/// a distance); and "labelTextFormat" ("title", "value", "percents", "titlevalue", "titlepercents", "valuepercents").
class YxPieChartBase : public charting::PieChart, public Widget {
public:
    data::Value getStyle(const QString& name) const override;
    void setStyle(const QString& name, const data::Value& value) override;

    /// "left" or "right" puts each row's "unit" beside the value in its label.
    const QString& showUnit() const { return m_showUnit; }
    void setShowUnit(const QString& side);

    /// Setting it writes unit() into the labels and balloons of series(): "left" of the value, nowhere when it is
    /// empty, else right of it.
    const QString& appendUnit() const { return m_appendUnit; }
    void setAppendUnit(const QString& side);
    const QString& type() const { return m_appendUnit; }

    const std::vector<std::shared_ptr<YxSeries>>& series() const { return m_series; }
    void setSeries(std::vector<std::shared_ptr<YxSeries>> series) { m_series = std::move(series); }
    const QString& unit() const { return m_unit; }
    void setUnit(const QString& unit) { m_unit = unit; }
    const QString& displayName() const { return m_displayName; }
    void setDisplayName(const QString& name) { m_displayName = name; }

    // Kept for the stored properties; they change nothing.
    double minimum() const { return m_minimum; }
    void setMinimum(double minimum) { m_minimum = minimum; }
    double maximum() const { return m_maximum; }
    void setMaximum(double maximum) { m_maximum = maximum; }

    /// Traces a pointer event.
    void removeMouse(const runtime::Event& event) const;

protected:
    void init() override;
    const components::PropertyTable& propertyTable() const override;

private:
    void setLabelPosition(const data::Value& position);
    void setLabelTextFormat(const data::Value& format);

    data::Value m_labelPosition = "none";
    data::Value m_labelTextFormat = "value";
    QString m_showUnit;
    QString m_appendUnit;
    QString m_unit;
    QString m_displayName;
    std::vector<std::shared_ptr<YxSeries>> m_series;
    double m_minimum = data::notANumber;
    double m_maximum = data::notANumber;
};

} // namespace yorvex
