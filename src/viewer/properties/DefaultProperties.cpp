/*
 * Holds the property values that an element has when its record says nothing, in one table keyed
 * by type name, built on first use and then left as it is. The small functions put together styles
 * that several types share, and the table joins them with each type's own keys.
 * componentDefaults() looks a type up and gives a reference to shared data, so code that wants to
 * change the values takes getDefaultComponentProperties() instead. The keys matter as much as the
 * values, because getComponentProperties() reads back from an element the keys listed here.
 */
#include "viewer/properties/DefaultProperties.h"

#include "viewer/properties/RecordMerging.h"

#include <unordered_map>

namespace yorvex {
namespace {

using data::Value;

// These colours are shared across types, so changing one reaches several: PALE_GREY colours the
// gridlines of the serial charts and of YxDataGrid, and is also the second colour of YxBackground.
constexpr int BLACK = 0x000000;
constexpr int WHITE = 0xFFFFFF;
constexpr int PALE_GREY = 0xEEEEEE;
constexpr int BORDER_GREY = 0xDFDFDF;

Value record(std::initializer_list<data::Member> plain, Value style)
{
    Value result = Value::map(plain);
    // The style goes in last, so a "style" among the plain keys would be replaced.
    result.set("style", std::move(style));
    return result;
}

// clang-format off

/// In these keys "horizontal" means the category axis and "vertical" the value axes, on a bar chart too.
Value serialChartStyle(std::initializer_list<data::Member> differences = {})
{
    // The differences win over the base: YxBarChart passes horizontalGridlineAlpha 0 and
    // verticalGridlineAlpha 1, which swaps the base's 1 and 0. A key that the base lacks is added
    // rather than refused, so a misspelt one leaves the base value in place.
    return mergeObjects2(Value::map({
        {"columnWidth", 0.9}, {"maxColumnWidth", Value()}, {"columnSpacing", 2},
        {"chartDepth3D", 0}, {"chartAngle", 0},
        {"horizontalGridlineColor", PALE_GREY}, {"horizontalGridlineAlpha", 1}, {"horizontalGridlineThickness", 1},
        {"verticalGridlineColor", PALE_GREY}, {"verticalGridlineAlpha", 0}, {"verticalGridlineThickness", 1},
        {"color", BLACK}, {"fontSize", 10}, {"horizontalMaxLabelLength", 0},
        {"horizontalAxisLabelColor", BLACK}, {"horizontalAxisLabelFontSize", 10},
        {"verticalAxisLabelColor", BLACK}, {"verticalAxisLabelFontSize", 10},
        {"horizontalAxisLabelRotation", 0}, {"verticalAxisLabelRotation", 0},
        {"horizontalAxisLabelPlacement", "bottom"}, {"verticalAxisLabelPlacement", ""},
        {"horizontalAxisLabelFrequency", 1}, {"verticalAxisLabelFrequency", 1},
        {"horizontalGridCount", 5}, {"verticalGridCount", 5}, {"equalSpacing", true},
        {"marginTop", 4}, {"marginBottom", 4}, {"marginLeft", 4}, {"marginRight", 4},
        {"showUnit", ""},
    }), Value::map(differences));
}

Value areaChartStyle()
{
    Value style = serialChartStyle({{"verticalAxisLabelPlacement", "left"}});
    // Without this key the chart's defaults do not set "color", and getComponentProperties() does
    // not read it back. The colours of the axis labels have keys of their own and stay.
    style.remove("color");
    return style;
}

Value controlStyle()
{
    // Makes a new map on each call, so YxButton and YxComboBox do not share one.
    return Value::map({{"backgroundColor", WHITE}, {"fontSize", 10}, {"color", BLACK}});
}

Value gauge()
{
    // Called once for YxDegrafaGauge and once for YxDegrafaHalfGauge, which therefore have equal
    // defaults; a change here reaches both.
    return record({{"usePrefix", false}, {"themeSkin", ""}}, Value::map({
        {"backgroundColor", 0x327BC2}, {"backgroundAlpha", 1}, {"pointerColor", 0x777777}, {"bezelColor", 0xAAAAAA},
        {"ticksColor", WHITE}, {"ticksAlpha", 1}, {"gaugeLabelFontColor", BLACK}, {"gaugeLabelFontSize", 14},
        {"labelYOffsetRatio", 0.7}, {"labelXOffset", 0},
    }));
}

const Value& defaultComponentProperties()
{
    // An empty map is not the same as no entry: componentDefaults("YxGeoMap") gives an empty
    // record, while a name that is missing from the table gives the values of "Default". A key
    // whose value is null, such as textSelectedColor, still counts as a key, so
    // getComponentProperties() tries to read it from the element.
    static const Value table = Value::map({
        {"YxGeoMap", Value::map()},
        {"YxDashboardBreadcrumb", Value::map()},
        {"YxContainer", Value::map()},
        {"YxButton", record({{"label", ""}}, controlStyle())},
        {"YxComboBox", record({
            {"autoCompleteEnabled", false}, {"useOnlyServiceDescriptionLabel", false}, {"defaultText", ""},
        }, controlStyle())},
        {"YxTextArea", record({
            {"htmlText", ""}, {"macro", ""}, {"editable", false}, {"marqueeSpeed", 0}, {"marqueeDirection", "left"},
        }, Value::map({
            {"backgroundColor", WHITE}, {"backgroundAlpha", 1}, {"borderThickness", 1}, {"borderColor", BORDER_GREY},
            {"focusThickness", 0}, {"textSelectedColor", nullptr}, {"borderStyle", "solid"},
            {"dropShadowEnabled", false}, {"shadowDirection", "right"}, {"shadowDistance", 0},
        }))},
        {"YxLegend", record({{"direction", "vertical"}, {"showValues", false}}, Value::map({
            {"verticalGap", 4}, {"horizontalGap", 4}, {"backgroundColor", WHITE}, {"backgroundAlpha", 1},
            {"borderThickness", 1}, {"borderColor", BORDER_GREY}, {"borderStyle", "solid"}, {"fontSize", 10},
            {"color", BLACK},
        }))},
        {"Link", Value::map({
            {"lineColor", 0xAAAAAA}, {"linetype", 0}, {"lineWidth", 2}, {"dashOffsets", Value::list()},
        })},
        {"YxColumnChart", record({{"type", "clustered"}, {"showZoom", false}, {"usePrefix", false}},
            serialChartStyle())},
        {"YxBarChart", record({{"type", "clustered"}, {"showZoom", false}, {"usePrefix", false}},
            serialChartStyle({{"horizontalGridlineAlpha", 0}, {"verticalGridlineAlpha", 1}}))},
        {"YxLineChart", record({{"showZoom", false}, {"usePrefix", false}},
            serialChartStyle({{"verticalAxisLabelPlacement", "left"}}))},
        {"YxAreaChart", record({{"type", "overlaid"}, {"showZoom", false}, {"usePrefix", false}}, areaChartStyle())},
        {"YxPieChart", record({{"usePrefix", false}}, Value::map({
            {"labelTextFormat", "title"}, {"chartDepth3D", 0}, {"chartAngle", 0}, {"color", BLACK}, {"fontSize", 10},
            {"labelPosition", "none"}, {"innerRadius", 0},
            {"marginTop", 0}, {"marginBottom", 0}, {"marginLeft", 0}, {"marginRight", 0}, {"showUnit", ""},
        }))},
        {"YxDegrafaGauge", gauge()},
        {"YxDegrafaHalfGauge", gauge()},
        {"YxDataGrid", record({
            {"labelPosition", "horizontal"}, {"columnWidths", Value::list()}, {"rowHeight", 24},
        }, Value::map({
            {"alternatingItemColors", Value::list({0xF7F7F7, WHITE})}, {"headerColors", Value::list({WHITE, 0xE6E6E6})},
            {"horizontalGridLineColor", PALE_GREY}, {"horizontalGridLines", true},
            {"verticalGridLineColor", PALE_GREY}, {"verticalGridLines", true},
        }))},
        {"YxBackground", record({
            {"horizontalScrollPolicy", "off"}, {"alpha", 1}, {"colorsConfiguration", Value::list({2})},
            {"color", WHITE}, {"color2", PALE_GREY}, {"type", "color"}, {"name", "backgroundCanvas"},
            {"value", nullptr}, {"apidata", nullptr},
        }, Value::map({
            {"gradientRatio", Value::list({0, 255})}, {"fillAlphas", Value::list({1, 1})},
            {"fillColors", Value::list({WHITE, PALE_GREY})}, {"backgroundRepeat", "no-repeat"},
            {"backgroundPosition", "top left"}, {"backgroundScale", 1}, {"backgroundPositionX", 0},
            {"backgroundPositionY", 0}, {"angle", 90},
        }))},
        {"Default", record({{"alpha", 1}, {"rotation", 0}},
            Value::map({{"labelFontSize", 14}, {"labelFontColor", BLACK}}))},
    });
    return table;
}

// clang-format on

} // namespace

const Value& componentDefaults(const QString& typeName)
{
    // Each entry is kept as a Value of its own, so that a reader gets a reference rather than a new handle.
    static const std::unordered_map<QString, Value> entries = [] {
        std::unordered_map<QString, Value> byType;
        for (const auto& [type, entry] : defaultComponentProperties().members())
            byType.emplace(type, entry);
        return byType;
    }();
    const auto entry = entries.find(typeName);
    // at() throws if the table has no "Default", so that entry must stay. It is also the base
    // under the widgets' defaults in setAllComponentProperties().
    return entry != entries.end() ? entry->second : entries.at("Default");
}

Value getDefaultComponentProperties(const QString& typeName)
{
    // Copies nested lists and maps too, such as headerColors, so that changing the result leaves
    // the table as it is.
    return componentDefaults(typeName).deepCopy();
}

Value defaultDataProperties()
{
    // Built anew on each call, so the caller can change it without making a deep copy first.
    return Value::map(
        {{"dataMetricDataProvider", "metrics"}, {"dataCategoryField", "metric"}, {"dataValueField", "value"}});
}

} // namespace yorvex
