/*
 * Animates one side of a component through a tween started for that target.
 */
#include "components/effects/ResizeEffect.h"

#include "components/UIComponent.h"
#include "components/effects/Tween.h"

#include <cmath>

namespace components {

void ResizeEffect::play(UIComponent& target) const
{
    const double present = side == Qt::Horizontal ? target.width() : target.height();
    // Copies the side and the callback, since the effect may be a temporary that is gone before
    // the tween updates.
    const auto resize = [&target, side = side, updated = onUpdate](double length) {
        if (side == Qt::Horizontal)
            target.setWidth(length);
        else
            target.setHeight(length);
        if (updated)
            updated();
    };
    // A NaN bound becomes the size read before the first step.
    Tween::playOnce(&target, {.from = std::isnan(from) ? present : from,
                              .to = std::isnan(to) ? present : to,
                              .duration = duration,
                              .onUpdate = resize,
                              .onEnd = onEnd});
}

} // namespace components
