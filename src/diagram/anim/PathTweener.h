#pragma once

#include "diagram/anim/Tweener.h"
#include "diagram/ui/Utils.h"

namespace dravlo::diagram {

class DiagramLink;

/// Bends a link from the points it has now to new ones, given in the link's coordinates. The shorter of the two paths
/// is padded with points, so that they blend point by point.
class PathTweener final : public Tweener {
public:
    /// Throws INTERNAL when either path has fewer than two points.
    PathTweener(DiagramLink* link, Path newPoints, TweenTiming timing = {});

    /// The corner of an orthogonal route for the link between two points. The route sets off across the direction in
    /// which the link does now.
    static QPointF cornerFor(const DiagramLink& link, QPointF from, QPointF to);

    /// The start, as it is animated.
    const Path& originalpath() const { return m_from; }
    /// The points that the link ends with.
    const Path& finalpath() const { return m_final; }
    /// Where the link's annotation must go, in its parent's coordinates, to sit on the middle of the final path.
    /// None when the link has no annotation.
    std::optional<QRectF> finalAnnotationBox() const;

    void postProcessing() override;

private:
    void apply(DiagramObject& link, unsigned elapsed) override;

    Path m_from;
    Path m_to;
    Path m_final;
};

} // namespace dravlo::diagram
