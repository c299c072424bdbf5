#pragma once

#include "runtime/Geometry.h"
#include "runtime/text/TextLayout.h"

#include <QBrush>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>

#include <variant>
#include <vector>

namespace charting {

struct Stroke {
    QColor color = Qt::transparent;
    double width = 1; ///< 0 is one pixel at every zoom.
    double dash = 0;  ///< The length of dashes and gaps; 0 is solid.
};

/// A horizontal or vertical line, drawn on whole pixels.
struct Rule {
    QLineF line;
    Stroke stroke;
};

/// A rectangle, drawn on whole pixels with its stroke inside.
struct Box {
    QRectF rect;
    QBrush fill;
    Stroke stroke;
};

struct Figure {
    QPainterPath path;
    QBrush fill;
    Stroke stroke;
};

struct Polyline {
    QPolygonF points;
    Stroke stroke;
};

struct Caption {
    runtime::TextLayout text;
    QPointF center;
    double rotation = 0; ///< Degrees, counter-clockwise.

    /// Of the upright box around the turned text.
    QSizeF size() const;
    QRectF bounds() const;
    /// Moves the caption as little as it takes.
    void keepInside(const QRectF& room);
};

/// Cuts the marks that follow to a rectangle, or ends the cutting.
struct Clip {
    runtime::Bounds rect;
};

/// What a chart looks like: marks in painting order. The layouts produce one without touching a pixel, and paint()
/// knows nothing of rows or axes.
class Scene final {
public:
    using Mark = std::variant<Rule, Box, Figure, Polyline, Caption, Clip>;

    void add(Mark mark) { m_marks.push_back(std::move(mark)); }
    const std::vector<Mark>& marks() const { return m_marks; }

    template <class Kind>
    std::vector<Kind> marksOf() const
    {
        std::vector<Kind> found;
        for (const Mark& mark : m_marks) {
            if (const auto* wanted = std::get_if<Kind>(&mark))
                found.push_back(*wanted);
        }
        return found;
    }

    runtime::Bounds bounds() const;
    void paint(QPainter& painter) const;

private:
    std::vector<Mark> m_marks;
};

QPainterPath polygonPath(const QPolygonF& corners);
QPainterPath circlePath(QPointF center, double radius);
QPainterPath roundedPath(const QRectF& rect, double radius);

/// `rect`, moved as little as it takes to lie in `room`; its top left corner wins where it cannot.
QRectF movedInside(QRectF rect, const QRectF& room);

/// `value` if it lies between the limits, the nearer limit if not, and `low` for NaN.
inline double limited(double value, double low, double high)
{
    return value > high ? high : value > low ? value : low;
}

} // namespace charting
