#pragma once

#include "layouts/Parameter.h"
#include "layouts/utils/Geometry.h"

#include <vector>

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

    /// The least radius of a circle on which two boxes of the given sizes, put at the given angles (radians), keep the
    /// spacing between them along one axis at least; infinite for one angle.
    static double separatingRadius(Point sizeA, Point sizeB, double angleA, double angleB, double spacing);
    /// The least radius, not below the given one, at which no two boxes of a ring come closer than the spacing. The
    /// angles, in radians, grow along the ring and span at most one turn; the sizes go with them.
    static double clearRingRadius(const std::vector<double>& angles, const std::vector<Point>& sizes, double spacing,
                                  double radius);
};

} // namespace dravlo::diagram::layouts
