#pragma once

#include "diagram/ui/Utils.h"

#include <optional>

namespace dravlo::diagram {

/// Where a link's line crosses the outline of the shape at one of its ends.
struct LinkClipping {
    /// The segment that crosses: from point `idx` to the next.
    int idx = 0;
    QPointF clipped;
    QPointF p0;
    QPointF p1;
};

/// One end of a link that leaves its lane, with all that decides whether the line can be shown up to its symbol.
struct LinkEndZone {
    Utils::ShapeTest shape;
    QRectF lane;
    QRectF panel;
    /// The lane or its panel is collapsed.
    bool collapsed = false;
    /// The end's object shows, at least in part.
    bool visible = true;
    /// The lane or panel at whose edge the line stops when the end is out of sight.
    QRectF zone;
};

/// The line along which a link is drawn: its points cut at the outlines of its two symbols, or, when an end is out of
/// sight, a stub that ends in a marker. Pure geometry, all in one coordinate space.
struct LinkRoute final {
    static constexpr double arrowLength = 12;
    static constexpr double arrowWidth = 6;
    /// How closely the outlines are searched, in the units of the link. A route is not computed again when the
    /// picture is zoomed, so this keeps its ends within a pixel of their outlines up to the viewer's largest zoom, 4.
    static constexpr double outlinePrecision = 0.25;

    /// At least two points, or none when nothing can be drawn.
    Path polyline;
    bool sourceMarker = false;
    /// Takes the place of the arrow.
    bool targetMarker = false;

    bool empty() const { return polyline.empty(); }
    /// The head on the last segment. The route must not be empty.
    std::array<QPointF, 4> arrow() const;

    /// The first segment that leaves the shape. When none does: none, or with `fallback` the start of the last one.
    static std::optional<LinkClipping> sourceClipping(const Utils::ShapeTest& shape, const Path& points, bool fallback);
    /// The last segment that enters the shape. `points` must hold at least two.
    static LinkClipping targetClipping(const Utils::ShapeTest& shape, const Path& points);

    /// From outline to outline. With `refuseOverlap` there is no route when the two shapes overlap along the line.
    static LinkRoute between(const Utils::ShapeTest& source, const Utils::ShapeTest& target, const Path& points,
                             bool refuseOverlap);
    /// For a link between lanes or panels.
    static LinkRoute acrossZones(const LinkEndZone& source, const LinkEndZone& target, const Path& points);
};

} // namespace dravlo::diagram
