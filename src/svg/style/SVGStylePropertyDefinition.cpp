/*
 * Holds the one table that tells how each style property is named, inherited, parsed and
 * defaulted. A StyleProperty is the index of its row, so of() is a plain array access, while
 * find() goes the other way by comparing names. The parsers share one signature, and a row's
 * default comes from running its own parser on the default text when the table is made on first
 * use.
 */
#include "svg/style/SVGStylePropertyDefinition.h"

#include "data/Numbers.h"
#include "svg/values/ISVGStyleProperty.h"

#include <array>
#include <cmath>

namespace dravlo::svg {
namespace {

template <ISVGStyleProperty T>
SVGStyleValue parseAs(QStringView text, const SVGStyleValue& previous)
{
    // Starts from the previous value when that is already a T, so that a parse() which adds to the
    // old state has it at hand; no value or another type starts from T().
    T value = previous.as<T>() ? *previous.as<T>() : T();
    value.parse(text);
    return SVGStyleValue(std::move(value));
}

SVGStyleValue parseText(QStringView text, const SVGStyleValue&)
{
    return SVGStyleValue(text.toString());
}

SVGStyleValue parseNumber(QStringView text, const SVGStyleValue&)
{
    const double number = data::toNumber(text);
    // Text that reads as NaN becomes no value, so NaN is never stored by this parser.
    return std::isnan(number) ? SVGStyleValue() : SVGStyleValue(number);
}

SVGStyleValue parseFontSize(QStringView text, const SVGStyleValue&)
{
    return SVGStyleValue(SVGLength(SVGLength::TYPE_FONT, text, SVGViewContext::defaultFontSize));
}

SVGStyleValue parseHLength(QStringView text, const SVGStyleValue&)
{
    return SVGStyleValue(SVGLength(SVGLength::TYPE_X, text));
}

SVGStyleValue parseBoolean(QStringView text, const SVGStyleValue&)
{
    // Anything but an empty text and "false" in any case counts as true: "FALSE" gives false, "0"
    // and "no" give true.
    return SVGStyleValue(!text.isEmpty() && text.compare(u"false", Qt::CaseInsensitive) != 0);
}

constexpr bool inherited = true;
constexpr bool notInherited = false;
constexpr QStringView noDefault;

SVGStylePropertyDefinition define(QStringView name, bool isInherited, SVGStylePropertyDefinition::Parser parser,
                                  QStringView defaultText)
{
    // The test is for null, not for empty: noDefault is a null view and yields no value, whereas
    // running it through parseText would yield an empty string, which counts as a value.
    return {name, isInherited, parser, defaultText.isNull() ? SVGStyleValue() : parser(defaultText, {})};
}

/// In the order of StyleProperty.
auto makeDefinitions()
{
    std::array table{
        define(u"color", inherited, parseAs<SVGColor>, u"black"),
        define(u"opacity", inherited, parseNumber, u"1"),
        define(u"stroke", inherited, parseAs<SVGPaint>, u"none"),
        define(u"stroke-width", inherited, parseAs<SVGLength>, u"1"),
        define(u"stroke-linecap", inherited, parseAs<SVGStrokeLinecap>, u"butt"),
        define(u"stroke-linejoin", inherited, parseAs<SVGStrokeLinejoin>, u"miter"),
        define(u"stroke-miterlimit", inherited, parseNumber, u"4"),
        define(u"stroke-opacity", inherited, parseNumber, u"1"),
        define(u"stroke-dasharray", inherited, parseAs<SVGDashArray>, noDefault),
        define(u"fill", inherited, parseAs<SVGPaint>, u"black"),
        define(u"fill-opacity", inherited, parseNumber, u"1"),
        define(u"font-family", inherited, parseText, u"Times New Roman"),
        define(u"font-size", inherited, parseFontSize, u"15px"),
        define(u"font-style", inherited, parseText, u"normal"),
        define(u"font-weight", inherited, parseText, u"normal"),
        define(u"text-decoration", inherited, parseText, u"none"),
        define(u"text-anchor", inherited, parseAs<SVGTextAnchor>, u"start"),
        define(u"visibility", inherited, parseAs<SVGVisibility>, u"visible"),
        define(u"letter-spacing", inherited, parseHLength, noDefault),
        define(u"lock", inherited, parseAs<XSVGLock>, u"none"),
        define(u"wordwrap", inherited, parseBoolean, u"false"),
        define(u"spriteid", notInherited, parseText, noDefault),
        define(u"shapeid", notInherited, parseText, noDefault),
        define(u"groupid", inherited, parseText, noDefault),
        define(u"action-click", notInherited, parseText, noDefault),
        define(u"action-doubleclick", notInherited, parseText, noDefault),
        define(u"action-accept", inherited, parseAs<XSVGActionAccept>, noDefault),
    };
    // Catches a missing or extra row (26 + 1 = 27) as long as ActionAccept stays the last
    // enumerator. The loop below compares only the inherited flags, so two swapped rows with equal
    // flags pass both checks.
    static_assert(table.size() == static_cast<std::size_t>(StyleProperty::ActionAccept) + 1);
    for (std::size_t index = 0; index < table.size(); ++index)
        Q_ASSERT(table[index].inherited == SVGStylePropertyDefinition::isInherited(static_cast<StyleProperty>(index)));
    return table;
}

/// Apart from the making of the table, so that each of the many look-ups inlines no more than the test that it is
/// made.
const auto& definitions()
{
    // Made once and kept as const until the program ends, so the references that of() returns stay
    // valid.
    static const auto table = makeDefinitions();
    return table;
}

} // namespace

const SVGStylePropertyDefinition& SVGStylePropertyDefinition::of(StyleProperty property)
{
    return definitions()[static_cast<std::size_t>(property)];
}

std::optional<StyleProperty> SVGStylePropertyDefinition::find(QStringView name)
{
    const auto& table = definitions();
    // The comparison is case-sensitive: "fill" gives Fill, "FILL" gives nothing.
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (table[index].name == name)
            return static_cast<StyleProperty>(index);
    }
    return std::nullopt;
}

} // namespace dravlo::svg
