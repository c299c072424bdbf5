#pragma once

#include <QRectF>

#include <vector>

namespace dravlo::diagram {

/// The ways to line objects up inside the box around them all.
enum AlignmentMode : unsigned {
    HORIZONTAL_ALIGNEMENT_CENTERED = 0,
    HORIZONTAL_ALIGNEMENT_RIGHT = 1,
    HORIZONTAL_ALIGNEMENT_LEFT = 2,
    VERTICAL_ALIGNEMENT_CENTERED = 3,
    VERTICAL_ALIGNEMENT_TOP = 4,
    VERTICAL_ALIGNEMENT_BOTTOM = 5,
    // A distribution puts the same distance between the named lines of each two neighbours.
    VERTICAL_DISTRIBUTION_CENTERED = 6,
    VERTICAL_DISTRIBUTION_BOTTOM = 7,
    VERTICAL_DISTRIBUTION_TOP = 8,
    HORIZONTAL_DISTRIBUTION_CENTERED = 9,
    HORIZONTAL_DISTRIBUTION_LEFT = 10,
    HORIZONTAL_DISTRIBUTION_RIGHT = 11,
    // Even spacing puts the same gap between each two neighbours.
    VERTICAL_EVEN_SPACING = 12,
    HORIZONTAL_EVEN_SPACING = 13,
    CIRCULAR_DISTRIBUTION = 15, ///< Moves nothing.
};

/// Where one of the boxes goes.
struct AlignedBox {
    std::size_t index; ///< Its place in the list that was given.
    QRectF box;
};

/// The new boxes, sorted along the axis for the distributions and spacings. `spacing` widens each gap of an even
/// spacing, unless it is NaN. Empty for fewer than two boxes and for a mode that moves nothing.
std::vector<AlignedBox> alignBoxes(const std::vector<QRectF>& boxes, AlignmentMode mode, double spacing);

} // namespace dravlo::diagram
