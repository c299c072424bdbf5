#pragma once

#include <memory>
#include <vector>

namespace dravlo::svg {

class SVGContainerElement;
class SVGElement;
class SVGStyleProperties;

/// The declarations of the rules of `root`'s sheets that match `element`, strongest first. Elements that the sheets
/// cannot tell apart, such as the same part of two instances of a symbol, are handed the same list, until a sheet's
/// rules change.
std::shared_ptr<const std::vector<const SVGStyleProperties*>> sharedMatchingRules(const SVGContainerElement& root,
                                                                                  const SVGElement& element);

} // namespace dravlo::svg
