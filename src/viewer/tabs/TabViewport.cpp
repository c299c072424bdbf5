/*
 * Places a tab's drawing on the screen by writing scale and position straight to the canvas, which
 * is also where they are read back from. Fitting goes through scaleToFit() and centreIn(), which
 * leave the two flags alone, so their callers set them. A zoom or pan ends the following of the
 * screen, directly or through setScroll(). Screen and drawing sizes have to be set before a fit,
 * as an empty one yields scale 1.
 */
#include "viewer/tabs/TabViewport.h"

#include "diagram/view/LinkDensity.h"
#include "runtime/display/DisplayObject.h"

#include <algorithm>

namespace yorvex {

namespace {

constexpr double smallestGestureScale = 0.8;
// What a drawing's links may cost to paint is bounded up to this zoom when it is read.
constexpr double largestGestureScale = dravlo::diagram::LinkDensity::largestZoom;
constexpr double workareaMargin = 10;

} // namespace

void TabViewport::setScreenSize(QSizeF size)
{
    m_screenSize = size;
    if (m_followsScreen)
        centreIn(m_screenSize, scaleToFit(m_screenSize));
}

double TabViewport::scale() const
{
    return m_canvas.scaleX();
}

void TabViewport::setScale(double newScale, bool relative)
{
    m_followsScreen = false;
    centreIn(m_screenSize, relative ? std::clamp(scale() + newScale, minimumScale, maximumScale) : newScale);
}

QPointF TabViewport::getScroll() const
{
    return m_canvas.position();
}

void TabViewport::setScroll(QPointF offset)
{
    m_followsScreen = false;
    m_canvas.setPosition(offset);
}

void TabViewport::fit()
{
    centreIn(m_screenSize, scaleToFit(m_screenSize));
    m_dashboardscaled = m_followsScreen = true;
}

void TabViewport::onStageResizeScale()
{
    if (!m_dashboardscaled) {
        fit();
        return;
    }
    m_dashboardscaled = false;
    setScale(1);
}

void TabViewport::setScaleModule(QSizeF moduleSize, bool noPadding)
{
    if (moduleSize.isEmpty())
        return;
    centreIn(moduleSize, scaleToFit(moduleSize));
    // setScroll() is called even when the offset stays as it is, because it also clears
    // m_followsScreen; otherwise the next setScreenSize() could refit the canvas to the whole
    // screen instead of this box.
    setScroll(noPadding ? QPointF() : getScroll());
    m_dashboardscaled = true;
}

void TabViewport::canvasResizeScale()
{
    setScroll({});
    m_canvas.setScaleX(m_screenSize.width() / m_diagramSize.width());
    m_canvas.setScaleY(m_screenSize.height() / m_diagramSize.height());
    m_dashboardscaled = true;
}

void TabViewport::handleZoom(double factor)
{
    m_followsScreen = false;
    // At scale 1 a factor of 1.5 gives 1.15, and a factor of 0.5 gives 0.5. No limits apply here.
    if (factor == 1)
        m_canvas.setScale(1);
    else
        m_canvas.setScale(factor > 1 ? scale() + factor / 10 : scale() * factor);
}

void TabViewport::handleGestureZoom(QPointF position, double factorX, double factorY)
{
    const double wanted = scale() * factorX;
    // Only the limit in the direction of the zoom counts, so a canvas that was fitted at 0.3 can
    // still be enlarged step by step.
    if (factorX > 1 ? wanted > largestGestureScale : wanted < smallestGestureScale)
        return;

    const QPointF held = m_canvas.globalToLocal(position);
    m_canvas.setScaleX(wanted);
    m_canvas.setScaleY(m_canvas.scaleY() * factorY);
    // Scaling moved the held point; adding the difference brings it back. With the canvas at 0 and
    // the scale going from 1 to 2, a point held at 100 lands at 200, so the offset becomes -100.
    setScroll(getScroll() + position - m_canvas.localToGlobal(held));
}

void TabViewport::zoomAround(QPointF position, double factor)
{
    const double wanted = std::clamp(scale() * factor, minimumScale, maximumScale);
    // The negated comparison also turns away a factor that is not a number.
    if (!(factor > 0) || wanted == scale())
        return;
    const QPointF held = m_canvas.globalToLocal(position);
    m_canvas.setScale(wanted);
    setScroll(getScroll() + position - m_canvas.localToGlobal(held));
}

void TabViewport::handleWorkareaResize()
{
    const QSizeF spare = m_screenSize - m_diagramSize * scale();
    // Room of 100 gives an offset of 50, and room of 12 gives the margin of 10. Negative room is
    // halved too, so an oversized drawing overlaps both edges equally.
    const auto offset = [](double room) { return room > 0 ? std::max(room / 2, workareaMargin) : room / 2; };
    setScroll({offset(spare.width()), offset(spare.height())});
}

void TabViewport::reset()
{
    handleZoom(1);
    setScroll({});
    m_dashboardscaled = false;
}

double TabViewport::scaleToFit(QSizeF box) const
{
    if (box.isEmpty() || m_diagramSize.isEmpty())
        return 1;
    return std::min(box.width() / m_diagramSize.width(), box.height() / m_diagramSize.height());
}

void TabViewport::centreIn(QSizeF box, double scale)
{
    // A drawing larger than the box gets no negative offset: it starts at the top left corner.
    const QSizeF spare = (box - m_diagramSize * scale).expandedTo({0, 0});
    m_canvas.setScale(scale);
    m_canvas.setPosition({spare.width() / 2, spare.height() / 2});
}

} // namespace yorvex
