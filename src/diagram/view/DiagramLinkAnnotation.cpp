/*
 * Holds a link's label at a recorded offset from the middle of one segment. When the label is
 * moved, updateReferenceSegment() picks the nearest segment and measures the offset anew; when the
 * link moves, masterAnchorPointUpdated() adds that offset to the new middle. Both need
 * referencePoint(), and without one neither offset nor position changes.
 */
#include "diagram/view/DiagramLinkAnnotation.h"

#include "diagram/Attributes.h"
#include "diagram/view/DiagramLink.h"

namespace dravlo::diagram {

DiagramLink* DiagramLinkAnnotation::link() const
{
    return dynamic_cast<DiagramLink*>(masterobject());
}

std::optional<QPointF> DiagramLinkAnnotation::referencePoint() const
{
    // Segment i needs the points i and i + 1, so three points allow 0 and 1. Adding to the index
    // avoids subtracting from an unsigned size of zero.
    const DiagramLink* const owner = link();
    if (!owner || !parent() || m_segmentindex < 0 || size_t(m_segmentindex) + 1 >= owner->points().size())
        return std::nullopt;
    const Path& points = owner->points();
    return Utils::convert(owner, parent(), Utils::midpoint(points[m_segmentindex], points[m_segmentindex + 1]));
}

void DiagramLinkAnnotation::setSegmentindex(int index)
{
    m_segmentindex = index;
    // The label stays in place; only its offset is measured from the other segment.
    initDelta();
}

void DiagramLinkAnnotation::initPlacement()
{
    const DiagramLink* const owner = link();
    if (!owner || !owner->sourceobject())
        return;
    const auto exit = owner->getSourceClipping(owner->sourceobject(), owner->points(), false);
    if (!exit)
        return;

    m_segmentindex = exit->idx;
    QRectF box = innerbox();
    // The clipping's points are global, hence the conversion from nullptr.
    box.moveCenter(Utils::convert(nullptr, parent() ? parent() : owner->parent(), Utils::midpoint(exit->p0, exit->p1)));
    setPlacement(box);
}

void DiagramLinkAnnotation::updateReferenceSegment()
{
    const DiagramLink* const owner = link();
    if (!owner)
        return;
    // Until a layer takes it in, a new label is placed in the coordinates of the link's layer.
    const QPointF centre = Utils::convert(parent() ? parent() : owner->parent(), owner, innercenter());
    // Without a visible segment the former index stays.
    if (const int nearest = owner->getClosestSegmentIndexFromPoint(centre); nearest >= 0)
        m_segmentindex = nearest;
    initDelta();
}

void DiagramLinkAnnotation::initDelta()
{
    // A middle at (50,20) and a corner at (30,5) give (-20,-15); when the middle goes to (60,20),
    // the label is moved to (40,5).
    if (const auto reference = referencePoint())
        setDelta(innerbox().topLeft() - *reference);
}

void DiagramLinkAnnotation::masterUpdated(AnchorPoint* anchor, double, double)
{
    masterAnchorPointUpdated(anchor);
}

void DiagramLinkAnnotation::masterAnchorPointUpdated(AnchorPoint*)
{
    const auto reference = referencePoint();
    if (reference && !dragging() && !link()->grouped())
        moveTo(*reference + delta());
}

void DiagramLinkAnnotation::setPlacement(const QRectF& box, bool notify)
{
    const auto pinned = pin();
    DiagramAnnotation::setPlacement(box, notify);
    // Without notify, the next move of the link places the label by its former offset.
    if (notify)
        updateReferenceSegment();
}

void DiagramLinkAnnotation::dragStopped(runtime::MouseEvent* event)
{
    const auto pinned = pin();
    DiagramAnnotation::dragStopped(event);
    updateReferenceSegment();
}

void DiagramLinkAnnotation::fromXML(const data::XmlElement& xml)
{
    DiagramAnnotation::fromXML(xml);
    // Not checked against the link's points here; referencePoint() does that at each use.
    m_segmentindex = attributes::wholeNumber(xml, "segmentindex");
}

data::XmlElement DiagramLinkAnnotation::toXML() const
{
    data::XmlElement xml = DiagramAnnotation::toXML();
    xml.setAttribute("segmentindex", m_segmentindex);
    return xml;
}

} // namespace dravlo::diagram
