/*
 * Measures and paints the marks of a scene. Scene::paint() sends them in order through one
 * MarkPainter, which keeps state from mark to mark: a Clip holds for what follows until the next
 * Clip. On a painter that is only shifted or scaled, rules and boxes are mapped to device pixels,
 * rounded there and mapped back, so that their edges come out sharp. Scene::bounds() walks the
 * same list with MarkBounds and follows the clips in the same way.
 */
#include "charting/scene/Scene.h"

#include <QPainter>
#include <QtMath>

namespace charting {
namespace {

constexpr double MAX_STROKE_WIDTH = 100;

bool shows(const Stroke& stroke)
{
    return stroke.color.alpha() > 0;
}

double widthOf(const Stroke& stroke)
{
    // A NaN or negative width becomes 0.
    return limited(stroke.width, 0, MAX_STROKE_WIDTH);
}

QPen penFor(const Stroke& stroke)
{
    if (!shows(stroke))
        return Qt::NoPen;
    QPen pen(stroke.color, widthOf(stroke), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (stroke.dash >= 1) {
        constexpr double LONGEST_DASH = 1e4;
        // QPen measures dashes in pen widths, so a dash of 6 with a pen of 2 becomes 3. A width of
        // 0 counts as 1 to avoid dividing by zero.
        const double inWidths = std::min(stroke.dash, LONGEST_DASH) / (pen.widthF() > 0 ? pen.widthF() : 1);
        pen.setDashPattern({inWidths, inWidths});
        // Round caps would lengthen each dash by a pen width and eat into the gaps.
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

/// Paints the marks, putting straight edges on whole device pixels unless the painter is turned.
class MarkPainter final {
public:
    // The transform is read once, so whatever changes it on the painter later has to put it back,
    // as the turned Caption does.
    explicit MarkPainter(QPainter& painter) : m_painter(painter), m_toDevice(painter.deviceTransform())
    {
        // onPixels() needs the inverse, and under rotation or shear an upright rectangle would not
        // stay one.
        m_snaps = m_toDevice.type() <= QTransform::TxScale && m_toDevice.isInvertible();
        m_painter.setRenderHint(QPainter::Antialiasing);
        // Between marks one saved state is open, which Clip replaces and the destructor closes.
        // The hint is set before it, so that restoring does not lose the smoothing.
        m_painter.save();
    }
    ~MarkPainter() { m_painter.restore(); }

    void operator()(const Rule& rule)
    {
        if (!shows(rule.stroke))
            return;
        if (!m_snaps || rule.stroke.dash >= 1) {
            (*this)(Polyline{{rule.line.p1(), rule.line.p2()}, rule.stroke});
            return;
        }
        QRectF area = m_toDevice.mapRect(QRectF(rule.line.p1(), rule.line.p2()).normalized());
        const double thickness = inPixels(rule.stroke);
        // The area of a line has no extent across it, so the longer side tells its direction and
        // the thickness goes to the other.
        if (area.width() > area.height())
            area.adjust(0, -thickness / 2, 0, thickness / 2);
        else
            area.adjust(-thickness / 2, 0, thickness / 2, 0);
        m_painter.fillRect(onPixels(area), rule.stroke.color);
    }

    void operator()(const Box& box)
    {
        const QRectF area = m_snaps ? onPixels(m_toDevice.mapRect(box.rect)) : box.rect;
        m_painter.fillRect(area, box.fill);
        if (!shows(box.stroke))
            return;
        // Whole pixels, turned back into the units of the scene.
        const double wanted = m_snaps ? inPixels(box.stroke) / std::abs(m_toDevice.m11()) : widthOf(box.stroke);
        // The strokes of opposite sides would meet, as with a width of 3 in a box 5 wide, so the
        // stroke's colour fills it all.
        if (2 * wanted >= std::min(area.width(), area.height())) {
            m_painter.fillRect(area, box.stroke.color);
            return;
        }
        QPen pen = penFor({box.stroke.color, wanted, box.stroke.dash});
        pen.setJoinStyle(Qt::MiterJoin);
        // As a polygon: thin outlines of rectangles get soft corners.
        QPainterPath outline;
        // Half the stroke falls on either side of the outline, so moving it in by half a width
        // keeps the stroke inside the area.
        outline.addRect(runtime::inflated(area, -wanted / 2));
        m_painter.fillPath(QPainterPathStroker(pen).createStroke(outline), box.stroke.color);
    }

    void operator()(const Figure& figure)
    {
        m_painter.setPen(penFor(figure.stroke));
        m_painter.setBrush(figure.fill);
        m_painter.drawPath(figure.path);
    }

    void operator()(const Polyline& line)
    {
        if (!shows(line.stroke))
            return;
        QPen pen = penFor(line.stroke);
        const int count = int(line.points.size());
        // Stroking a long zigzag in one piece takes quadratic time. The seams show only in dashes and translucency.
        constexpr int PIECE = 16;
        constexpr int MANY_POINTS = 256;
        const bool inPieces = count > MANY_POINTS && pen.style() == Qt::SolidLine && line.stroke.color.alpha() == 255
                              && inPixels(line.stroke) > 1;
        m_painter.setPen(pen);
        const int step = inPieces ? PIECE : count;
        for (int start = 0; start + 1 < count; start += step)
            m_painter.drawPolyline(line.points.constData() + start, std::min(step + 1, count - start));
    }

    void operator()(const Caption& caption)
    {
        const QPointF corner(-caption.text.width() / 2, -caption.text.height() / 2);
        if (caption.rotation == 0) {
            caption.text.paint(m_painter, caption.center + corner);
            return;
        }
        m_painter.save();
        m_painter.translate(caption.center);
        // QPainter turns clockwise for positive angles, a caption the other way.
        m_painter.rotate(-caption.rotation);
        caption.text.paint(m_painter, corner);
        m_painter.restore();
    }

    void operator()(const Clip& clip)
    {
        // Restoring drops the previous clip, so clips replace each other and do not nest.
        // Intersecting keeps whatever clip the painter had before the scene.
        m_painter.restore();
        m_painter.save();
        if (clip.rect)
            m_painter.setClipRect(*clip.rect, Qt::IntersectClip);
    }

private:
    double inPixels(const Stroke& stroke) const
    {
        // Rounded up only when it is nearly there: a solid line looks heavier than a smoothed one of its width.
        constexpr double NEARLY = 0.3;
        // 1.6 pixels give 1 and 1.75 give 2. The root of the determinant is the scale of the
        // transform, and less than a pixel becomes one.
        return std::max(1.0, std::floor(widthOf(stroke) * std::sqrt(std::abs(m_toDevice.determinant())) + NEARLY));
    }

    /// From device coordinates back to the scene's, at least a pixel each way.
    QRectF onPixels(const QRectF& device) const
    {
        // Halves go up on both sides of zero, so edges a whole number apart stay so: -0.5 and 0.5
        // become 0 and 1, where std::round would give -1 and 1.
        const auto nearest = [](double edge) { return std::floor(edge + 0.5); };
        const double left = nearest(device.left());
        const double top = nearest(device.top());
        const QRectF snapped(left, top, std::max(1.0, nearest(device.right()) - left),
                             std::max(1.0, nearest(device.bottom()) - top));
        return m_toDevice.inverted().mapRect(snapped);
    }

    QPainter& m_painter;
    QTransform m_toDevice;
    bool m_snaps;
};

/// What a mark covers, with a pixel to spare for snapping.
struct MarkBounds {
    static QRectF stroked(const QRectF& rect, const Stroke& stroke)
    {
        // Half of the stroke lies outside the shape.
        return runtime::inflated(rect, widthOf(stroke) / 2 + 1);
    }

    QRectF operator()(const Rule& m) const { return stroked(QRectF(m.line.p1(), m.line.p2()).normalized(), m.stroke); }
    // The stroke of a box lies inside it and adds nothing.
    QRectF operator()(const Box& m) const { return runtime::inflated(m.rect, 1); }
    // The box around the control points can be larger than the curve but never smaller, and it is
    // quicker to find.
    QRectF operator()(const Figure& m) const { return stroked(m.path.controlPointRect(), m.stroke); }
    QRectF operator()(const Polyline& m) const { return stroked(m.points.boundingRect(), m.stroke); }
    QRectF operator()(const Caption& m) const { return m.bounds(); }
    QRectF operator()(const Clip& m) const { return m.rect.value_or(QRectF()); }
};

} // namespace

QSizeF Caption::size() const
{
    // Absolute values keep the size positive at any angle. A text of 100 by 20 turned by 30
    // degrees needs 86.6 + 10 = 96.6 across and 50 + 17.3 = 67.3 down.
    const double sine = std::abs(std::sin(qDegreesToRadians(rotation)));
    const double cosine = std::abs(std::cos(qDegreesToRadians(rotation)));
    return {text.width() * cosine + text.height() * sine, text.width() * sine + text.height() * cosine};
}

QRectF Caption::bounds() const
{
    QRectF box({}, size());
    box.moveCenter(center);
    return box;
}

void Caption::keepInside(const QRectF& room)
{
    center = movedInside(bounds(), room).center();
}

runtime::Bounds Scene::bounds() const
{
    runtime::Bounds all;
    bool clipped = false;
    for (const Mark& mark : m_marks) {
        const auto* clip = std::get_if<Clip>(&mark);
        // The rectangle of a clip stands for all the marks that it cuts, so these are skipped
        // until a Clip without a rectangle ends it. The result may be larger than what is painted.
        if (clip ? clip->rect.has_value() : !clipped)
            runtime::unite(all, std::visit(MarkBounds(), mark));
        if (clip)
            clipped = clip->rect.has_value();
    }
    return all;
}

void Scene::paint(QPainter& painter) const
{
    // Its destructor ends a clip that is still open after the last mark.
    MarkPainter markPainter(painter);
    for (const Mark& mark : m_marks)
        std::visit(markPainter, mark);
}

QPainterPath polygonPath(const QPolygonF& corners)
{
    QPainterPath path;
    path.addPolygon(corners);
    // Without this the stroke would leave out the side from the last corner to the first.
    path.closeSubpath();
    return path;
}

QPainterPath circlePath(QPointF center, double radius)
{
    QPainterPath path;
    path.addEllipse(center, radius, radius);
    return path;
}

QPainterPath roundedPath(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QRectF movedInside(QRectF rect, const QRectF& room)
{
    // The left edge is applied last and so wins: a width of 50 in a room from 0 to 30 is first
    // moved to -20 at most, then back to 0.
    rect.moveLeft(std::max(std::min(rect.left(), room.right() - rect.width()), room.left()));
    rect.moveTop(std::max(std::min(rect.top(), room.bottom() - rect.height()), room.top()));
    return rect;
}

} // namespace charting
