/*
 * Computes animation values from curves over 0 to 1, which one shared helper scales to the start,
 * change and duration.
 */
#include "components/effects/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace components::easing {

namespace {

template <class Curve>
double along(double elapsed, double start, double change, double duration, Curve curve)
{
    // Negative times count as 0. From the end on, the curve is skipped, so a duration of 0 at time
    // 0 divides nothing.
    return elapsed < duration ? start + change * curve(std::max(0.0, elapsed) / duration) : start + change;
}

} // namespace

double linear(double elapsed, double start, double change, double duration)
{
    return along(elapsed, start, change, duration, [](double t) { return t; });
}

double sineInOut(double elapsed, double start, double change, double duration)
{
    return along(elapsed, start, change, duration, [](double t) { return (1 - std::cos(std::numbers::pi * t)) / 2; });
}

double cubicOut(double elapsed, double start, double change, double duration)
{
    // Fast at first: half the time covers 1 - 0.125 = 0.875 of the way.
    return along(elapsed, start, change, duration, [](double t) { return 1 - std::pow(1 - t, 3); });
}

double backIn(double elapsed, double start, double change, double duration)
{
    constexpr double pull = 1.70158; // Draws back by a tenth of the way.
    // Negative until t passes pull / (pull + 1), about 0.63.
    return along(elapsed, start, change, duration, [](double t) { return t * t * ((pull + 1) * t - pull); });
}

} // namespace components::easing
