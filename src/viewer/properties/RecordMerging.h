#pragma once

#include "data/Value.h"

namespace yorvex {

/// A deep copy of `base` with the members of `overlay` put over it. "style" maps are merged key by key; any other
/// member is replaced whole.
data::Value mergeObjects2(const data::Value& base, const data::Value& overlay);

/// Like mergeObjects2(), but members are shared rather than copied, and the "style" of `first` is dropped unless
/// `second` has one too.
data::Value mergeObjects(const data::Value& first, const data::Value& second);

/// The members of `overlay` whose keys `base` has too; they are shared.
data::Value intersectObjects(const data::Value& base, const data::Value& overlay);

} // namespace yorvex
