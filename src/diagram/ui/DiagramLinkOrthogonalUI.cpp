#include "diagram/ui/DiagramLinkOrthogonalUI.h"

#include "diagram/view/DiagramLink.h"

namespace dravlo::diagram {

namespace {

/// The shortest orthogonal link has one corner. It has no knob to spare, so none can be selected.
constexpr int fewestPoints = 3;

/// The point moved sideways to a segment of that axis, until it is level with `guide`.
QPointF across(QPointF point, bool horizontal, QPointF guide)
{
    return horizontal ? QPointF(point.x(), guide.y()) : QPointF(guide.x(), point.y());
}

/// The point moved along a segment of that axis, until it is level with `guide`.
QPointF along(QPointF point, bool horizontal, QPointF guide)
{
    return across(point, !horizontal, guide);
}

} // namespace

bool DiagramLinkOrthogonalUI::hitsSegment(int index, QPointF point) const
{
    const QPointF start = points()[index];
    const QPointF end = along(start, Utils::isHorizontal(index, points()), points()[index + 1]);
    // Points beyond the two ends but within reach have already been taken by the knobs.
    return Utils::pointIsNearSegment(point, start, end, tolerance);
}

DiagramLinkOrthogonalUI::EndPoints DiagramLinkOrthogonalUI::pointsAt(End end) const
{
    Path& path = points();
    const int last = pointCount() - 1;
    if (end == End::Source)
        return {path[0], path[1], path[2], Utils::isHorizontal(0, path)};
    return {path[last], path[last - 1], path[last - 2], Utils::isHorizontal(last - 1, path)};
}

// ---- Choosing the gesture ----

DiagramLinkUI::DragHandler DiagramLinkOrthogonalUI::beginGesture(int hit, QPointF pointer, bool shift)
{
    const bool onKnob = hit % 2 == 0;
    const bool onTarget = hit / 2 == pointCount() - 1;
    if (pointCount() < fewestPoints)
        addCorner();
    const int index = onTarget ? pointCount() - 1 : hit / 2;

    if (!onKnob) {
        if (shift && link()->allowpointinsert())
            insertKnobs(index, pointer);
        return segmentDrag(index);
    }

    const bool selectable = pointCount() > fewestPoints;
    if (selectable)
        toggleSelection(index);
    return [this, drag = knobDrag(index), selected = selectable ? index : -1](QPointF to) {
        select(selected);
        drag(to);
    };
}

void DiagramLinkOrthogonalUI::addCorner()
{
    Path& path = points();
    const QPointF corner = along(path.front(), Utils::isHorizontal(0, path), path.back());
    path.insert(path.begin() + 1, corner);
}

DiagramLinkUI::DragHandler DiagramLinkOrthogonalUI::knobDrag(int index)
{
    const int last = pointCount() - 1;
    if (index == 0 || index == last)
        return [this, end = index == 0 ? End::Source : End::Target](QPointF to) { dragEnd(end, to); };
    if (pointCount() == fewestPoints) {
        return [this](QPointF to) {
            // Both ends go by the first segment's axis, taken before either moves: on a link stored askew the
            // second segment may run on the same axis, and the corner must come out square all the same.
            const bool horizontal = Utils::isHorizontal(0, points());
            dragEndSegment(End::Source, to, horizontal);
            dragEndSegment(End::Target, to, !horizontal);
        };
    }
    if (index == 1 || index == last - 1)
        return [this, end = index == 1 ? End::Source : End::Target](QPointF to) { dragBend(end, to); };
    return [this, index](QPointF to) { dragMiddleKnob(index, to); };
}

DiagramLinkUI::DragHandler DiagramLinkOrthogonalUI::segmentDrag(int index)
{
    if (index == 0 || index == pointCount() - 2)
        return [this, end = index == 0 ? End::Source : End::Target](QPointF to) { dragEndSegment(end, to); };
    return [this, index](QPointF to) { dragMiddleSegment(index, to); };
}

void DiagramLinkOrthogonalUI::insertKnobs(int index, QPointF pointer)
{
    // Between the two new points lies a segment without length, which the drag then pulls out at a right angle.
    const QPointF split = along(points()[index], Utils::isHorizontal(index, points()), pointer);
    points().insert(points().begin() + index + 1, 2, split);
    select(index + 1);
}

// ---- Dragging ----

void DiagramLinkOrthogonalUI::dragEnd(End end, QPointF pointer)
{
    dragEnd(end, pointer, pointsAt(end).horizontal);
}

void DiagramLinkOrthogonalUI::dragEnd(End end, QPointF pointer, bool horizontal)
{
    if (!isOnObject(end, pointer))
        return;
    QPointF& bend = pointsAt(end).bend;
    bend = across(bend, horizontal, pointer);
    moveEnd(end, pointer);
}

void DiagramLinkOrthogonalUI::dragEndSegment(End end, QPointF pointer)
{
    dragEndSegment(end, pointer, pointsAt(end).horizontal);
}

void DiagramLinkOrthogonalUI::dragEndSegment(End end, QPointF pointer, bool horizontal)
{
    dragEnd(end, across(pointsAt(end).end, horizontal, pointer), horizontal);
}

void DiagramLinkOrthogonalUI::dragBend(End end, QPointF pointer)
{
    const bool horizontal = pointsAt(end).horizontal;
    dragEndSegment(end, pointer);
    const EndPoints near = pointsAt(end);
    near.bend = along(near.bend, horizontal, pointer);
    near.inner = along(near.inner, horizontal, pointer);
}

void DiagramLinkOrthogonalUI::dragMiddleKnob(int index, QPointF pointer)
{
    Path& path = points();
    const bool arrivesHorizontally = Utils::isHorizontal(index - 1, path);
    path[index - 1] = across(path[index - 1], arrivesHorizontally, pointer);
    path[index] = pointer;
    path[index + 1] = along(path[index + 1], arrivesHorizontally, pointer);
}

void DiagramLinkOrthogonalUI::dragMiddleSegment(int index, QPointF pointer)
{
    Path& path = points();
    const bool horizontal = Utils::isHorizontal(index, path);
    path[index] = across(path[index], horizontal, pointer);
    path[index + 1] = across(path[index + 1], horizontal, pointer);
}

// ---- Removing points ----

bool DiagramLinkOrthogonalUI::isRemovable(int index) const
{
    return index >= 0 && index < pointCount();
}

void DiagramLinkOrthogonalUI::removePoint(int index)
{
    if (pointCount() <= fewestPoints)
        return;

    Path& path = points();
    const int last = pointCount() - 1;
    if (index <= 1 || index >= last - 1) {
        // Removing an end or the bend beside it comes to the same: the next segment moves onto the end point.
        const End end = index <= 1 ? End::Source : End::Target;
        const EndPoints near = pointsAt(end);
        near.inner = along(near.inner, near.horizontal, near.end);
        path.erase(path.begin() + (end == End::Source ? 1 : last - 1));
        select(end == End::Source ? index : index - 1);
    } else {
        path[index - 1] = along(path[index - 1], Utils::isHorizontal(index, path), path[index + 1]);
        path.erase(path.begin() + index, path.begin() + index + 2);
        select(index - 1);
    }
    if (pointCount() <= fewestPoints)
        clearSelection();
}

} // namespace dravlo::diagram
