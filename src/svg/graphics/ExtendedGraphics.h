#pragma once

#include "runtime/display/Graphics.h"
#include "svg/graphics/DashedLine.h"

#include <optional>
#include <vector>

namespace dravlo::svg {

/// A pen over a node's graphics that can draw dashes. Between dashedStyle() and clearDashedStyle() lines and figures
/// go through a DashedLine; otherwise every call goes straight to the graphics, which must outlive the pen.
///
/// The line style must be set through the pen, before or after the pattern.
class ExtendedGraphics final {
public:
    using LineStyle = runtime::Graphics::LineStyle;

    explicit ExtendedGraphics(runtime::Graphics& graphics) : m_graphics(graphics) {}

    /// A NaN thickness means no line.
    void lineStyle(double thickness, runtime::Rgb color = 0, double alpha = 1);
    void lineStyle(const LineStyle& style);
    /// Changes the paint of the current line style, if there is one.
    void lineGradientStyle(const runtime::Gradient& gradient);

    /// Dash and gap lengths in turn. The pattern starts afresh, with the pen at (0, 0) until it is moved.
    void dashedStyle(const std::vector<double>& pattern, DashOptions options = {});
    void clearDashedStyle() { m_dashedLine.reset(); }

    void beginFill(runtime::Rgb color, double alpha = 1) { m_graphics.beginFill(color, alpha); }
    void beginGradientFill(const runtime::Gradient& gradient) { m_graphics.beginGradientFill(gradient); }
    void endFill() { m_graphics.endFill(); }
    /// Erases the drawing; the pattern keeps its phase.
    void clear() { m_graphics.clear(); }

    void moveTo(QPointF point);
    void lineTo(QPointF point);
    /// A quadratic curve.
    void curveTo(QPointF control, QPointF anchor);
    void moveTo(double x, double y) { moveTo({x, y}); }
    void lineTo(double x, double y) { lineTo({x, y}); }
    void curveTo(double controlX, double controlY, double x, double y) { curveTo({controlX, controlY}, {x, y}); }

    void drawRect(double x, double y, double width, double height);
    /// The corners are quarters of an ellipse of the given whole width and height.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth, double ellipseHeight);
    void drawEllipse(double x, double y, double width, double height);
    void drawCircle(double x, double y, double radius) { drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius); }

private:
    runtime::Graphics& m_graphics;
    std::optional<LineStyle> m_lineStyle;
    std::optional<DashedLine> m_dashedLine;
};

} // namespace dravlo::svg
