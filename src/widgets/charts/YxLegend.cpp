/*
 * Sets up the look of the legend and tells a cartesian chart whether values are to be shown. The
 * value text itself holds that choice, so there is no separate flag to keep in step. Binding a
 * chart and changing the choice both push the current state, so they may come in either order.
 */
#include "widgets/charts/YxLegend.h"

#include "components/PropertyTable.h"
#include "widgets/SwfAsset.h"
#include "widgets/charts/ChartTaps.h"
#include "widgets/charts/YxCartesianChart.h"

namespace yorvex {

namespace {
constexpr double SPACING = 4;
}

void YxLegend::init()
{
    Legend::init();
    setMargins(SPACING);
    setStyle("horizontalGap", SPACING);
    setStyle("verticalGap", SPACING);
    setStyle("borderAlpha", 0);
    setStyle("backgroundAlpha", 1);
    forwardTaps(*this, charting::ChartEvent::LEGEND_LABEL_CLICK, WidgetClick::Kind::LegendLabel);
    setSwitchIcons([](bool hidden) {
        return runtime::make<SwfAsset>(hidden ? SwfAsset::legendSwitchOff : SwfAsset::legendSwitchOn);
    });
}

const components::PropertyTable& YxLegend::propertyTable() const
{
    using components::bindProperty;
    static const components::PropertyTable table(
        &Legend::propertyTable(), {
                                      bindProperty("direction", &YxLegend::direction, &YxLegend::setDirection),
                                      bindProperty("showValues", &YxLegend::showValues, &YxLegend::setShowValues),
                                  });
    return table;
}

void YxLegend::setDirection(const QString& direction)
{
    m_direction = direction;
    setMaxColumns(direction == "vertical" ? 1 : 0);
}

void YxLegend::setShowValues(bool show)
{
    setValueText(show ? "[[value]]" : "");
    refreshChart();
}

void YxLegend::setDataProvider(charting::Chart* chart)
{
    Legend::setDataProvider(chart);
    refreshChart();
}

void YxLegend::refreshChart()
{
    // With no provider, or one of another class such as a pie, the cast gives null and nothing is
    // pushed.
    if (auto* chart = dynamic_cast<YxCartesianChart*>(dataProvider()))
        chart->setShowValues(showValues());
}

void YxLegend::setStyle(const QString& name, const data::Value& value)
{
    if (name == "borderThickness") {
        // A thickness of 3 gives an alpha of 1 and margins of 7; zero, a negative number or NaN
        // gives 0 and 4. These calls come back into this method under other names, so the
        // recursion ends there.
        const double thickness = value.toNumber() > 0 ? value.toNumber() : 0;
        setStyle("borderAlpha", thickness > 0 ? 1 : 0);
        setMargins(SPACING + thickness);
    }
    Legend::setStyle(name, value);
}

void YxLegend::setMargins(double margin)
{
    for (const char* side : {"marginTop", "marginBottom", "marginLeft", "marginRight"})
        setStyle(side, margin);
}

} // namespace yorvex
