/*
 * Builds a chart's series, either from records that describe their looks or, without any, from the
 * members of a data row. For records, writeDefaults() runs first, because the setters that follow
 * read members without checking whether they are there. Some setters also write to the record, so
 * that it tells what was really applied to the series. Records that are not visible are completed
 * as well but yield no series.
 */
#include "viewer/values/ChartSeries.h"

#include "components/StyleManager.h"
#include "data/NumberFormat.h"
#include "viewer/status/SeriesColors.h"

namespace yorvex {
namespace {

using charting::Graph;
using components::toRgb;
using data::Value;

/// In the order of SeriesKind.
constexpr const char* TYPE_NAMES[] = {"YxColumnChart", "YxBarChart", "YxAreaChart", "YxLineChart"};

// clang-format off

/// What a record gets for a member that it lacks.
const Value& defaultsForAbsent()
{
    // Built once and shared by all calls; writeDefaults() only reads from it.
    static const Value defaults = Value::map({
        {"unit", ""}, {"linesize", 1}, {"opacity", 1}, {"linetype", "normal"}, {"linedash", 0},
        {"labelcolor", 0}, {"labelsize", 10}, {"labelrotation", 0}, {"labeltext", "value"},
        {"bulletsize", 8}, {"bulletoffset", 0}, {"legendvisible", true}, {"legendopacity", 1},
        {"guidemaxline", 0}, {"guideminline", 0}, {"guideavgline", 0}, {"guidecriticalline", 0}, {"guidewarningline", 0},
        {"guidecriticalcolor", 0xE64747}, {"guidewarningcolor", 0xF1CD5D},
    });
    return defaults;
}

/// The same for members that it lacks or has empty.
constexpr std::pair<const char*, const char*> DEFAULTS_FOR_EMPTY[] = {
    {"fillgradient", "horizontal"}, {"labelposition", "none"}, {"labelappendunit", "none"}, {"bullet", "none"},
    {"guidemaxlabelposition", "none"}, {"guideminlabelposition", "none"}, {"guideavglabelposition", "none"},
    {"guidecriticallabelposition", "none"}, {"guidewarninglabelposition", "none"},
};

/// Members that follow another one when the record lacks them.
constexpr std::pair<const char*, const char*> FOLLOWERS[] = {
    {"fillcolor", "color"}, {"fillcolor2", "color"}, {"bulletcolor", "color"}, {"legendcolor", "color"},
    {"guidemaxcolor", "color"}, {"guidemincolor", "color"}, {"guideavgcolor", "color"},
    {"fillopacity", "opacity"}, {"fillopacity2", "opacity"}, {"bulletopacity", "opacity"}, {"legendtext", "label"},
};

// clang-format on

void writeDefaults(Value& record)
{
    // The defaults come before the followers, since a leader may itself be missing. A record with
    // neither "opacity" nor "fillopacity" first gets an opacity of 1, which the fill then takes
    // over; with an opacity of 0.4 the fill gets 0.4.
    for (const auto& [key, value] : defaultsForAbsent().members())
        record.set(key, record[key].valueOr(value));
    for (const auto& [key, text] : DEFAULTS_FOR_EMPTY) {
        // Here the test is for an empty value and not just an absent one, so an empty "bullet"
        // also turns into "none".
        if (!record[key])
            record.set(key, text);
    }
    for (const auto& [key, leader] : FOLLOWERS)
        record.set(key, record[key].valueOr(record[leader]));
}

std::shared_ptr<YxSeries> makeSeries(SeriesKind kind, const QString& field, const QString& name)
{
    std::shared_ptr<YxSeries> series;
    switch (kind) {
    case SeriesKind::Column:
        series = std::make_shared<YxColumnSeries>();
        break;
    case SeriesKind::Bar:
        series = std::make_shared<YxBarSeries>();
        break;
    case SeriesKind::Area:
        series = std::make_shared<YxAreaSeries>();
        break;
    case SeriesKind::Line:
        series = std::make_shared<YxLineSeries>();
        break;
    }
    series->setYField(field);
    series->setDisplayName(name);
    return series;
}

runtime::Rgb shifted(runtime::Rgb color, int amount)
{
    // Clamps each channel by itself, so that a bright one cannot spill into its neighbour: 240 +
    // 90 stays at 255, and 30 - 90 at 0.
    const auto channel = [&](int value) { return std::clamp(value + amount, 0, 255); };
    // qRgb() fills in an alpha byte of 255, hence the mask.
    return qRgb(channel(qRed(color)), channel(qGreen(color)), channel(qBlue(color))) & RGB_MASK;
}

void setLineAndFill(YxSeries& series, const Value& record, SeriesKind kind)
{
    series.lineThickness = record["linesize"].toNumber();
    series.lineColor = toRgb(record["color"]);
    series.lineAlpha = record["opacity"].toNumber();
    series.dashLength = record["linedash"].toNumber();
    // The line type exists only for series that derive from YxCurveSeries; for others the member
    // is ignored.
    if (auto* curve = dynamic_cast<YxCurveSeries*>(&series))
        curve->setLinetype(record["linetype"].toString());

    constexpr int SHEEN = 90;
    const runtime::Rgb from = toRgb(record["fillcolor"]);
    const runtime::Rgb to = toRgb(record["fillcolor2"]);
    const double fromAlpha = record["fillopacity"].toNumber();
    const double toAlpha = record["fillopacity2"].toNumber();
    series.setGradientType(record["fillgradient"].toString());
    // A smoothed fill runs through six stops: a lighter tone follows the first colour, and a
    // darker one ends the second. Colours and opacities belong together by position, so both lists
    // need the same length.
    if (series.gradientType() == "smoothed") {
        series.fillColors = {from, shifted(from, SHEEN), from, to, to, shifted(to, -SHEEN)};
        series.fillAlphas = {fromAlpha, fromAlpha, fromAlpha, toAlpha, toAlpha, toAlpha};
    } else {
        series.fillColors = {from, to};
        series.fillAlphas = {fromAlpha, toAlpha};
    }
    // Comes last to override whatever fill opacity the record gave, since a line has no area to
    // fill.
    if (kind == SeriesKind::Line)
        series.fillAlphas = {0};
}

// Returns a text with placeholders in double square brackets. With the label "CPU", "metricvalue"
// gives "CPU: [[value]]". Content without a case of its own names its placeholder itself, so
// "value" gives "[[value]]".
QString labelTemplate(const Value& record)
{
    const QString content = record["labeltext"].toString();
    if (content == "metricvalue")
        return record["label"].toString() + ": [[value]]";
    if (content == "categoryvalue")
        return "[[category]]: [[value]]";
    if (content == "percents")
        return "[[percents]]%";
    return content == "currency" ? "[[value]]" : "[[" + content + "]]";
}

void setLabels(YxSeries& series, Value& record)
{
    series.unit = record["unit"].toString();
    // Has to follow the assignment of the record's unit, which the currency symbol replaces.
    if (record["labeltext"] == Value("currency")) {
        series.decimals = 2;
        series.unit = data::CURRENCY_SYMBOL;
    }
    // Rewritten in the record before the position is looked up below, so record and series agree
    // on "top".
    if (record["labelposition"] == Value("outside"))
        record.set("labelposition", "top");
    const bool labelled = record["labelposition"] != Value("none");

    series.labelText = series.labelTextValue = series.legendValueText = labelled ? labelTemplate(record) : QString();
    // Replaces the legend text that writeDefaults() took from the label. A series without labels
    // ends up with null here and an empty template in the series.
    record.set("legendtext", labelled ? Value(series.labelText) : Value::null());
    series.setAppendUnit(record["labelappendunit"].toString());
    series.labelPosition = Graph::labelPositionFromName(record["labelposition"].toString());
    series.labelRotation = record["labelrotation"].toNumber();
    series.labelColor = toRgb(record["labelcolor"]);
    // A size of zero or less leaves the series with the font size it already has.
    if (const double size = record["labelsize"].toNumber(); size > 0)
        series.labelFontSize = size;
}

// Relies on writeDefaults() for a record that says nothing about bullets: shape "none", size 8,
// offset 0, and the colour and opacity of the series.
void setBullet(YxSeries& series, const Value& record)
{
    series.bullet = Graph::bulletFromName(record["bullet"].toString());
    series.bulletColor = toRgb(record["bulletcolor"]);
    series.bulletAlpha = record["bulletopacity"].toNumber();
    series.bulletSize = record["bulletsize"].toNumber();
    series.bulletOffset = record["bulletoffset"].toNumber();
}

/// A series that paints nothing has no legend entry and no balloon.
void setLegend(YxSeries& series, Value& record, SeriesKind kind)
{
    // For a line the fill opacities do not count, matching setLineAndFill(), which sets its fill
    // to 0. With "opacity" 0 and "fillopacity" 1, a column is still listed in the legend but a
    // line is not.
    const auto shows = [&](const char* opacity) { return record[opacity].toNumber() != 0; };
    const bool painted =
        shows("opacity") || (kind != SeriesKind::Line && (shows("fillopacity") || shows("fillopacity2")));
    // Overrides what the record asked for, including the default of true.
    record.set("legendvisible", painted);
    series.visibleInLegend = series.showBalloon = painted;
    series.legendColor = toRgb(record["legendcolor"]);
    series.legendAlpha = record["legendopacity"].toNumber();
}

} // namespace

std::optional<SeriesKind> seriesKindOf(const QString& typeName)
{
    const auto found = std::find(std::begin(TYPE_NAMES), std::end(TYPE_NAMES), typeName);
    // The position in TYPE_NAMES is cast to the kind, so a new kind needs its name at the same
    // place in both. Unknown names give nothing, and the caller picks the fallback.
    return found == std::end(TYPE_NAMES) ? std::nullopt : std::optional(SeriesKind(found - std::begin(TYPE_NAMES)));
}

QString fieldOf(const Value& series)
{
    // Series and guides both get their field name from here, which is what lets setChartGuides()
    // match them. The label stands in when a record has no field.
    return series["field"].valueOr(series["label"]).toString();
}

YxCartesianChart::SeriesList seriesFromRecords(const Value& records, SeriesKind chartKind)
{
    YxCartesianChart::SeriesList list;
    for (Value record : records.values()) {
        // A record may mix kinds within one chart; without a known type it takes the chart's. The
        // name written back is thus one that seriesKindOf() knows.
        const SeriesKind kind = seriesKindOf(record["type"].toString()).value_or(chartKind);
        record.set("type", TYPE_NAMES[int(kind)]);
        writeDefaults(record);
        if (!record["visible"])
            continue;
        // The reference is to the series itself, which the list holds by shared pointer, so it
        // stays valid while the list grows.
        YxSeries& series = *list.emplace_back(makeSeries(kind, fieldOf(record), record["label"].toString()));
        setLineAndFill(series, record, kind);
        setLabels(series, record);
        setBullet(series, record);
        setLegend(series, record, kind);
    }
    return list;
}

YxCartesianChart::SeriesList seriesFromRow(const Value& row, SeriesKind kind)
{
    QStringList fields = row.keys();
    // "label" is the category and "units" is not plotted either; each remaining member becomes a
    // series.
    fields.removeAll("label");
    fields.removeAll("units");
    // Sorting makes the order of the series depend on their names alone, not on how the row lists
    // its members.
    fields.sort();

    YxCartesianChart::SeriesList list;
    for (const QString& field : fields) {
        YxSeries& series = *list.emplace_back(makeSeries(kind, field, field));
        // Every series starts with the same first colour, and the field serves as both key and
        // display name, as there is no record to say otherwise.
        series.fillColors = {fillColor(0)};
        series.fillAlphas = {kind == SeriesKind::Line ? 0.0 : 1.0};
    }
    return list;
}

} // namespace yorvex
