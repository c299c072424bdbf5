#pragma once

#include "svg/style/SVGStylePropertyDefinition.h"

#include <memory>
#include <vector>

namespace dravlo::svg {

class SVGContainerElement;
class SVGElement;
class SVGStyleProperties;

/// The declarations of the rules that match an element, strongest first, and every property that one of them sets,
/// so that most look-ups learn from one bit that the sheets leave the property alone.
struct MatchedRules {
    std::vector<const SVGStyleProperties*> declarations;
    StylePropertySet properties;
};

/// The rules of `root`'s sheets that match `element`, or null when the element is plainly matched by none. Elements
/// that the sheets cannot tell apart, such as the same part of two instances of a symbol, are handed the same list,
/// until a sheet's rules change.
std::shared_ptr<const MatchedRules> sharedMatchingRules(const SVGContainerElement& root, const SVGElement& element);

} // namespace dravlo::svg
