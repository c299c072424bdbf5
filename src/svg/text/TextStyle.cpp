/*
 * Turns an element's style properties into what its letters are drawn with: font, colour, opacity
 * and anchor. The look() overloads form a chain, so a caller that knows the format or the anchor
 * already enters further down. Nothing is stored here; letter spacing follows the element's view
 * context at the time of the call.
 */
#include "svg/text/TextStyle.h"

#include "data/Numbers.h"
#include "svg/SVGElement.h"

#include <cmath>

namespace dravlo::svg::TextStyle {
namespace {

// Missing, infinite and NaN spacing all become 0; a NaN in a format would be unequal to itself.
double finiteLetterSpacing(const SVGElement& element)
{
    const double spacing = letterSpacing(element).value_or(0);
    return std::isfinite(spacing) ? spacing : 0;
}

} // namespace

StylePropertySet properties()
{
    using enum StyleProperty;
    // Named by what does not apply, so a property not listed here counts for text.
    return StylePropertySet{Stroke,           StrokeWidth,   StrokeLinecap,  StrokeLinejoin,
                            StrokeMiterlimit, StrokeOpacity, StrokeDasharray}
        .complement();
}

runtime::TextFormat format(const SVGElement& element, double fontSize)
{
    constexpr double lightestBoldWeight = 600;
    const SVGStyleProperties& style = element.style();
    // Latin-1 literals come with their length, where others would be measured at each comparison.
    const auto& weight = style.get<QString>(StyleProperty::FontWeight);
    // A weight of 700 is bold and 500 is not; a word such as "bolder" reads as NaN, which fails
    // the comparison.
    return {
        .font = style.get<QString>(StyleProperty::FontFamily),
        .size = fontSize,
        .bold = weight != QLatin1StringView("normal")
                && (weight == QLatin1StringView("bold") || data::toNumber(weight) >= lightestBoldWeight),
        .italic = style.get<QString>(StyleProperty::FontStyle) == QLatin1StringView("italic"),
        .underline = style.get<QString>(StyleProperty::TextDecoration) == QLatin1StringView("underline"),
        .letterSpacing = finiteLetterSpacing(element),
    };
}

runtime::TextFormat resized(runtime::TextFormat format, const SVGElement& element, double fontSize)
{
    format.size = fontSize;
    format.letterSpacing = finiteLetterSpacing(element);
    return format;
}

std::optional<runtime::Rgb> color(const SVGElement& element)
{
    const auto& fill = element.style().get<SVGPaint>(StyleProperty::Fill);
    if (fill.type() == SVGPaint::NONE)
        return std::nullopt;
    // A gradient gets here too and yields the colour its paint holds, 0 unless one was set.
    return fill.type() == SVGPaint::CURRENTCOLOR ? element.style().get<SVGColor>(StyleProperty::Color).color()
                                                 : fill.color();
}

std::optional<double> letterSpacing(const SVGElement& element)
{
    // The pointer is null when the value held is no length. An em value scales with the context's
    // font size: 0.1em at 20 px is 2.
    const auto* spacing = element.getStyleProperty(StyleProperty::LetterSpacing).as<SVGLength>();
    return spacing ? std::optional(spacing->toPx(element.viewcontext())) : std::nullopt;
}

double anchorShare(const SVGElement& element)
{
    // Indexed by TextAnchorWords::Type, so the order must stay start, middle, end.
    static constexpr double byAnchor[] = {0, 0.5, 1};
    return byAnchor[element.style().get<SVGTextAnchor>(StyleProperty::TextAnchor).type()];
}

Look look(const SVGElement& element, double fontSize)
{
    return look(element, format(element, fontSize));
}

Look look(const SVGElement& element, runtime::TextFormat format)
{
    return look(element, std::move(format), anchorShare(element));
}

Look look(const SVGElement& element, runtime::TextFormat format, double anchorShare)
{
    // Colour and opacity hang on this one result, so they are absent together.
    const std::optional<runtime::Rgb> fill = color(element);
    return {
        .format = std::move(format),
        .color = fill,
        .fillOpacity = fill ? std::optional(element.style().get<double>(StyleProperty::FillOpacity)) : std::nullopt,
        .anchorShare = anchorShare,
    };
}

} // namespace dravlo::svg::TextStyle
