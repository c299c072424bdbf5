/*
 * Cuts a link's points at the outlines of its two symbols, or draws a stub towards a lane or panel
 * edge when an end is out of sight. `between` joins the first way out of the source to the last
 * way into the target, with the points that lie between. `acrossZones` tries that whole line
 * first, and replaces it only when an end cannot be seen. An empty polyline means no route, and
 * must be ruled out before `arrow` is called.
 */
#include "diagram/view/LinkRoute.h"

#include <algorithm>

namespace dravlo::diagram {

namespace {

bool routable(const Path& points)
{
    return points.size() >= 2
           && std::all_of(points.begin(), points.end(), [](QPointF point) { return runtime::isFinite(point); });
}

bool inSight(const LinkEndZone& end, QPointF point)
{
    return !end.collapsed && Utils::contains(end.lane, point) && Utils::contains(end.panel, point);
}

/// A vertical line at `x` between the facing edges of two zones.
Path stubBetween(const QRectF& from, const QRectF& to, double x)
{
    // With `from` at 0 to 100 and `to` at 150 to 250, the stub runs from 100 to 150; with the two
    // swapped, from 150 back to 100.
    if (from.top() < to.top())
        return {{x, from.bottom()}, {x, to.top()}};
    return {{x, from.top()}, {x, to.bottom()}};
}

/// From the shape's outline, through the link's corner when it leaves horizontally, to the facing edge of the zone.
Path pathToZone(const Utils::ShapeTest& shape, const QRectF& zone, const Path& points, bool fromSource)
{
    const int startIndex = fromSource ? 0 : std::min(2, static_cast<int>(points.size()) - 1);
    const QPointF start = points[startIndex];

    Path path{start};
    if (Utils::isHorizontal(std::max(0, startIndex - 1), points))
        path.push_back(points[1]);
    // With the zone at 200 to 300, a start at 50 runs to 200 and one at 350 to 300. One at 250 is
    // level with the zone and gets no path.
    if (start.y() <= zone.top())
        path.emplace_back(path.back().x(), zone.top());
    else if (start.y() > zone.bottom())
        path.emplace_back(path.back().x(), zone.bottom());
    else
        return {};

    const auto clipping = LinkRoute::sourceClipping(shape, path, false);
    if (!clipping)
        return {};
    path.erase(path.begin(), path.begin() + clipping->idx);
    path.front() = clipping->clipped;
    // The path was built outwards from the shape, but a polyline runs from source to target.
    if (!fromSource)
        std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

std::array<QPointF, 4> LinkRoute::arrow() const
{
    return Utils::getArrowCoordinates(polyline[polyline.size() - 2], polyline.back(), arrowLength, arrowWidth);
}

std::optional<LinkClipping> LinkRoute::sourceClipping(const Utils::ShapeTest& shape, const Path& points, bool fallback)
{
    if (!routable(points))
        return std::nullopt;

    const int count = static_cast<int>(points.size());
    // The first point is taken to lie in the shape, untested. If point 1 is inside and point 2
    // outside, the answer is segment 1.
    for (int i = 1; i < count; ++i) {
        if (!shape(points[i]))
            return LinkClipping{i - 1, Utils::clipSegment(shape, points[i], points[i - 1], outlinePrecision),
                                points[i - 1], points[i]};
    }
    if (!fallback)
        return std::nullopt;
    return LinkClipping{count - 2, points[count - 2], points[count - 2], points[count - 1]};
}

LinkClipping LinkRoute::targetClipping(const Utils::ShapeTest& shape, const Path& points)
{
    int index = static_cast<int>(points.size()) - 2;
    // With points 2 and 3 of four inside, the index goes from 2 to 1. It stops at 0, so there is a
    // segment to cut even when every point is inside.
    while (index > 0 && shape(points[index]))
        --index;
    return {index, Utils::clipSegment(shape, points[index], points[index + 1], outlinePrecision), points[index],
            points[index + 1]};
}

LinkRoute LinkRoute::between(const Utils::ShapeTest& source, const Utils::ShapeTest& target, const Path& points,
                             bool refuseOverlap)
{
    const auto start = sourceClipping(source, points, false);
    if (!start)
        return {};
    const LinkClipping end = targetClipping(target, points);
    if (end.idx < start->idx || (refuseOverlap && (source(end.clipped) || target(start->clipped))))
        return {};

    Path line;
    line.reserve(static_cast<std::size_t>(end.idx - start->idx) + 2);
    line.push_back(start->clipped);
    // From segment 0 to segment 2 this copies points 1 and 2, which makes four with the cuts. When
    // one segment crosses both outlines, it copies none.
    line.insert(line.end(), points.begin() + start->idx + 1, points.begin() + end.idx + 1);
    // The arrow needs a last segment with a direction.
    while (!line.empty() && Utils::samePoint(line.back(), end.clipped))
        line.pop_back();
    if (line.empty())
        return {};
    line.push_back(end.clipped);
    return {std::move(line)};
}

LinkRoute LinkRoute::acrossZones(const LinkEndZone& source, const LinkEndZone& target, const Path& points)
{
    if (!routable(points))
        return {};

    LinkRoute whole = between(source.shape, target.shape, points, false);
    // Without a whole route, the link's own end points decide what is in sight.
    const Path& line = whole.empty() ? points : whole.polyline;
    const bool sourceInSight = inSight(source, line.front());
    const bool targetInSight = inSight(target, line.back());
    if (sourceInSight && targetInSight)
        return whole;

    if (source.visible || target.visible) {
        if (sourceInSight)
            return {pathToZone(source.shape, target.zone, points, true), false, true};
        if (targetInSight)
            return {pathToZone(target.shape, source.zone, points, false), true, false};
    }
    // Only the gap between the zones is bridged, at the x of the link's last point.
    return {stubBetween(source.zone, target.zone, points.back().x()), true, true};
}

} // namespace dravlo::diagram
