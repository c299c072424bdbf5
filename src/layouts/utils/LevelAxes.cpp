/*
 * Translates an orientation code into the axis, direction and node angle of a layered drawing, and
 * refuses unknown codes.
 */
#include "layouts/utils/LevelAxes.h"

#include "layouts/LayoutError.h"

#include <array>

namespace dravlo::diagram::layouts {

LevelAxes::LevelAxes(Orientation orientation)
{
    struct Row {
        bool isVertical;
        double direction;
        double nodeAngle;
    };
    // Rows follow the Orientation codes: bottom-up is 1, so its levels run along y with direction
    // -1.
    constexpr std::array<Row, 4> BY_ORIENTATION{{{true, 1, 270}, {true, -1, 90}, {false, 1, 0}, {false, -1, 180}}};

    const auto code = static_cast<std::size_t>(orientation);
    if (code >= BY_ORIENTATION.size())
        throw LayoutError("Invalid orientation");
    m_isVertical = BY_ORIENTATION[code].isVertical;
    m_direction = BY_ORIENTATION[code].direction;
    m_nodeAngle = BY_ORIENTATION[code].nodeAngle;
}

} // namespace dravlo::diagram::layouts
