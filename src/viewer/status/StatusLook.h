#pragma once

#include "runtime/Color.h"

#include <QString>

#include <optional>

namespace runtime {
class DisplayObject;
}

/// The look that tells an element's state: tinted and glowing in its status colour, or grey, blurred and captioned
/// when there is no data for it.
namespace yorvex {

/// The grey that a status tint turns into just the status colour.
inline constexpr runtime::Rgb tintableGray = 0x6A6A6A;

/// Replaces the look of `component`. Hosts and host groups have colours of their own; a legend gets no caption.
void setStatusFilters(runtime::DisplayObject& component, const std::optional<QString>& status, int objectType,
                      const QString& typeName = {});

/// Removes the look, and with it any other filter.
void clearFilters(runtime::DisplayObject& component);

} // namespace yorvex
