#pragma once

#include "diagram/view/DiagramAnnotation.h"

namespace dravlo::diagram {

/// The label of a link. It keeps its offset from the middle of one segment, and when it is moved it goes over to the
/// segment nearest to it.
class DiagramLinkAnnotation final : public DiagramAnnotation {
public:
    using DiagramAnnotation::DiagramAnnotation;

    int segmentindex() const { return m_segmentindex; }
    void setSegmentindex(int index);
    /// Centres a new label on the first segment that leaves the link's source.
    void initPlacement();
    void updateReferenceSegment();

    void initDelta() override;
    void masterUpdated(AnchorPoint* anchor, double scaleX = 1, double scaleY = 1) override;
    void masterAnchorPointUpdated(AnchorPoint* anchor) override;
    void setPlacement(const QRectF& box, bool notify = true) override;
    void dragStopped(runtime::MouseEvent* event) override;
    /// Does nothing: the label lies at its link's level, whatever lane is under it.
    void updateScope() override {}

    QString getTagName() const override { return QStringLiteral("linkannotation"); }
    void fromXML(const data::XmlElement& xml) override;
    data::XmlElement toXML() const override;

protected:
    QString systemSymbol() const override { return QStringLiteral("link-annotation"); }

private:
    DiagramLink* link() const;
    /// The middle of the segment, in the parent's coordinates.
    std::optional<QPointF> referencePoint() const;

    int m_segmentindex = 0;
};

} // namespace dravlo::diagram
