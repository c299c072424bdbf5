/*
 * Fills in the tokens between percent signs in a text from an element's record, its metric, and
 * the time. A fixed table of tokens is applied first, then the remaining tokens are looked up by
 * name in the result and the metric, and the finished text is translated. Replacements are put
 * into the text while it is being worked on, so they may bring in tokens themselves; limits on
 * text length and on the number of distinct tokens keep this bounded.
 */
#include "viewer/values/TextMacros.h"

#include "data/DateFormat.h"
#include "data/NumberFormat.h"
#include "data/Numbers.h"
#include "session/YxFlexLib.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace yorvex {

using data::Value;

namespace {

/// A result's members may hold tokens for one another, and would multiply a text without end.
constexpr qsizetype maxTextLength = qsizetype{1} << 20;
constexpr qsizetype maxDistinctTokens = 2000;

// Empty text and NaN mean that a figure is not known.
struct Figures {
    Value value = "";
    double minimum = data::notANumber;
    double maximum = data::notANumber;
    double average = data::notANumber;
};

/// NaN for a blank or missing value, which would otherwise read as 0.
double numberOf(const Value& value)
{
    return value.toString().trimmed().isEmpty() ? data::notANumber : value.toNumber();
}

// Zero counts as not set here, so that a limit of 0 gives way to the fallback.
double nonZeroOr(const Value& value, double fallback)
{
    const double number = value.toNumber();
    return number == 0 || std::isnan(number) ? fallback : number;
}

void takeStatistics(Figures& figures, const Value& rows, const QString& field)
{
    // Limits taken from the metric are discarded, and NaN lets the first number found become both
    // extremes.
    figures.minimum = figures.maximum = data::notANumber;
    double sum = 0;
    for (const Value& row : rows.values()) {
        if (!row.has(field))
            continue;
        const double number = row[field].toNumber();
        figures.minimum = std::fmin(figures.minimum, number);
        figures.maximum = std::fmax(figures.maximum, number);
        sum += number;
    }
    figures.average = data::roundToDecimals(sum / rows.size(), 3);
}

Figures figuresOf(const MacroSources& sources)
{
    Figures figures;
    if (sources.metric.isMap()) {
        figures.value = shownValue(sources.metric);
        // A metric with value 7 and a "max" of 0 or none at all gets 7 as its maximum; the minimum
        // works the same way.
        figures.maximum = nonZeroOr(sources.metric["max"], numberOf(figures.value));
        figures.minimum = nonZeroOr(sources.metric["min"], numberOf(figures.value));
    }

    const Value result = sources.record["dataresult"];
    const Value selected = result["metrics"][sources.record["selectedMetric"].toString()];
    // Statistics over rows need a selected metric that the result knows, and they replace the
    // metric's own limits. The check for empty data also keeps the average from dividing by zero
    // rows. Otherwise a single value serves as its own average.
    if (!result["data"].isEmpty() && !selected.isAbsent())
        takeStatistics(figures, result["data"], selected["metric"].toString());
    else if (!figures.value.looselyEquals(""))
        figures.average = numberOf(figures.value);
    return figures;
}

QString nameOf(const Value& record)
{
    // A handler's description takes precedence over host and service, which are used only when
    // both are there, as in "web - Load".
    if (const Value description = handlerDescription(record); !description.isAbsent())
        return description.toString();
    const QString host = record["dataresult"]["host_name"].toString();
    const QString service = record["dataresult"]["service_description"].toString();
    return host.isEmpty() || service.isEmpty() ? QString() : host + " - " + service;
}

/// Cut short where it would not fit into a text at all: more than a text area shows, even used a few times.
QString outputOf(const Value& result)
{
    constexpr qsizetype maxOutputLength = maxTextLength / 8;
    if (!result.has("long_plugin_output") || !result.has("plugin_output"))
        return {};
    const QString longOutput = result["long_plugin_output"].toString();
    QString output = longOutput.isEmpty() ? result["plugin_output"].toString() : longOutput;
    if (output.size() > maxOutputLength) {
        // Cutting between the two halves of a surrogate pair would leave a broken character, so
        // the cut moves one unit back.
        const qsizetype cut = maxOutputLength - (output[maxOutputLength - 1].isHighSurrogate() ? 1 : 0);
        output = output.left(cut) + u'…';
    }
    // The search is for a backslash followed by the letter n, two characters in the text, not for
    // a real line break.
    return output.replace("\\n", "<br>");
}

/// Replaces every occurrence, unless the text would grow beyond all use.
void replaceAll(QString& text, const QString& token, const QString& replacement)
{
    // The estimate leaves out the removed tokens and so never falls short. With 1,000,000
    // characters, two occurrences, and a replacement of 30,000, the sum of 1,060,000 exceeds
    // 1,048,576, and the tokens stay in the text.
    if (text.size() + text.count(token) * replacement.size() <= maxTextLength)
        text.replace(token, replacement);
}

void expandFixedTokens(QString& text, const MacroSources& sources)
{
    const Figures figures = figuresOf(sources);
    const Value metric = sources.metric.isMap() ? sources.metric : Value();
    const double value = numberOf(figures.value);
    const auto plain = [](double number) { return std::isnan(number) ? QString() : data::toString(number); };

    // The order matters: text inserted for one token is searched for those after it. The plugin
    // output comes last, so this table does not expand tokens inside it.
    const std::pair<const char*, QString> tokens[] = {
        {"%avg%", plain(figures.average)},
        {"%min%", plain(figures.minimum)},
        {"%max%", plain(figures.maximum)},
        {"%val%", figures.value.isNumber() ? plain(value) : figures.value.toString()},
        {"%metric%", metric["metric"].toString()},
        {"%unit%", metric["unit"].toString()},
        {"%cmax%", data::formatNumber(figures.maximum, 2)},
        {"%cmin%", data::formatNumber(figures.minimum, 2)},
        {"%cval%", data::formatNumber(value, 2)},
        {"%nmin%", data::formatNumber(figures.minimum, 3)},
        {"%nmax%", data::formatNumber(figures.maximum, 3)},
        {"%nval%", data::formatNumber(value, 3)},
        {"%pval%", data::formatWithPrefix(value)},
        {"%name%", nameOf(sources.record)},
        {"%date%", data::formatDate(sources.now, u"MM/DD/YYYY")},
        {"%time%", data::formatDate(sources.now, u"JJ:NN:SS")},
        {"%output%", outputOf(sources.record["dataresult"])},
    };
    for (const auto& [token, replacement] : tokens)
        replaceAll(text, token, replacement);
}

std::optional<QString> resolve(const QString& key, const MacroSources& sources)
{
    // A token that is a web address becomes an image of the widget's size.
    if (key.startsWith("http://")) {
        return QString(R"(<img src="%1" hspace="0" vspace="0" height="%2" width="%3"/>)")
            .arg(key, data::toString(sources.widgetSize.height()), data::toString(sources.widgetSize.width()));
    }

    const Value result = sources.record["dataresult"];
    // The result is asked before the metric, and only text or numbers are accepted. The whole key
    // is tried before it is split at its dots.
    for (const Value& member : {result[key], sources.metric[key]}) {
        if (member.isText() || member.isNumber())
            return member.toString();
    }

    Value reached = result;
    for (const QString& part : key.split('.')) {
        // Parts that are not found are skipped: "a.b.c" leads to "c" in "a" when "a" has no "b".
        // If none is found, `reached` is still the result itself, which is not text, and the token
        // stays unresolved.
        if (reached.has(part))
            reached = reached[part];
    }
    return result.isContainer() && reached.isText() ? std::optional(reached.toString()) : std::nullopt;
}

void expandFreeTokens(QString& text, const MacroSources& sources)
{
    // Characters such as spaces end a candidate, so "5% of 10%" holds no token.
    static const QRegularExpression tokenPattern("%([A-Za-z0-9_:?=/.&;-]++)%");
    QSet<QString> seen;
    // Matching runs over the text as it was at the start, while replacements change `text`. Tokens
    // that only a replacement brings in are therefore not looked up.
    for (auto matches = tokenPattern.globalMatch(QString(text));
         matches.hasNext() && seen.size() < maxDistinctTokens;) {
        const QRegularExpressionMatch match = matches.next();
        // One replacement covers every occurrence, so a repeated token needs no second lookup.
        if (seen.contains(match.captured()))
            continue;
        seen.insert(match.captured());
        if (const std::optional<QString> replacement = resolve(match.captured(1), sources))
            replaceAll(text, match.captured(), *replacement);
    }
}

} // namespace

Value shownValue(const Value& metric)
{
    if (!metric.isMap())
        return "";
    // A value of zero, or one that is no number, is returned as the record holds it; other numeric
    // texts become numbers.
    const double number = nonZeroOr(metric["value"], data::notANumber);
    return std::isnan(number) ? metric["value"].valueOr("") : number;
}

QString expandMacros(const QString& text, const MacroSources& sources)
{
    QString expanded = text;
    // Fixed tokens go first, so a result member called "unit" does not take the place of the
    // metric's unit.
    expandFixedTokens(expanded, sources);
    expandFreeTokens(expanded, sources);
    return YxFlexLib::translate_string(expanded);
}

Value handlerDescription(const Value& record)
{
    const Value description = record["selectedCustomHandler"]["description"];
    // An absent value, unlike the empty text below, tells nameOf to fall back to host and service.
    if (!description)
        return {};
    return description[YxFlexLib::currentLang].valueOr(description[YxFlexLib::defaultLang]).valueOr("");
}

} // namespace yorvex
