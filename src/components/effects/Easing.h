#pragma once

#include <functional>

namespace components {

/// The value of an animation after `elapsed` of its `duration`, when it runs from `start` to `start + change`.
using EasingFunction = std::function<double(double elapsed, double start, double change, double duration)>;

/// All of these stay at the end value once the duration is over.
namespace easing {

double linear(double elapsed, double start, double change, double duration);
/// The default of the effects.
double sineInOut(double elapsed, double start, double change, double duration);
double cubicOut(double elapsed, double start, double change, double duration);
/// Draws back a little before it sets off.
double backIn(double elapsed, double start, double change, double duration);

} // namespace easing

} // namespace components
