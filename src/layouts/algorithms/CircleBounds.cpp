#include "layouts/algorithms/CircleBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace dravlo::diagram::layouts {

double CircleBounds::separatingRadius(Point sizeA, Point sizeB, double angleA, double angleB, double spacing)
{
    // On a circle of radius r the centres lie r (cos b - cos a, sin b - sin a) apart. The boxes keep the spacing
    // when they do so along either axis.
    const double dx = std::abs(std::cos(angleB) - std::cos(angleA));
    const double dy = std::abs(std::sin(angleB) - std::sin(angleA));
    const auto along = [spacing](double extentA, double extentB, double unit) {
        return unit > 0 ? ((extentA + extentB) / 2 + spacing) / unit : std::numeric_limits<double>::infinity();
    };
    return std::min(along(sizeA.x, sizeB.x, dx), along(sizeA.y, sizeB.y, dy));
}

double CircleBounds::clearRingRadius(const std::vector<double>& angles, const std::vector<Point>& sizes, double spacing,
                                     double radius)
{
    const std::size_t count = angles.size();
    if (count < 2)
        return radius;
    double largest = 0;
    for (const Point size : sizes)
        largest = std::max({largest, size.x, size.y});
    // Boxes whose centres lie this far apart keep the spacing along one axis at least.
    const double enough = std::numbers::sqrt2 * (largest + spacing);

    for (std::size_t i = 0; i < count; ++i) {
        // Going round from each box, the chord to the next ones grows until half a turn; the pairs further round are
        // met from their other end.
        for (std::size_t k = 1; k < count; ++k) {
            const std::size_t j = (i + k) % count;
            const double turn = angles[j] - angles[i] + (j < i ? 2 * std::numbers::pi : 0);
            const double unitChord = std::sqrt(std::max(0.0, 2 - 2 * std::cos(turn)));
            if (turn > std::numbers::pi || unitChord * radius >= enough)
                break;
            const double needed = separatingRadius(sizes[i], sizes[j], angles[i], angles[j], spacing);
            // No radius parts two boxes on one ray.
            if (std::isfinite(needed))
                radius = std::max(radius, needed);
        }
    }
    return radius;
}

} // namespace dravlo::diagram::layouts
