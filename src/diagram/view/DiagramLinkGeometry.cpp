// Where a link runs, and how it is drawn on screen and in an export.

#include "diagram/view/DiagramLink.h"

#include "data/Numbers.h"
#include "diagram/DiagramError.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/layers/SVGExport.h"
#include "diagram/ui/LinePainter.h"
#include "diagram/view/DiagramView.h"
#include "svg/SVGFactory.h"
#include "svg/SVGSVGElement.h"
#include "svg/graphics/ExtendedGraphics.h"
#include "svg/shape/SVGCircleElement.h"
#include "svg/shape/SVGPathElement.h"

namespace dravlo::diagram {

namespace {

// The three marker values are used both by updateDisplayList() and by exportMarker(), so a change
// here alters the screen and the export together.
constexpr double markerRadius = 5;
constexpr runtime::Rgb markerFill = 0xFFFFFF;
constexpr double markerFillOpacity = 0.8;

QRectF areaOf(const runtime::DisplayObject* band, const runtime::DisplayObject* space)
{
    return Utils::convert(band, space, QRectF(0, 0, band->width(), band->height()));
}

// The index counts points of the path and holds in every coordinate system; only the three points
// have to be converted.
LinkClipping toGlobal(const LinkClipping& clipping, const runtime::DisplayObject& space)
{
    return {clipping.idx, space.localToGlobal(clipping.clipped), space.localToGlobal(clipping.p0),
            space.localToGlobal(clipping.p1)};
}

const runtime::DisplayObject* shapeOf(const DiagramObject* end)
{
    return end ? end->shape() : nullptr;
}

// Needs a route with points, since front() and back() are undefined on an empty list. Both drawing
// methods return on an empty route before they call this.
Path markersOf(const LinkRoute& route)
{
    Path centres;
    if (route.sourceMarker)
        centres.push_back(route.polyline.front());
    if (route.targetMarker)
        centres.push_back(route.polyline.back());
    return centres;
}

/// A `path` that moves to the first point and runs through the others with one command.
std::shared_ptr<svg::SVGPathElement> exportPath(svg::SVGElement& parent, const Path& points, bool curved)
{
    svg::SVGPathCommand::Params numbers;
    const auto append = [&](QPointF point) { numbers << point.x() << point.y(); };
    // Each curve piece adds four numbers, its control point and then its end, in the order that
    // `Q` expects. A straight line adds two per point: (0,0), (10,0), (10,10) gives a move to 0 0
    // and then `L` with 10 0 10 10. The first point goes into the move command alone.
    if (curved) {
        for (const CurvePiece& piece : Utils::curvePieces(points)) {
            append(piece.control);
            append(piece.end);
        }
    } else {
        std::for_each(points.begin() + 1, points.end(), append);
    }

    auto path = svg::SVGFactory::getInstance().createElement<svg::SVGPathElement>("path", &parent);
    path->addCommandAt(svg::SVGMoveCommand({points.front().x(), points.front().y()}));
    path->addCommandAt(svg::SVGPathCommand(curved ? u'Q' : u'L', numbers));
    return path;
}

QString colorText(runtime::Rgb color)
{
    return svg::SVGPaint(svg::SVGPaint::COLOR, color).toString();
}

void exportMarker(svg::SVGElement& parent, QPointF centre, runtime::Rgb color, double opacity)
{
    const auto circle = svg::SVGFactory::getInstance().createElement<svg::SVGCircleElement>("circle", &parent);
    circle->setX(centre.x());
    circle->setY(centre.y());
    circle->setR(markerRadius);
    circle->setStyleProperty("fill", colorText(markerFill));
    circle->setStyleProperty("fill-opacity", data::toString(markerFillOpacity));
    circle->setStyleProperty("stroke-width", "1");
    circle->setStyleProperty("stroke", colorText(color));
    circle->setStyleProperty("stroke-opacity", data::toString(opacity));
}

} // namespace

// ---- Route ----

LinkRoute DiagramLink::route() const
{
    // An end without an object has no shape, and the route is then empty. Callers have to test
    // empty() before they touch the polyline.
    const auto* from = shapeOf(sourceobject());
    const auto* to = shapeOf(targetobject());
    if (!from || !to)
        return {};

    // The outlines are searched in the link's own coordinates, so the result holds at whatever zoom it is shown later.
    const bool inLane = lanescope();
    // Zones matter only to a link that lies in no lane. If either end has no zone, the link falls
    // through to the plain search between the two outlines.
    if (!inLane) {
        const auto sourceZone = endZone(*sourceobject());
        const auto targetZone = endZone(*targetobject());
        if (sourceZone && targetZone)
            return LinkRoute::acrossZones(*sourceZone, *targetZone, m_points);
    }
    return LinkRoute::between(Utils::shapeTest(from, this), Utils::shapeTest(to, this), m_points, inLane);
}

std::optional<LinkEndZone> DiagramLink::endZone(const DiagramObject& end) const
{
    // During a drag the lane under the object counts, so the line already follows it there before
    // the object changes lane. With no lane under it, its own lane is used.
    const DiagramLane* lane = end.dragging() && end.currentscope() ? end.currentscope() : end.lane();
    const DiagramPanel* const panel = lane ? lane->panel() : nullptr;
    if (!panel)
        return std::nullopt;

    LinkEndZone zone{Utils::shapeTest(end.shape(), this), areaOf(lane, this), areaOf(panel, this)};
    // The inner box is in the coordinates of the end's parent, not of the end itself, so it is
    // converted from there.
    const QRectF box = Utils::convert(end.parent(), this, end.innerbox());
    zone.collapsed = lane->collapsed() || panel->collapsed();
    // Partial overlap is enough: with a lane from y 0 to 100, a box from 90 to 130 that lies
    // within its width is visible, and one from 120 to 150 is not. In a collapsed lane or panel no
    // end is visible.
    zone.visible = !zone.collapsed && (Utils::intersects(zone.lane, box) || Utils::contains(zone.lane, box));
    const bool laneCutOff = viewscope() && zone.lane.bottom() > zone.panel.bottom();
    // The panel's area replaces the lane's when the lane's own box is no useful limit: the panel
    // is collapsed, or the lane reaches below it. For a view-scope link, a lane bottom of 300 in a
    // panel that ends at 250 selects the panel.
    zone.zone = panel->collapsed() || laneCutOff ? zone.panel : zone.lane;
    return zone;
}

// Takes `points` in the link's own coordinates and answers in global ones. A missing shape, or a
// search that finds nothing, gives nullopt.
std::optional<LinkClipping> DiagramLink::getSourceClipping(const DisplayObject* shape, const Path& points,
                                                           bool fallback) const
{
    const auto clipping =
        shape ? LinkRoute::sourceClipping(Utils::shapeTest(shape, this), points, fallback) : std::nullopt;
    return clipping ? std::optional(toGlobal(*clipping, *this)) : std::nullopt;
}

// Unlike the source side this has no empty answer: a null shape or a path without a single segment
// throws, so callers check first.
LinkClipping DiagramLink::getTargetClipping(const DisplayObject* shape, const Path& points) const
{
    if (!shape || points.size() < 2)
        throw DiagramError(DiagramError::INTERNAL);
    return toGlobal(LinkRoute::targetClipping(Utils::shapeTest(shape, this), points), *this);
}

int DiagramLink::getClosestSegmentIndexFromPoint(QPointF point) const
{
    // No fallback is asked for here, so a source clipping that isn't found ends the search with
    // -1. The target's shape is tested as well, because getTargetClipping() throws on null.
    const auto start = getSourceClipping(shapeOf(sourceobject()), m_points, false);
    if (!start || !shapeOf(targetobject()))
        return -1;

    const int last = getTargetClipping(shapeOf(targetobject()), m_points).idx;
    const auto distance = [&](int i) { return Utils::pointToLineDistance(point, m_points[i], m_points[i + 1]); };
    int closest = -1;
    // Only segments from the one clipped at the source to the one clipped at the target compete.
    // The strict comparison keeps the earlier segment on a tie, and -1 remains if the range is
    // empty.
    for (int i = start->idx; i <= last; ++i) {
        if (closest < 0 || distance(i) < distance(closest))
            closest = i;
    }
    return closest;
}

// ---- Box and intersections ----

QRectF DiagramLink::innerbox() const
{
    // The points are relative to the link's origin: (0,0) and (40,20) in a link at (100,50) give a
    // box from (100,50) to (140,70) in the parent.
    return Utils::boundingBox(m_points).translated(position());
}

bool DiagramLink::intersectsRect(const QRectF& rect) const
{
    const QRectF area = Utils::globalToLocalRectangle(this, rect);
    // With two points there is no inner point to bend the line, so a curved link is then tested as
    // a straight one.
    if (m_linktype.curved() && m_points.size() > 2)
        return Utils::intersectCurvedLineToRectangle(m_points, area);
    const auto meets = [&](QPointF a, QPointF b) { return Utils::segmentIntersectsWithRectangle(a, b, area); };
    // The predicate gets each pair of neighbouring points, which is one segment. With fewer than
    // two points there is no pair, and the answer is false.
    return std::adjacent_find(m_points.begin(), m_points.end(), meets) != m_points.end();
}

std::optional<QPointF> DiagramLink::getIntersectionPointWithRectangle(const QRectF& rect) const
{
    // Works in global coordinates and takes the first hit from the source's side. Writing `i + 1 <
    // size()` avoids the wrap-around that `size() - 1` would give for an empty path.
    for (size_t i = 0; i + 1 < m_points.size(); ++i) {
        const QRectF common = Utils::getIntersectionRectBetweenPointsAndRect(localToGlobal(m_points[i]),
                                                                             localToGlobal(m_points[i + 1]), rect);
        if (common.isEmpty())
            continue;
        const bool vertical = m_points[i].x() == m_points[i + 1].x();
        // A shared area from (10,20) to (12,60) gives (10,40) for a vertical segment; one from
        // (10,20) to (50,22) gives (30,20) for any other.
        return vertical ? QPointF(common.left(), common.center().y()) : QPointF(common.center().x(), common.top());
    }
    return std::nullopt;
}

// ---- Drawing ----

void DiagramLink::updateDisplayList()
{
    // Has to come first, as the base method clears the graphics. It also means that a link whose
    // route has become empty loses its old line.
    DiagramObject::updateDisplayList();
    const LinkRoute line = route();
    if (line.empty())
        return;

    linePainter::drawHitLine(graphics(), line.polyline, m_linktype.curved());
    // A dash pattern needs at least one dash and one gap; with fewer values the line is drawn
    // solid.
    if (m_dashOffsets.size() >= 2) {
        svg::ExtendedGraphics pen(graphics());
        pen.lineStyle(m_lineWidth, drawnColor(), m_lineOpacity);
        pen.dashedStyle(m_dashOffsets);
        linePainter::trace(pen, line.polyline, m_linktype.curved());
    } else {
        graphics().lineStyle(m_lineWidth, drawnColor(), m_lineOpacity);
        linePainter::trace(graphics(), line.polyline, m_linktype.curved());
    }

    // A marker at the target takes the place of the arrow, so the two never appear together.
    if (!line.targetMarker)
        linePainter::drawArrow(graphics(), line.arrow(), drawnColor(), m_lineOpacity);
    for (const QPointF centre : markersOf(line)) {
        // Set again for each circle, which would otherwise be outlined with whatever line style
        // was used last.
        graphics().lineStyle(0, drawnColor(), m_lineOpacity);
        graphics().beginFill(markerFill, markerFillOpacity);
        graphics().drawCircle(centre.x(), centre.y(), markerRadius);
        graphics().endFill();
    }
}

void DiagramLink::appendToSVGDocument(svg::SVGSVGElement* root)
{
    // A link outside the tree or without points is an error of the caller, whereas an empty route
    // below just exports nothing.
    if (!root || !parent() || m_points.empty())
        throw DiagramError(DiagramError::INTERNAL);
    const LinkRoute line = route();
    if (line.empty())
        return;

    // A link in a lane is placed relative to that lane. Any other link asks the view for its
    // origin, so it must have one here.
    const QPointF origin = lane() ? Utils::convert(this, lane(), QPointF()) : SVGExport::originOf(*this, *view());
    const auto group = svg::SVGFactory::getInstance().createElement("g", root);
    group->setTransformlist(svg::SVGTransformList(QTransform::fromTranslate(origin.x(), origin.y())));

    // The selector `.lanescope-link` becomes the class name `lanescope-link`; one without a
    // leading dot is used as it stands.
    const QString styleClass = m_styleselector.mid(m_styleselector.startsWith(u'.') ? 1 : 0);
    const auto path = exportPath(*group, line.polyline, m_linktype.curved() && line.polyline.size() > 2);
    path->addStyleClass(styleClass);
    // SVG fills a path with black by default, which would paint the area inside the bends of a
    // link.
    path->setStyleProperty("fill", "none");

    for (const QPointF centre : markersOf(line))
        exportMarker(*group, centre, drawnColor(), m_lineOpacity);
    if (!line.targetMarker) {
        const auto corners = line.arrow();
        const auto arrow = exportPath(*group, {corners.begin(), corners.end()}, false);
        // Closes the outline back to the first corner.
        arrow->addCommandAt(svg::SVGPathCommand(u'z'));
        arrow->addStyleClass(styleClass);
        arrow->setStyleProperty("stroke-width", "0");
    }
}

} // namespace dravlo::diagram
