#pragma once

#include "charting/scene/Scene.h"
#include "data/Value.h"
#include "runtime/Trackable.h"

namespace charting {

class SerialChart;

/// The styles of an axis, read and made safe for the layout.
struct AxisLook {
    runtime::TextFormat text;
    Stroke line;
    Stroke grid;
    double labelRotation = 0; ///< From -90 to 90.
    int labelFrequency = 1;   ///< At least 1.
    int gridCount = 5;        ///< At least 1.
};

/// What the value axes and the category axis of a SerialChart have in common. Every change redraws the chart.
///
/// Its styles are color, fontSize, labelRotation, labelFrequency, axisColor, axisAlpha, gridColor, gridAlpha,
/// gridThickness and gridCount.
class Axis {
public:
    Axis();
    virtual ~Axis();

    /// Null until a chart takes the axis.
    SerialChart* chart() const;

    virtual data::Value getStyle(const QString& name) const { return m_styles[name]; }
    virtual void setStyle(const QString& name, const data::Value& value);
    /// Text styles that the axis lacks come from `chartText`.
    AxisLook look(const runtime::TextFormat& chartText) const;

    /// Whether the axis stands right of or above the plot, and not left of or under it.
    bool onFarSide() const { return m_onFarSide; }
    void setOnFarSide(bool onFarSide) { change(m_onFarSide, onFarSide); }

    /// Labels that are drawn get their room inside the chart's margins.
    bool labelsEnabled() const { return m_labelsEnabled; }
    void setLabelsEnabled(bool enabled) { change(m_labelsEnabled, enabled); }

protected:
    template <class T>
    void change(T& member, T value)
    {
        member = std::move(value);
        invalidateChart();
    }

private:
    friend class SerialChart;

    void invalidateChart();

    runtime::Weak<SerialChart> m_chart;
    data::Value m_styles;
    bool m_onFarSide = false;
    bool m_labelsEnabled = true;
};

} // namespace charting
