#pragma once

#include "layouts/algorithms/Layout.h"

#include <string_view>

namespace dravlo::diagram::layouts {

class IGraphProxy;

/// The layouts by name and by code.
namespace Constants {

/// The display names, in the order of their codes from 0. The mind map has none.
std::vector<std::string> getLayouts();
/// The code of a display name; the circular layout's for any other text.
LayoutType getLayoutsMap(std::string_view name);

/// A new layout of the type on the graph, or null for a code without a class. Only the animated layout takes the proxy.
std::shared_ptr<Layout> createLayout(LayoutType type, Graph& graph, Layout::Options options,
                                     IGraphProxy* proxy = nullptr);
/// The same, for a layout that centres its result and may leave negative coordinates.
std::shared_ptr<Layout> getLayoutByIndex(LayoutType type, Graph& graph, std::optional<Point> center,
                                         IGraphProxy* proxy = nullptr, Environment environment = {});

} // namespace Constants

} // namespace dravlo::diagram::layouts
