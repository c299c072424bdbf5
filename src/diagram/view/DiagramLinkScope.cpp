// How a link keeps to the layer, the columns and the group that its ends call for.

#include "diagram/view/DiagramLink.h"

#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/LinkScope.h"

namespace dravlo::diagram {

namespace {

/// The object itself, or the outermost persistent group that holds it.
DiagramObject* outermost(DiagramObject* object)
{
    return object && object->grouped() && object->toplevelgroup() ? object->toplevelgroup() : object;
}

// A grouped end is judged by its outermost group. While that is dragged only the lane under it
// counts, without falling back to its own lane as endZone() does, so the result can be null.
DiagramLane* laneOfEnd(DiagramObject* end)
{
    const DiagramObject* placed = outermost(end);
    if (!placed)
        return nullptr;
    return placed->dragging() ? placed->currentscope() : placed->lane();
}

} // namespace

DiagramObject* DiagramLink::toplevelsourceobject() const
{
    return outermost(sourceobject());
}

DiagramObject* DiagramLink::topleveltargetobject() const
{
    return outermost(targetobject());
}

bool DiagramLink::lanescope() const
{
    return lane() != nullptr;
}

bool DiagramLink::panelscope() const
{
    return scope() == PANELSCOPE;
}

bool DiagramLink::viewscope() const
{
    return scope() == VIEWSCOPE;
}

QString DiagramLink::scope() const
{
    return LinkScope::nameOf(layer());
}

void DiagramLink::setLayer(DiagramLayer* newLayer)
{
    // Read before the base call replaces it; a null value marks the link's first layer.
    DiagramLayer* const oldLayer = layer();
    DiagramObject::setLayer(newLayer);
    // While a document is being read, its points and look are left as they are.
    if (loading() || !newLayer)
        return;

    if (!oldLayer && source() && m_target)
        takeUILayerPoints();
    updateUILayer(oldLayer, newLayer);
    if (oldLayer != newLayer)
        updateStyle();
    // Outside a lane a link keeps at most three points, that is one corner.
    if (!lanescope() && m_points.size() > 3)
        reduceToOneCorner();
}

void DiagramLink::takeUILayerPoints()
{
    for (QPointF& point : m_points)
        point = Utils::convert(view() ? view()->uilayer() : nullptr, parent(), point);
    moveOriginToPoints();
    anchorEnds();
}

void DiagramLink::reduceToOneCorner()
{
    const QPointF first = m_points.front();
    const QPointF second = m_points[1];
    const QPointF last = m_points.back();

    QPointF corner(last.x(), first.y());
    // The first segment keeps its direction if it is the first significant one. From (0,0) by
    // (0,30) to (100,80) it is vertical, so the corner is (0,80). If an earlier segment is too
    // short to count, the path starts horizontally, with the corner at (100,0).
    if (Utils::firstSignificantSegmentIndex(m_points) == 0)
        corner = first.x() == second.x() ? QPointF(second.x(), last.y()) : QPointF(last.x(), second.y());
    m_points = {first, corner, last};
    invalidateDisplayList();
}

LinkScope DiagramLink::layersForEnds() const
{
    const DiagramLane* from = laneOfEnd(sourceobject());
    const DiagramLane* to = laneOfEnd(targetobject());
    // Inside a group the ends have no say about the layer; setGrouped() takes it from the group's
    // lane.
    if (grouped() || parentGroup() || m_points.empty() || !from || !to)
        return {};
    return LinkScope::between(*from, *to);
}

DiagramLayer* DiagramLink::getAnnotationLayer() const
{
    return layersForEnds().annotations;
}

bool DiagramLink::endIsDragged() const
{
    return (sourceobject() && sourceobject()->dragging()) || (targetobject() && targetobject()->dragging());
}

void DiagramLink::updateScope()
{
    DiagramLayer* const wanted = layersForEnds().links;
    if (!wanted || !parent())
        return;

    // Moving the link and telling the view can both lead to its removal, so it is kept alive until
    // the end.
    const auto pinned = pin();
    if (wanted != layer()) {
        // Only the first layer left during a drag is noted. A drag from A through B to C is
        // reported once, as A to C, and one that returns to A not at all.
        if (!m_reportedLayer)
            m_reportedLayer = layer();
        moveInto(*wanted);
    }
    if (!endIsDragged()) {
        DiagramLayer* const left = std::exchange(m_reportedLayer, nullptr);
        if (left && left != wanted)
            view()->objectLayerChanged(this, left, wanted);
    }
    // A listener may have taken the link out of the tree, and it must not be registered with
    // columns after that.
    if (!parent())
        return;
    updateColumnScope();
    updateAnnotationScope();
}

void DiagramLink::updateAnnotationScope()
{
    moveAnnotationTo(getAnnotationLayer());
}

void DiagramLink::updateColumnScope(bool)
{
    if (!view() || !view()->multicolumn() || !sourceobject() || !targetobject())
        return;
    DiagramColumn* const from = sourceobject()->column();
    DiagramColumn* const to = targetobject()->column();
    if (!from || !to)
        return;

    // A link belongs to a column only when both ends rest in it. Otherwise it leaves its column
    // and is registered with the columns of both ends as an outside link.
    if (from == to && !endIsDragged()) {
        setColumn(from);
    } else {
        setColumn(nullptr);
        from->registerDiagramOutLink(this);
        to->registerDiagramOutLink(this);
    }
}

void DiagramLink::setGrouped(bool grouped)
{
    DiagramObject::setGrouped(grouped);
    const DiagramLane* lane = grouped && parentGroup() ? parentGroup()->currentscope() : nullptr;
    if (lane) {
        // The base method is called directly, which skips this class's own steps: the points are
        // neither converted nor reduced to one corner.
        DiagramObject::setLayer(lane->linkslayer());
        updateStyle();
    }
}

// A link can join a group only together with both its ends, each judged by its outermost group.
bool DiagramLink::allowgrouping() const
{
    const DiagramObject* from = toplevelsourceobject();
    const DiagramObject* to = topleveltargetobject();
    return from && to && from->selected() && to->selected();
}

} // namespace dravlo::diagram
