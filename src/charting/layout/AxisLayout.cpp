#include "charting/layout/AxisLayout.h"

#include <QtMath>

namespace charting {

Qt::Edge edgeOf(bool horizontal, bool farSide)
{
    if (horizontal)
        return farSide ? Qt::TopEdge : Qt::BottomEdge;
    return farSide ? Qt::RightEdge : Qt::LeftEdge;
}

AxisLayout::AxisLayout(SerialPlot& plot, Scene& scene, const Axis& axis, Qt::Edge edge)
    : m_plot(plot), m_scene(scene), m_look(axis.look(plot.model.text)), m_edge(edge)
{
}

double AxisLayout::extentAlong(const Caption& label) const
{
    return isHorizontal() ? label.size().width() : label.size().height();
}

double AxisLayout::extentAcross(const Caption& label) const
{
    return isHorizontal() ? label.size().height() : label.size().width();
}

double AxisLayout::mostRoom() const
{
    constexpr double SHARE = 0.35;
    return SHARE * (isHorizontal() ? m_plot.model.bounds.height() : m_plot.model.bounds.width());
}

void AxisLayout::putBeside(Caption& label, QPointF place) const
{
    const QRectF& plot = m_plot.frame.rect;
    const double distance = LABEL_DISTANCE + extentAcross(label) / 2;
    const double slant = label.text.width() / 2 * std::cos(qDegreesToRadians(label.rotation));
    const double lean = label.rotation > 0 ? slant : label.rotation < 0 ? -slant : 0;
    switch (m_edge) {
    case Qt::LeftEdge:
        label.center = {plot.left() - distance, place.y()};
        break;
    case Qt::BottomEdge:
        label.center = {place.x() - lean, plot.bottom() + distance};
        break;
    case Qt::RightEdge:
        label.center = QPointF(plot.right() + distance, place.y()) + m_plot.frame.depth;
        break;
    case Qt::TopEdge:
        label.center = QPointF(place.x() + lean, plot.top() - distance) + m_plot.frame.depth;
        break;
    }
    label.keepInside(m_plot.model.bounds);
}

bool AxisLayout::areApart(const Caption& a, const Caption& b) const
{
    // Seen from labels of one slant, both are upright. A line's height has air in it already.
    constexpr double SIDE_GAP = 4;
    constexpr double INK_HEIGHT = 0.8;
    if (a.rotation != b.rotation)
        return !a.bounds().intersects(b.bounds());
    const QPointF offset = QTransform().rotate(a.rotation).map(b.center - a.center);
    return std::abs(offset.x()) >= (a.text.width() + b.text.width()) / 2 + SIDE_GAP
           || std::abs(offset.y()) >= INK_HEIGHT * (a.text.height() + b.text.height()) / 2;
}

void AxisLayout::addAxisLine()
{
    const QRectF& front = m_plot.frame.rect;
    const QRectF back = front.translated(m_plot.frame.depth);
    const QLineF line = m_edge == Qt::LeftEdge     ? QLineF(front.topLeft(), front.bottomLeft())
                        : m_edge == Qt::BottomEdge ? QLineF(front.bottomLeft(), front.bottomRight())
                        : m_edge == Qt::RightEdge  ? QLineF(back.topRight(), back.bottomRight())
                                                   : QLineF(back.topLeft(), back.topRight());
    m_scene.add(Rule{line, m_look.line});
}

void AxisLayout::addCrossLine(QLineF front, const Stroke& stroke)
{
    const QPointF depth = m_plot.frame.depth;
    m_scene.add(Rule{front.translated(depth), stroke});
    if (depth.isNull())
        return;
    const QRectF span = QRectF(front.p1(), front.p2()).normalized();
    m_scene.add(Polyline{{span.bottomLeft(), span.bottomLeft() + depth}, stroke});
}

} // namespace charting
