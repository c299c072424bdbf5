#pragma once

#include <stdexcept>

namespace dravlo::diagram::layouts {

/// A refused parameter, a graph that breaks a precondition, or a broken assumption inside a layout. A graph that
/// merely does not suit a layout is no error: Layout::run() answers false for it.
class LayoutError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace dravlo::diagram::layouts
