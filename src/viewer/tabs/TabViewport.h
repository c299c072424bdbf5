#pragma once

#include <QPointF>
#include <QSizeF>

namespace runtime {
class DisplayObject;
}

namespace yorvex {

/// Where a tab's canvas lies on the screen and how large it is drawn: fitting, zooming and panning.
class TabViewport final {
public:
    static constexpr double minimumScale = 0.1;
    static constexpr double maximumScale = 4;

    /// The canvas must outlive the viewport. Its width and height are those of the unscaled drawing.
    explicit TabViewport(runtime::DisplayObject& canvas) : m_canvas(canvas) {}

    /// A canvas that was fitted, and not moved since, stays fitted.
    void setScreenSize(QSizeF size);
    void setDiagramSize(QSizeF size) { m_diagramSize = size; }

    double scale() const;
    /// Scales and centres. A relative scale is added to the present one, within the limits.
    void setScale(double scale, bool relative = false);
    QPointF getScroll() const;
    void setScroll(QPointF offset);

    /// Whether the next toggle leads to the natural size.
    bool dashboardscaled() const { return m_dashboardscaled; }
    void fit();
    /// Toggles between fitted and the natural size.
    void onStageResizeScale();
    /// Has the next toggle fit the canvas, which stays as it is.
    void onStageResizeUnscale() { m_dashboardscaled = false; }
    /// Fits the canvas into a box at the top left of the screen, for a host that gives the viewer only that.
    void setScaleModule(QSizeF moduleSize, bool noPadding = false);

    /// Stretches the canvas over the whole screen, whatever its proportions.
    void canvasResizeScale();

    /// One step of zoom that leaves the offset alone: 1 is the natural size, a larger factor adds a tenth of itself
    /// and a smaller one multiplies.
    void handleZoom(double factor);
    /// Multiplies the scales, within limits, keeping the point of the canvas under `position` there.
    void handleGestureZoom(QPointF position, double factorX, double factorY);
    /// Multiplies the scale, within the limits of a relative scale, keeping the point under `position` and the pan.
    void zoomAround(QPointF position, double factor);
    /// Centres the canvas with a margin where it is smaller than the screen.
    void handleWorkareaResize();

    /// The natural size at the top left corner.
    void reset();

private:
    double scaleToFit(QSizeF box) const;
    void centreIn(QSizeF box, double scale);

    runtime::DisplayObject& m_canvas;
    QSizeF m_screenSize;
    QSizeF m_diagramSize;
    bool m_dashboardscaled = false;
    bool m_followsScreen = false;
};

} // namespace yorvex
