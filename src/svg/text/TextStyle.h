#pragma once

#include "runtime/Color.h"
#include "runtime/text/TextFormat.h"
#include "svg/style/SVGStylePropertyDefinition.h"

#include <optional>

namespace dravlo::svg {
class SVGElement;
}

/// What the style properties of a text or a span mean for its letters.
namespace dravlo::svg::TextStyle {

/// All but the properties of strokes.
StylePropertySet properties();

/// The font, in black.
runtime::TextFormat format(const SVGElement& element, double fontSize);
/// `format`, which was made for the element, at another size and with the letter spacing that the element's context
/// gives now: the rest does not depend on the context.
runtime::TextFormat resized(runtime::TextFormat format, const SVGElement& element, double fontSize);
/// None when the fill is "none".
std::optional<runtime::Rgb> color(const SVGElement& element);
std::optional<double> letterSpacing(const SVGElement& element);
/// How much of a text's width lies before its anchor: none, half or all.
double anchorShare(const SVGElement& element);

/// All that a line of text is painted with.
struct Look {
    runtime::TextFormat format;
    /// None when the fill is "none".
    std::optional<runtime::Rgb> color;
    /// None when the fill is "none".
    std::optional<double> fillOpacity;
    double anchorShare;
};
Look look(const SVGElement& element, double fontSize);
/// The same with a format for the element that is known already.
Look look(const SVGElement& element, runtime::TextFormat format);
/// The same with the element's anchorShare() too.
Look look(const SVGElement& element, runtime::TextFormat format, double anchorShare);

} // namespace dravlo::svg::TextStyle
