/*
 * Blends a link's path into another, point by point. The constructor brings both paths to the same
 * number of points, apply moves each point along its own straight line, and postProcessing sets
 * the final path as it was given, without the padding.
 */
#include "diagram/anim/PathTweener.h"

#include "diagram/DiagramError.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramLink.h"

namespace dravlo::diagram {

PathTweener::PathTweener(DiagramLink* link, Path newPoints, TweenTiming timing)
    : Tweener(link, std::move(timing)), m_final(std::move(newPoints))
{
    // The base constructor has already thrown for a null link, so it can be read here.
    if (link->points().size() < 2 || m_final.size() < 2)
        throw DiagramError(DiagramError::INTERNAL);
    const int count = static_cast<int>(std::max(link->points().size(), m_final.size()));
    m_from = Utils::overSamplePath(link->points(), count);
    m_to = Utils::overSamplePath(m_final, count);
}

// From (0,0) to (10,5), a link whose first segment is horizontal gets the corner (0,5), any other
// (10,0). A path of fewer than two points counts as not horizontal.
QPointF PathTweener::cornerFor(const DiagramLink& link, QPointF from, QPointF to)
{
    const Path& points = link.points();
    const bool startsHorizontally = points.size() >= 2 && points[0].y() == points[1].y();
    return startsHorizontally ? QPointF(from.x(), to.y()) : QPointF(to.x(), from.y());
}

std::optional<QRectF> PathTweener::finalAnnotationBox() const
{
    const auto link = target();
    const DiagramAnnotation* annotation = link ? link->annotation() : nullptr;
    if (!annotation)
        return std::nullopt;

    // The middle goes by index, not by length. Four points give the midpoint of points 1 and 2;
    // three give point 1 itself.
    const std::size_t count = m_final.size();
    const QPointF middle = Utils::midpoint(m_final[(count - 1) / 2], m_final[count / 2]);
    QRectF box = annotation->innerbox();
    box.moveCenter(Utils::convert(link.get(), annotation->parent(), middle));
    return box;
}

void PathTweener::apply(DiagramObject& link, unsigned elapsed)
{
    Path points;
    points.reserve(m_from.size());
    for (std::size_t i = 0; i < m_from.size(); ++i)
        points.emplace_back(ease(elapsed, m_from[i].x(), m_to[i].x()), ease(elapsed, m_from[i].y(), m_to[i].y()));
    static_cast<DiagramLink&>(link).immediatlyUpdatePoints(std::move(points));
}

void PathTweener::postProcessing()
{
    if (const auto link = target())
        static_cast<DiagramLink&>(*link).setPoints(m_final);
}

} // namespace dravlo::diagram
