#pragma once

#include "diagram/ui/Utils.h"
#include "runtime/display/Graphics.h"

#include <type_traits>

/// The strokes that links, their editing UIs and the band of a link being drawn have in common.
namespace dravlo::diagram::linePainter {

/// The pointer finds a line within half of this.
inline constexpr double hitLineWidth = 8;

/// Runs a pen through the points: straight, or along the curve that they steer when there are three or more.
template <class Pen>
void trace(Pen& pen, const Path& points, bool curved)
{
    if (points.empty())
        return;
    if constexpr (std::is_same_v<Pen, runtime::Graphics>) {
        if (!curved || points.size() <= 2) {
            pen.drawPolyline(points);
            return;
        }
    }
    pen.moveTo(points.front().x(), points.front().y());
    if (curved && points.size() > 2) {
        for (const CurvePiece& piece : Utils::curvePieces(points))
            pen.curveTo(piece.control.x(), piece.control.y(), piece.end.x(), piece.end.y());
    } else {
        for (size_t i = 1; i < points.size(); ++i)
            pen.lineTo(points[i].x(), points[i].y());
    }
}

/// An invisible, broad stroke for the pointer to hit.
void drawHitLine(runtime::Graphics& graphics, const Path& points, bool curved);
void drawArrow(runtime::Graphics& graphics, const std::array<QPointF, 4>& arrow, runtime::Rgb color, double opacity);

} // namespace dravlo::diagram::linePainter
