#include "diagram/proxies/LayoutPlayback.h"

#include "diagram/anim/BoxTweener.h"
#include "diagram/anim/PathTweener.h"
#include "diagram/proxies/GraphMirror.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramLinkAnnotation.h"

#include <stdexcept>

namespace dravlo::diagram {

namespace {

constexpr const char* internalError = "Internal error";

/// Moves the last point. An orthogonal path gets a corner, so that it goes on in the direction it had.
void moveLastPoint(Path& path, QPointF to, bool orthogonal)
{
    const QPointF before = path[path.size() - 2];
    const bool wasHorizontal = Utils::isHorizontal(static_cast<int>(path.size()) - 2, path);
    path.back() = to;
    if (orthogonal && before.x() != to.x() && before.y() != to.y())
        path.insert(path.end() - 1, wasHorizontal ? QPointF(to.x(), before.y()) : QPointF(before.x(), to.y()));
}

void moveFirstPoint(Path& path, QPointF to, bool orthogonal)
{
    std::reverse(path.begin(), path.end());
    moveLastPoint(path, to, orthogonal);
    std::reverse(path.begin(), path.end());
}

/// Puts a link's ends back on its sprites when its animation is over.
///
/// A path is worked out when the playback begins. If a lane, a panel or a column moves before it ends, the path misses
/// its sprites, and the link's anchors would stay beside them for good.
class LinkEndKeeper final : public Tweener {
public:
    /// The offsets say where the path starts and ends, seen from the centres of the two sprites.
    LinkEndKeeper(DiagramLink* link, QPointF startOffset, QPointF endOffset)
        : Tweener(link), m_startOffset(startOffset), m_endOffset(endOffset)
    {
    }

    void postProcessing() override
    {
        const auto link = std::static_pointer_cast<DiagramLink>(target());
        if (!link || link->points().size() < 2)
            return;
        Path points = link->points();
        const auto start = missedPlace(*link, points.front(), link->sourceobject(), m_startOffset);
        const auto end = missedPlace(*link, points.back(), link->targetobject(), m_endOffset);
        if (start)
            moveFirstPoint(points, *start, link->linktype().orthogonal());
        if (end)
            moveLastPoint(points, *end, link->linktype().orthogonal());
        if (start || end)
            link->setPoints(points);
    }

private:
    /// Where the end belongs; none when it is there.
    static std::optional<QPointF> missedPlace(const DiagramLink& link, QPointF end, const DiagramObject* object,
                                              QPointF offset)
    {
        constexpr double tolerance = 0.01;
        if (!object || !object->parent())
            return std::nullopt;
        const QPointF place = Utils::convert(object->parent(), &link, object->innercenter()) + offset;
        const bool isMissed = runtime::isFinite(place) && (place - end).manhattanLength() > tolerance;
        return isMissed ? std::optional(place) : std::nullopt;
    }

    QPointF m_startOffset;
    QPointF m_endOffset;
};

} // namespace

void LayoutPlayback::playNode(const layouts::Node& node, bool updateLinks) const
{
    if (!m_mirror.knows(&node))
        throw std::runtime_error(internalError);
    const auto object = runtime::share(m_mirror.objectOf(&node));
    if (!object || !object->parent())
        return;

    // Only the place is taken over: a size that has been through the layout's arithmetic would creep.
    const QPointF shift = toPoint(node.center()) - GraphMirror::boxOf(*object).center();
    if (!runtime::isFinite(shift))
        return;
    const auto move = [&](DiagramObject* moved) {
        const QRectF box = moved->innerbox().translated(shift);
        if (m_tweeners)
            m_tweeners->push_back(std::make_shared<BoxTweener>(moved, box));
        else
            moved->setPlacement(box, updateLinks);
    };
    if (object->annotation())
        move(object->annotation());
    move(object.get());
    // The graph has no items for composed sprites and their links, so nothing else would bring those along.
    if (!m_tweeners && !updateLinks)
        object->updateAnchorsPlacement();
}

Path LayoutPlayback::pathOf(const layouts::Edge& edge) const
{
    Path path;
    for (const layouts::Point point : edge.path())
        path.push_back(toPoint(point));

    // A layout may route to a group as a whole, and knows nothing of lanes that lie at different heights.
    const auto [start, end] = m_mirror.realEnds(edge);
    const bool orthogonal = layouts::isOrthogonal(edge.type());
    if (edge.innerTarget() || m_mirror.frameOf(edge.source()) != m_mirror.frameOf(edge.target()))
        moveLastPoint(path, end, orthogonal);
    if (edge.innerSource())
        moveFirstPoint(path, start, orthogonal);
    // An orthogonal link needs a corner to keep its shape when an end moves.
    if (orthogonal && path.size() == 2)
        path.push_back(path.back());
    return path;
}

void LayoutPlayback::playEdge(const layouts::Edge& edge) const
{
    if (!m_mirror.knows(&edge) || edge.path().empty())
        throw std::runtime_error(internalError);
    const auto link = runtime::share(m_mirror.linkOf(&edge));
    if (!link || !link->parent() || link->points().size() < 2 || edge.path().size() < 2)
        return;

    const DiagramLinkType type = GraphMirror::getLinkTypeFromEdge(edge.type());
    Path points = pathOf(edge);
    const auto [start, end] = m_mirror.realEnds(edge);
    const QPointF startOffset = points.front() - start;
    const QPointF endOffset = points.back() - end;
    for (QPointF& point : points) {
        point = Utils::convert(m_mirror.frameOf(edge.source()), link.get(), point);
        if (!runtime::isFinite(point))
            return;
    }
    if (type != link->linktype())
        link->setLinktype(type);

    const auto tweener = std::make_shared<PathTweener>(link.get(), std::move(points));
    const auto labelBox = tweener->finalAnnotationBox();
    if (m_tweeners) {
        m_tweeners->push_back(tweener);
        if (labelBox)
            m_tweeners->push_back(std::make_shared<BoxTweener>(link->annotation(), *labelBox));
        m_tweeners->push_back(std::make_shared<LinkEndKeeper>(link.get(), startOffset, endOffset));
        return;
    }
    tweener->postProcessing();
    if (auto* label = dynamic_cast<DiagramLinkAnnotation*>(link->annotation())) {
        label->setPlacement(*labelBox, false);
        label->updateReferenceSegment();
    }
}

void LayoutPlayback::playGraph(const layouts::Graph& graph) const
{
    // By position: placing at once reaches listeners, which may remove objects and thereby items.
    for (int i = 0; i < graph.numberOfNodes(); ++i)
        playNode(*layouts::shared(*graph.nodes()[i]));
    for (int i = 0; i < graph.numberOfEdges(); ++i)
        playEdge(*layouts::shared(*graph.edges()[i]));
}

} // namespace dravlo::diagram
