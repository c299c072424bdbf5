/*
 * Stores an axis's styles as given and checks them only when look() turns them into an AxisLook,
 * where unusable values fall back to defaults. Changes are passed on to the chart that holds the
 * axis.
 */
#include "charting/model/Axis.h"

#include "charting/SerialChart.h"
#include "components/StyleManager.h"

namespace charting {
namespace {

constexpr runtime::Rgb DEFAULT_GRID_COLOR = 0xE4E7EB;
constexpr runtime::Rgb DEFAULT_AXIS_COLOR = 0x7B8794;
constexpr double MAX_GRID_COUNT = 200;
constexpr double MAX_LABEL_FREQUENCY = 1e6;

} // namespace

Axis::Axis() = default;
Axis::~Axis() = default;

SerialChart* Axis::chart() const
{
    return m_chart;
}

void Axis::setStyle(const QString& name, const data::Value& value)
{
    m_styles.set(name, value);
    invalidateChart();
}

AxisLook Axis::look(const runtime::TextFormat& chartText) const
{
    const auto number = [this](const char* name, double fallback) {
        const double value = m_styles[name].parseFloat();
        return std::isfinite(value) ? value : fallback;
    };
    // Passes 0 as the inner fallback, so a missing style fails the test just as zero or a negative
    // number does.
    const auto positive = [&](const char* name, double fallback) {
        return number(name, 0) > 0 ? number(name, 0) : fallback;
    };
    const auto color = [this](const char* name, runtime::Rgb fallback) {
        return components::toRgb(m_styles[name], fallback);
    };

    AxisLook look{chartText};
    look.text.color = color("color", chartText.color);
    look.text.size = positive("fontSize", chartText.size);
    look.line.color = runtime::toColor(color("axisColor", DEFAULT_AXIS_COLOR), number("axisAlpha", 1));
    look.grid.color = runtime::toColor(color("gridColor", DEFAULT_GRID_COLOR), number("gridAlpha", 1));
    look.grid.width = number("gridThickness", 1);
    // Turned further, a label would stand on its head.
    const double turn = std::remainder(number("labelRotation", 0), 360);
    // The first remainder lies within 180 either way, so 270 becomes -90; 135 then becomes -45,
    // the same slant read upright.
    look.labelRotation = std::abs(turn) > 90 ? std::remainder(turn, 180) : turn;
    // Limited before the cast, so it fits an int and the layout's stride can grow.
    look.labelFrequency = int(limited(number("labelFrequency", 1), 1, MAX_LABEL_FREQUENCY));
    look.gridCount = int(limited(positive("gridCount", look.gridCount), 1, MAX_GRID_COUNT));
    return look;
}

void Axis::invalidateChart()
{
    // An axis can be set up before a chart takes it.
    if (m_chart)
        m_chart->invalidateData();
}

} // namespace charting
