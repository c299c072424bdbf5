#pragma once

#include "charting/Legend.h"
#include "widgets/Widget.h"

namespace yorvex {

/// The legend widget. The viewer binds it to a serial or pie chart elsewhere on the dashboard; a tap on a label goes to
/// the application.
class YxLegend final : public charting::Legend, public Widget {
public:
    QString className() const override { return QStringLiteral("YxLegend"); }

    /// Its element record.
    const data::Value& record() const { return m_record; }
    void setData(const data::Value& record) override { m_record = record; }

    /// "vertical" for one column; anything else for as many as fit.
    const QString& direction() const { return m_direction; }
    void setDirection(const QString& direction);

    /// A value beside each entry. A serial chart gets a cursor for it.
    bool showValues() const { return !valueText().isEmpty(); }
    void setShowValues(bool show);

    void setDataProvider(charting::Chart* chart) override;
    /// "borderThickness" also switches the border and widens the margins.
    void setStyle(const QString& name, const data::Value& value) override;

protected:
    void init() override;
    const components::PropertyTable& propertyTable() const override;

private:
    void setMargins(double margin);
    void refreshChart();

    data::Value m_record = data::Value::map();
    QString m_direction;
};

} // namespace yorvex
