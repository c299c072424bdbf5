#pragma once

#include "runtime/Color.h"
#include "runtime/Geometry.h"
#include "runtime/display/Gradient.h"

#include <QPainterPath>
#include <QPen>

#include <memory>
#include <span>

class QImage;
class QPainter;

namespace runtime {

class DisplayObject;

/// The vector drawing of one node. Calls only record; pixels are made once a frame.
///
/// What is drawn between `beginFill` and `endFill` is filled as one path, and the lines drawn meanwhile lie on top
/// of that fill. A fill closes itself, a line does not. Coordinates that are not finite draw nothing.
class Graphics final {
public:
    struct LineStyle {
        /// 0 is a hairline, one pixel at any scale.
        double thickness = 0;
        QBrush brush = QColor(Qt::black);
        /// When false, the thickness is in pixels whatever the scale.
        bool scales = true;
        Qt::PenCapStyle caps = Qt::RoundCap;
        Qt::PenJoinStyle joints = Qt::RoundJoin;
        double miterLimit = 3;
    };

    explicit Graphics(DisplayObject* owner = nullptr);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    /// Erases the drawing and forgets fill, fill rule, line style and pen position.
    void clear();
    /// Takes over another drawing, sharing its memory until either changes.
    void copyFrom(const Graphics& other);

    /// A NaN thickness means no line.
    void lineStyle(double thickness, Rgb color = 0, double alpha = 1);
    void lineStyle(const LineStyle& style);
    /// Changes the paint of the current line style, if there is one.
    void lineGradientStyle(const Gradient& gradient);
    void noLine();

    void beginFill(Rgb color, double alpha = 1);
    void beginGradientFill(const Gradient& gradient);
    void beginBitmapFill(const QImage& image, const QTransform& matrix = {});
    void beginBrushFill(const QBrush& brush);
    void endFill();
    /// For the fills begun from now on. Even-odd at first.
    void setFillRule(Qt::FillRule rule);

    void moveTo(QPointF point);
    void lineTo(QPointF point);
    /// A quadratic curve.
    void curveTo(QPointF control, QPointF anchor);
    void moveTo(double x, double y) { moveTo({x, y}); }
    void lineTo(double x, double y) { lineTo({x, y}); }
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    /// As `moveTo` the first point and `lineTo` each of the others, with room for them all made at once.
    void drawPolyline(std::span<const QPointF> points);

    void drawRect(const QRectF& rect);
    void drawRect(double x, double y, double width, double height) { drawRect({x, y, width, height}); }
    /// The corners are quarters of an ellipse of the given whole width and height.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth, double ellipseHeight);
    void drawEllipse(double x, double y, double width, double height);
    void drawCircle(double x, double y, double radius);
    /// Draws a ready-made path with the current fill and line style. The cheapest way to draw, as the path is shared.
    void drawPath(const QPainterPath& path);

    bool isEmpty() const;
    Bounds bounds(bool withStrokes) const;
    /// Whether the point lies on a fill or a line, paint of alpha 0 included.
    bool hitTest(QPointF point) const;

    /// Holds every pixel that painting may touch, miters and square caps included.
    Bounds paintBounds() const;
    /// May leave the painter with another pen and brush, those of its last line or fill.
    void paint(QPainter& painter) const;
    /// The filled area, as a mask uses it.
    QPainterPath filledOutline() const;
    /// Equal for drawings that look the same.
    std::size_t fingerprint() const;

private:
    struct Drawing;

    Drawing& edit();
    void setPen(const QPen& pen);
    void notifyOwner();

    DisplayObject* m_owner;
    std::shared_ptr<Drawing> m_drawing;
};

} // namespace runtime
