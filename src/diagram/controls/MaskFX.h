#pragma once

#include "components/effects/MaskEffect.h"

namespace dravlo::diagram {

/// The effect that folds and unfolds a GriddedButton, and one play of it.
using MaskFX = components::MaskEffect;
using MaskFXInstance = components::MaskEffectInstance;

} // namespace dravlo::diagram
