#pragma once

#include "layouts/utils/Codes.h"
#include "layouts/utils/Geometry.h"

namespace dravlo::diagram::layouts {

/// Lets a layered drawing be computed once for all orientations: "along" is the screen axis on which the levels
/// follow one another, "across" the one on which the nodes of a level stand side by side.
class LevelAxes final {
public:
    /// Throws a LayoutError for a code that is none of the four orientations.
    explicit LevelAxes(Orientation orientation);

    bool isVertical() const { return m_isVertical; }
    /// 1 when deeper levels have greater coordinates, -1 when they have smaller ones.
    double direction() const { return m_direction; }
    /// The angle that the nodes of such a drawing are given, in degrees.
    double nodeAngle() const { return m_nodeAngle; }

    double along(Point point) const { return m_isVertical ? point.y : point.x; }
    double across(Point point) const { return m_isVertical ? point.x : point.y; }
    Point point(double across, double along) const
    {
        return m_isVertical ? Point{across, along} : Point{along, across};
    }

private:
    bool m_isVertical;
    double m_direction;
    double m_nodeAngle;
};

} // namespace dravlo::diagram::layouts
