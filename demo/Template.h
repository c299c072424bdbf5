#pragma once

#include "data/Value.h"

#include <functional>

namespace yorvex::demo {

/// What the generators in a data file may draw on.
struct TemplateContext {
    /// Seconds since the epoch.
    double time = 0;
    /// Gives the expanded object that a reference such as "hosts/1" names.
    std::function<data::Value(const QString& reference)> lookUp;
};

/// A copy of `source` in which every generator, a map whose first key starts with "$", is replaced by its value at the
/// context's time. README.md lists the generators. Throws std::runtime_error for one that is unknown.
data::Value expand(const data::Value& source, const TemplateContext& context);

} // namespace yorvex::demo
