/*
 * Derives the fields of the underlying graph, its label and balloon templates and its line kind
 * from a series' stored settings.
 */
#include "widgets/charts/YxSeries.h"

#include <QHash>

namespace yorvex {

void YxSeries::setYField(const QString& field)
{
    valueField = closeField = field;
    openField = "_open";
    highField = "_high";
    lowField = "_low";
}

void YxSeries::setGradientType(const QString& type)
{
    m_gradientType = type;
    gradientOrientation = type == "vertical" ? Qt::Vertical : Qt::Horizontal;
}

// Starts from the template without the unit, not from the current label, so repeated calls do not
// pile up units. With the unit "ms" on the right and the name "Load", the balloon becomes "Load:
// [[value]]ms".
void YxSeries::setAppendUnit(const QString& side)
{
    m_appendUnit = side;
    const bool showsUnit = !side.isEmpty() && side != "none";
    const auto withUnit = [&](const QString& value) -> QString {
        return !showsUnit ? value : side == "left" ? unit + value : value + unit;
    };

    if (!labelText.isEmpty())
        labelText = withUnit(labelTextValue);
    const QString value = labelTextValue.isEmpty() ? "[[value]]" : labelTextValue;
    // The default template is stored only when a unit is shown; otherwise an empty one stays
    // empty.
    if (showsUnit)
        labelTextValue = value;
    balloonText = displayName() + ": " + withUnit(value);
}

void YxCurveSeries::setLinetype(const QString& linetype)
{
    static const QHash<QString, Kind> kinds{{"smoothed", Kind::SmoothedLine},
                                            {"step", Kind::Step},
                                            {"candlestick", Kind::Candlestick},
                                            {"ohlc", Kind::Ohlc}};
    m_linetype = linetype;
    kind = kinds.value(linetype, Kind::Line);
}

} // namespace yorvex
