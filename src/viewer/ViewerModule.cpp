#include "viewer/ViewerModule.h"

#include <cstdlib>

namespace yorvex {

namespace {

constexpr double zoomStep = 0.01;

} // namespace

void ViewerModule::followPan(double offsetX, double offsetY)
{
    const QPointF scroll = getScroll();
    setScroll(scroll.x() + offsetX, scroll.y() + offsetY);
}

void ViewerModule::followZoom(double scaleX)
{
    if (scaleX > 1 || scaleX < 1)
        setScale(scaleX > 1 ? zoomStep : -zoomStep, true);
}

void ViewerModule::followSwipe(int offsetX)
{
    // Pushing the dashboard to the left brings in the one on its right.
    if (std::abs(offsetX) == 1)
        swipeSlide(offsetX < 0 ? "right" : "left");
}

} // namespace yorvex
