/*
 * Measures and places the labels and lines of an axis on whichever side of the plot it stands.
 * Sizes are taken along and across the axis, so that one set of rules serves all four sides. Axes
 * on the left and bottom belong to the front plane; those on the right and top are moved by the
 * frame's depth to the back plane. Length limits and placement share leanOf(), so a change there
 * affects both.
 */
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
    // For an axis below a chart 400 high, that is 140.
    constexpr double SHARE = 0.35;
    return SHARE * (isHorizontal() ? m_plot.model.bounds.height() : m_plot.model.bounds.width());
}

bool AxisLayout::hasRoomFor(const Caption& label) const
{
    constexpr double MOST_SHARE = 0.6;
    const QSizeF chart = m_plot.model.bounds.size();
    return extentAcross(label) + labelDistance() <= MOST_SHARE * (isHorizontal() ? chart.height() : chart.width());
}

// Zero for level and upright labels, which are centered on their place. For a bottom axis and a
// rotation of 45 it is about (-0.71, 0), so a label 100 long has its center some 35 to the left.
QPointF AxisLayout::leanOf(double rotation) const
{
    if (rotation == 0 || std::abs(rotation) == 90)
        return {};
    const double angle = qDegreesToRadians(rotation);
    const double side = m_edge == Qt::LeftEdge || m_edge == Qt::TopEdge ? 1 : -1;
    return isHorizontal() ? QPointF(side * std::copysign(std::cos(angle), angle), 0)
                          : QPointF(0, side * std::sin(angle));
}

double AxisLayout::longestLabelAt(QPointF place) const
{
    const QPointF lean = leanOf(m_look.labelRotation);
    const QRectF room = runtime::inflated(m_plot.model.bounds, -m_look.text.size / 2);
    // With a lean of -0.71, a place at 80 and room from 6 on, a label can be about 105 long. The
    // result may be negative for a place outside the room, so callers need a lower limit.
    if (lean.x() != 0)
        return ((lean.x() < 0 ? room.left() : room.right()) - place.x()) / lean.x();
    if (lean.y() != 0)
        return ((lean.y() < 0 ? room.top() : room.bottom()) - place.y()) / lean.y();
    return data::infinity;
}

void AxisLayout::putBeside(Caption& label, QPointF place) const
{
    const QRectF& plot = m_plot.frame.rect;
    const double distance = labelDistance() + extentAcross(label) / 2;
    switch (m_edge) {
    case Qt::LeftEdge:
        label.center = {plot.left() - distance, place.y()};
        break;
    case Qt::BottomEdge:
        label.center = {place.x(), plot.bottom() + distance};
        break;
    case Qt::RightEdge:
        // The axis line on this side lies on the back plane, so its labels take the same shift.
        label.center = QPointF(plot.right() + distance, place.y()) + m_plot.frame.depth;
        break;
    case Qt::TopEdge:
        label.center = QPointF(place.x(), plot.top() - distance) + m_plot.frame.depth;
        break;
    }
    // Half the length, as the lean is for the whole label and this moves its center. Keeping the
    // label inside comes last, since the lean may carry it over the chart's edge.
    label.center += leanOf(label.rotation) * label.text.width() / 2;
    label.keepInside(m_plot.model.bounds);
}

bool AxisLayout::areApart(const Caption& a, const Caption& b) const
{
    // Seen from labels of one slant, both are upright. A line's height has air in it already.
    constexpr double SIDE_GAP = 4;
    constexpr double INK_HEIGHT = 0.8;
    if (a.rotation != b.rotation)
        return !a.bounds().intersects(b.bounds());
    // Turned so that x runs along the text and y across its lines. One of the two distances is
    // enough: widths of 40 and 60 need 54 along, or heights of 15 need 12 across.
    const QPointF offset = QTransform().rotate(a.rotation).map(b.center - a.center);
    return std::abs(offset.x()) >= (a.text.width() + b.text.width()) / 2 + SIDE_GAP
           || std::abs(offset.y()) >= INK_HEIGHT * (a.text.height() + b.text.height()) / 2;
}

void AxisLayout::addAxisLine()
{
    // Just outside the plot, where no column covers it.
    const QRectF front = runtime::inflated(m_plot.frame.rect, m_look.line.width / 2);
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
    // Without depth both planes coincide and the connecting line would have no length.
    if (depth.isNull())
        return;
    // Normalized, so that the connection starts at the lower or left end whichever way the line
    // was given.
    const QRectF span = QRectF(front.p1(), front.p2()).normalized();
    m_scene.add(Polyline{{span.bottomLeft(), span.bottomLeft() + depth}, stroke});
}

} // namespace charting
