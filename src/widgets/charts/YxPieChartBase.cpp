/*
 * Translates the label choices that dashboards store into the styles of the base chart, and puts
 * units into label templates. The stored names are kept for getStyle(), while the values derived
 * from them go to labelsEnabled, labelRadius and labelText. Units take two routes: setShowUnit()
 * edits the labelText style with a tag, and setAppendUnit() writes the literal unit into each
 * series. The second reads the unit, the display name and the series as they stand, so these must
 * be set before it.
 */
#include "widgets/charts/YxPieChartBase.h"

#include "components/PropertyTable.h"
#include "runtime/Trace.h"
#include "session/ResourceBundle.h"
#include "widgets/charts/ChartTaps.h"

#include <QHash>

namespace yorvex {
namespace {

using data::Value;

const QString VALUE_TAG = QStringLiteral("[[value]]");
const QString UNIT_TAG = QStringLiteral("[[unit]]");

// Changes one occurrence and leaves a text without the tag alone; QString::replace() with two
// strings would change them all.
void replaceFirst(QString& text, const QString& before, const QString& after)
{
    if (const qsizetype index = text.indexOf(before); index >= 0)
        text.replace(index, before.size(), after);
}

} // namespace

void YxPieChartBase::init()
{
    PieChart::init();
    setEmptyText(myResources().getString("NoData"));
    forwardTaps(*this, charting::ChartEvent::SLICE_CLICK, WidgetClick::Kind::Slice);
}

const components::PropertyTable& YxPieChartBase::propertyTable() const
{
    using components::bindProperty;
    using Self = YxPieChartBase;
    static const components::PropertyTable table(
        &PieChart::propertyTable(), {
                                        bindProperty("showUnit", &Self::showUnit, &Self::setShowUnit),
                                        bindProperty("appendUnit", &Self::appendUnit, &Self::setAppendUnit),
                                        bindProperty("unit", &Self::unit, &Self::setUnit),
                                        bindProperty("displayName", &Self::displayName, &Self::setDisplayName),
                                        bindProperty("minimum", &Self::minimum, &Self::setMinimum),
                                        bindProperty("maximum", &Self::maximum, &Self::setMaximum),
                                    });
    return table;
}

Value YxPieChartBase::getStyle(const QString& name) const
{
    // The base chart holds only what was derived from these two, so the name itself has to come
    // from the member.
    if (name == "labelPosition")
        return m_labelPosition;
    if (name == "labelTextFormat")
        return m_labelTextFormat;
    return PieChart::getStyle(name == "showLabels" ? "labelsEnabled" : name);
}

void YxPieChartBase::setStyle(const QString& name, const Value& value)
{
    if (name == "labelPosition")
        setLabelPosition(value);
    else if (name == "labelTextFormat")
        setLabelTextFormat(value);
    else
        PieChart::setStyle(name == "showLabels" ? "labelsEnabled" : name, value);
}

void YxPieChartBase::setLabelPosition(const Value& position)
{
    static const QHash<QString, Value> radii{
        {"callout", 30}, {"inside", -50}, {"insideWithCallout", -50}, {"outside", 0}};
    m_labelPosition = position;
    const bool labelled = position.toString() != "none";
    setStyle("labelsEnabled", labelled);
    if (labelled)
        setStyle("labelRadius", radii.value(position.toString(), position));
}

void YxPieChartBase::setLabelTextFormat(const Value& format)
{
    static const QHash<QString, QString> templates{{"titlepercents", "[[title]]: [[percents]]%"},
                                                   {"titlevalue", "[[title]]: [[value]]"},
                                                   {"percents", "[[percents]]%"},
                                                   {"value", "[[value]]"},
                                                   {"valuepercents", "[[value]]: [[percents]]%"}};
    m_labelTextFormat = format;
    setStyle("labelText", templates.value(format.toString(), "[[title]]"));
    // The new template carries no unit tag, so the side is applied again: with "right",
    // "titlevalue" ends as "[[title]]: [[value]][[unit]]".
    setShowUnit(m_showUnit);
}

void YxPieChartBase::setShowUnit(const QString& side)
{
    m_showUnit = side;
    QString text = styleText("labelText");
    // Taking the old tag out first keeps repeated calls from adding up: going from "right" to
    // "left", "[[value]][[unit]]" becomes "[[value]]" and then "[[unit]][[value]]". A template
    // without a value tag gets no unit.
    replaceFirst(text, UNIT_TAG, {});
    replaceFirst(text, VALUE_TAG,
                 side == "left"    ? UNIT_TAG + VALUE_TAG
                 : side == "right" ? VALUE_TAG + UNIT_TAG
                                   : VALUE_TAG);
    setStyle("labelText", text);
}

void YxPieChartBase::setAppendUnit(const QString& side)
{
    m_appendUnit = side;
    const QString value = side.isEmpty() ? VALUE_TAG : side == "left" ? m_unit + VALUE_TAG : VALUE_TAG + m_unit;
    for (const auto& one : m_series) {
        // A series without a label stays without one, but its balloon is still rewritten, under
        // the name of the chart and not of the series.
        if (!one->labelText.isEmpty())
            one->labelText = value;
        one->balloonText = m_displayName + ": " + value;
    }
}

void YxPieChartBase::removeMouse(const runtime::Event& event) const
{
    const auto* target = event.targetAs<runtime::DisplayObject>();
    runtime::trace("removeMouse", QString::fromStdString(event.type()) + ' ' + (target ? target->name() : QString()));
}

} // namespace yorvex
