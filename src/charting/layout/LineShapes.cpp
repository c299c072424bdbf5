/*
 * Turns the points of a graph into the polyline that is drawn. lineThrough() tests density first,
 * so a crowded line is thinned whatever its kind, and steps or curves are made only where points
 * have room between them. The helpers read the front point and its neighbour unchecked, relying on
 * its early return for fewer than two points.
 */
#include "charting/layout/LineShapes.h"

#include <algorithm>
#include <cmath>

namespace charting {
namespace {

constexpr double SLIVER_WIDTH = 1;
constexpr double CURVE_SEGMENT_LENGTH = 2;
constexpr double MOST_CURVE_SEGMENTS = 48;

// Groups the inner points into slivers less than SLIVER_WIDTH wide and keeps the two extremes in y
// of each, or one point where they coincide. The end points are kept as they are.
QPolygonF thinned(const QPolygonF& points)
{
    QPolygonF kept{points.front()};
    const auto end = points.end() - 1;
    for (auto start = points.begin() + 1; start < end;) {
        auto lowest = start;
        auto highest = start;
        const double limit = start->x() + SLIVER_WIDTH;
        for (++start; start < end && start->x() < limit; ++start) {
            lowest = start->y() < lowest->y() ? start : lowest;
            highest = start->y() > highest->y() ? start : highest;
        }
        // Comparing iterators, not values, keeps the pair in order along x, so the path does not
        // run backward.
        kept.append(*std::min(lowest, highest));
        if (lowest != highest)
            kept.append(*std::max(lowest, highest));
    }
    kept.append(points.back());
    return kept;
}

QPolygonF stepped(const QPolygonF& points)
{
    QPolygonF path{points.front()};
    for (qsizetype i = 1; i < points.size(); ++i) {
        const double middle = (points[i - 1].x() + points[i].x()) / 2;
        path << QPointF(middle, points[i - 1].y()) << QPointF(middle, points[i].y());
    }
    return path << points.back();
}

/// The slope of the curve at a point: flat at a peak, elsewhere the harmonic mean of the slopes on either side, which
/// keeps the curve monotonic between the points.
double slopeAt(const QPolygonF& points, qsizetype index)
{
    const auto secant = [&](qsizetype from) {
        const QPointF step = points[from + 1] - points[from];
        return step.x() > 0 ? step.y() / step.x() : 0;
    };
    // At either end the clamped index makes both secants the same, so the curve takes the slope of
    // its only neighbouring segment. Slopes 1 and 3 give 2 * 1 * 3 / 4 = 1.5.
    const double before = secant(std::max<qsizetype>(index - 1, 0));
    const double after = secant(std::min(index, points.size() - 2));
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

QPolygonF smoothed(const QPolygonF& points)
{
    QPolygonF path{points.front()};
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF from = points[i - 1];
        const QPointF to = points[i];
        const double run = to.x() - from.x();
        const double leaving = from.y() + slopeAt(points, i - 1) * run / 3;
        const double arriving = to.y() - slopeAt(points, i) * run / 3;
        // The cap at twice the run limits the segments of a steep jump: run 10 and rise 200 give
        // length 20, so 10 segments. A run of 0 still gets one, which ends at `to`.
        const double length = std::min(std::hypot(run, to.y() - from.y()), 2 * run);
        const int segments = int(std::clamp(length / CURVE_SEGMENT_LENGTH, 1.0, MOST_CURVE_SEGMENTS));
        for (int segment = 1; segment <= segments; ++segment) {
            const double t = double(segment) / segments;
            const double s = 1 - t;
            path << QPointF(from.x() + t * run, s * s * s * from.y() + 3 * s * s * t * leaving
                                                    + 3 * s * t * t * arriving + t * t * t * to.y());
        }
    }
    return path;
}

} // namespace

QPolygonF lineThrough(QPolygonF points, Graph::Kind kind)
{
    if (points.size() < 2)
        return points;
    if (double(points.size()) > 2 * (points.back().x() - points.front().x()) / SLIVER_WIDTH)
        return thinned(points);
    if (kind == Graph::Kind::Step)
        return stepped(points);
    return kind == Graph::Kind::SmoothedLine ? smoothed(points) : points;
}

} // namespace charting
