/*
 * Passes drawing calls to the graphics, or to a DashedLine while there is one. The current line
 * style is kept here as well, because the DashedLine needs it to return from transparent gaps and
 * the gradient style is built on it. Fills go to the graphics in both modes, so a dashed outline
 * can still be filled.
 */
#include "svg/graphics/ExtendedGraphics.h"

#include <cmath>

namespace dravlo::svg {

void ExtendedGraphics::lineStyle(double thickness, runtime::Rgb color, double alpha)
{
    lineStyle({.thickness = thickness, .brush = runtime::toColor(color, alpha)});
}

void ExtendedGraphics::lineStyle(const LineStyle& style)
{
    if (std::isnan(style.thickness)) {
        // With no style stored, the DashedLine stops cutting and lineGradientStyle() does nothing.
        m_lineStyle.reset();
        m_graphics.noLine();
    } else {
        m_lineStyle = style;
        m_graphics.lineStyle(style);
    }
    // Otherwise the DashedLine would bring back the old style after its next gap.
    if (m_dashedLine)
        m_dashedLine->setLineStyle(m_lineStyle);
}

void ExtendedGraphics::lineGradientStyle(const runtime::Gradient& gradient)
{
    if (!m_lineStyle)
        return;
    LineStyle style = *m_lineStyle;
    style.brush = gradient.toBrush();
    // Goes through lineStyle() so that the graphics, the stored style and the DashedLine all get
    // the new brush.
    lineStyle(style);
}

void ExtendedGraphics::dashedStyle(const std::vector<double>& pattern, DashOptions options)
{
    // Replaces an earlier DashedLine along with its phase and budget, so the new one must be given
    // the style again.
    m_dashedLine.emplace(m_graphics, pattern, options);
    m_dashedLine->setLineStyle(m_lineStyle);
}

void ExtendedGraphics::moveTo(QPointF point)
{
    m_dashedLine ? m_dashedLine->moveTo(point) : m_graphics.moveTo(point);
}

void ExtendedGraphics::lineTo(QPointF point)
{
    m_dashedLine ? m_dashedLine->lineTo(point) : m_graphics.lineTo(point);
}

void ExtendedGraphics::curveTo(QPointF control, QPointF anchor)
{
    m_dashedLine ? m_dashedLine->curveTo(control, anchor) : m_graphics.curveTo(control, anchor);
}

void ExtendedGraphics::drawRect(double x, double y, double width, double height)
{
    m_dashedLine ? m_dashedLine->drawRect({x, y, width, height}) : m_graphics.drawRect(x, y, width, height);
}

void ExtendedGraphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                                     double ellipseHeight)
{
    if (m_dashedLine)
        m_dashedLine->drawRoundRect({x, y, width, height}, ellipseWidth, ellipseHeight);
    else
        m_graphics.drawRoundRect(x, y, width, height, ellipseWidth, ellipseHeight);
}

void ExtendedGraphics::drawEllipse(double x, double y, double width, double height)
{
    m_dashedLine ? m_dashedLine->drawEllipse({x, y, width, height}) : m_graphics.drawEllipse(x, y, width, height);
}

} // namespace dravlo::svg
