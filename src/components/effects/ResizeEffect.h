#pragma once

#include "data/Numbers.h"

#include <Qt>

#include <functional>

namespace components {

class UIComponent;

/// A one-shot animation of a component's explicit width or height.
///
///     ResizeEffect{.side = Qt::Vertical, .to = 24, .onEnd = [...] { ... }}.play(lane);
///
/// Each play runs by itself, and is dropped if its target ends. A target that has only been removed still finishes, so
/// the callbacks should hold anything else weakly.
struct ResizeEffect {
    Qt::Orientation side = Qt::Vertical;
    /// NaN stands for the target's present size.
    double from = data::notANumber;
    double to = data::notANumber;
    double duration = 250;
    std::function<void()> onEnd = {};
    std::function<void()> onUpdate = {};

    void play(UIComponent& target) const;
};

} // namespace components
