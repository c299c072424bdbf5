/*
 * Moves records and metrics into the widgets that show them. Each setter checks the shape of its
 * input, reads the few members it needs and calls the widget's own setters; none keeps state
 * between calls. The text area alone also changes the record it is given.
 */
#include "viewer/values/WidgetValues.h"

#include "data/Base64.h"
#include "session/ResourceBundle.h"
#include "viewer/values/RowHistory.h"
#include "viewer/values/TextMacros.h"
#include "widgets/YxComboBox.h"
#include "widgets/YxTextArea.h"
#include "widgets/map/YxGeoMap.h"
#include "widgets/media/YxCanvas.h"

#include <cmath>

namespace yorvex {

using data::Value;

namespace {

// The properties hold both texts in base64, the form in which setYxTextAreaValues writes them
// back. A member that is not text leaves the area's own value alone.
void takeStoredTexts(YxTextArea& area, const Value& properties)
{
    if (properties["macro"].isText())
        area.setMacro(data::textFromBase64(properties["macro"].toString()));
    if (properties["htmlText"].isText())
        area.setHtmlText(data::textFromBase64(properties["htmlText"].toString()));
}

} // namespace

void setYxTextAreaValues(YxTextArea& area, const Value& metric, Value record)
{
    if (!record.isMap())
        return;
    if (!record.has("dataresult"))
        takeStoredTexts(area, record["properties"]);

    // The area's own template comes first. With neither template nor text, a record with a
    // selected item shows the bare value, and one without stays empty.
    QString pattern = area.macro();
    QString html = area.htmlText();
    if (pattern.isEmpty() && html.isEmpty())
        html = pattern = record["selectedItem"].toString().isEmpty() ? "" : "%val%";

    // A pattern without any % has no token to fill, so in an area that is still empty the value
    // itself becomes the text.
    if (const Value value = shownValue(metric); value && !pattern.contains('%') && area.text().isEmpty()) {
        area.setMacro(value.toString());
        area.setHtmlText(value.toString());
    } else {
        html = expandMacros(pattern, {metric, record, area.size()});
        area.setHtmlText(html);
    }

    Value properties = record.ensureMap("properties");
    properties.set("htmlText", data::textToBase64(html));
    properties.set("macro", data::textToBase64(pattern));
}

void setAlphaNumericIndicatorValues(YxTextArea& indicator, const Value& metric)
{
    if (!metric.isMap())
        return;
    constexpr double roomAboveCritical = 5;
    // A figure that cannot be read as a number counts as 0.
    const auto number = [&](const char* key) {
        const double read = metric[key].toNumber();
        return std::isnan(read) ? 0 : read;
    };
    const auto entry = [](const char* name, double figure) {
        return myResources().getString(name) + ": " + data::toString(figure) + " ";
    };
    // Without a maximum of its own, a metric with a critical level of 90 is shown with a maximum
    // of 95.
    double maximum = number("value_max");
    if (maximum == 0 && number("critical") > 0)
        maximum = number("critical") + roomAboveCritical;
    indicator.setText(entry("Min", number("value_min")) + entry("Max", maximum) + entry("Value", number("value")));
}

void setYxComboBoxValues(YxComboBox& combo, const Value& items, const Value& record)
{
    // The description only fills a gap: a default text that the combo already has stays.
    if (const QString description = handlerDescription(record).toString();
        !description.isEmpty() && combo.defaultText().isEmpty())
        combo.setDefaultTextBase(description);
    combo.setDataProvider(asRows(items));
}

void setYxCanvasValues(YxCanvas& canvas, const Value& record)
{
    canvas.setData(record);
}

void setYxGeoMapValues(YxGeoMap& map, const Value& rows, const Value& record)
{
    map.setDataProvider(asRows(rows));
    if (const Value centre = record["properties"]["geoMap"]; centre.isMap())
        map.setMapCenter(centre);
    else
        map.resetMap();
}

} // namespace yorvex
