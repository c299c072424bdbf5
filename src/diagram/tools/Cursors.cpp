/*
 * Draws each cursor from a vector path whenever it is asked for, without caching. The public
 * functions build a sign in the coordinates of the picture and pass it with a hot spot and a
 * colour to `paint`, which adds the cross and makes the `QCursor`.
 */
#include "diagram/tools/Cursors.h"

#include "diagram/view/DiagramLinkType.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace dravlo::diagram::cursors {

namespace {

constexpr int side = 32;
// The colours carry no alpha, which `QColor(QRgb)` ignores: they come out opaque.
constexpr QRgb ink = 0x2B3440;
constexpr QRgb green = 0x2E9E4F;
constexpr QRgb red = 0xD93B3B;

/// A small cross on the hot spot and the sign beside it, both with a white rim so that they show on any background.
QCursor paint(QPoint hotSpot, const QPainterPath& sign, QRgb color)
{
    constexpr double arm = 3;
    QPainterPath cross;
    for (const QPointF direction : {QPointF(arm, 0), QPointF(0, arm)}) {
        cross.moveTo(hotSpot - direction);
        cross.lineTo(hotSpot + direction);
    }

    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moves whole coordinates to pixel centres. Otherwise the thin straight lines of the cross
    // would be smeared over two pixels by antialiasing.
    painter.translate(0.5, 0.5);
    const auto stroke = [&](const QPainterPath& path, QColor paint, double width) {
        painter.strokePath(path, QPen(paint, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    };
    // Both rims are drawn before either colour, so that no rim covers a coloured line. The cross
    // keeps (3 - 1) / 2 = 1 pixel of white on each side, the sign 1.25.
    stroke(cross, Qt::white, 3);
    stroke(sign, Qt::white, 4.5);
    stroke(cross, QColor(ink), 1);
    stroke(sign, QColor(color), 2);
    painter.end();
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

QPainterPath polyline(const QPolygonF& points)
{
    QPainterPath path;
    path.addPolygon(points);
    return path;
}

} // namespace

QCursor linkTool(const DiagramLinkType& type)
{
    const QPointF start(10, 12);
    const QPointF end(27, 27);
    QPainterPath line(start);
    // The curved orthogonal case bends towards the corner (27, 12), through which the plain
    // orthogonal line passes.
    if (type.orthogonal() && type.curved())
        line.quadTo({end.x(), start.y()}, end);
    else if (type.curved())
        line.cubicTo({30, 10}, {8, 29}, end);
    else
        line = type.orthogonal() ? polyline({start, {end.x(), start.y()}, end}) : polyline({start, end});
    line.addEllipse(end, 1.5, 1.5);
    return paint({4, 4}, line, ink);
}

QCursor linkStart()
{
    QPainterPath arrow = polyline({{11, 11}, {23, 23}});
    arrow.addPath(polyline({{16, 23}, {23, 23}, {23, 16}}));
    return paint({4, 4}, arrow, ink);
}

QCursor linkAccept()
{
    return paint({4, 16}, polyline({{11, 9}, {15, 14}, {24, 3}}), green);
}

QCursor linkReject()
{
    QPainterPath sign = polyline({{13, 23}, {23, 13}});
    sign.addEllipse(QPointF(18, 18), 7, 7);
    return paint({5, 5}, sign, red);
}

} // namespace dravlo::diagram::cursors
