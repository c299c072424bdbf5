#pragma once

#include "layouts/Parameter.h"

namespace dravlo::diagram::layouts {

/// The ranges shared by the layouts that put nodes on circles. The checks throw a LayoutError.
struct CircleBounds {
    static constexpr double MIN_MINIMAL_RADIUS = 0;
    static constexpr double MAX_MINIMAL_RADIUS = 200;
    static constexpr double MIN_NODES_SPACING = 0;
    static constexpr double MAX_NODES_SPACING = 200;
    static constexpr double MIN_ANGLE_BOUND = 180;
    static constexpr double MAX_ANGLE_BOUND = 360;

    static void checkMinimalRadius(double radius)
    {
        requireWithin(radius, MIN_MINIMAL_RADIUS, MAX_MINIMAL_RADIUS, "Minimal Radius out of bounds");
    }
    static void checkNodesSpacing(double spacing)
    {
        requireWithin(spacing, MIN_NODES_SPACING, MAX_NODES_SPACING, "Nodes Spacing out of bounds");
    }
    static void checkSector(double degrees, const char* message = "Angle Bounds out of bounds")
    {
        requireWithin(degrees, MIN_ANGLE_BOUND, MAX_ANGLE_BOUND, message);
    }
};

} // namespace dravlo::diagram::layouts
