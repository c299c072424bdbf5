/*
 * Builds a one-colour transform and turns a transform into a matrix filter.
 */
#include "runtime/display/Filters.h"

namespace runtime {

ColorTransform ColorTransform::solid(Rgb color)
{
    // Multipliers of 0 drop the old colour, so the offsets alone decide it.
    return {0, 0, 0, 1, 1.0 * qRed(color), 1.0 * qGreen(color), 1.0 * qBlue(color), 0};
}

ColorMatrixFilter ColorTransform::toFilter() const
{
    // clang-format off
    return {{redMultiplier, 0, 0, 0, redOffset,
             0, greenMultiplier, 0, 0, greenOffset,
             0, 0, blueMultiplier, 0, blueOffset,
             0, 0, 0, alphaMultiplier, alphaOffset}};
    // clang-format on
}

} // namespace runtime
