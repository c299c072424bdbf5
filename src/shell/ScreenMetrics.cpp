/*
 * Derives the layout factors from the screen's size against the design size of 2048 by 1536.
 */
#include "shell/ScreenMetrics.h"

#include "data/Numbers.h"

#include <algorithm>

namespace yorvex {

namespace {

double layoutFactor(double ratio)
{
    constexpr double mostTenthsOfASmallScreen = 8;
    // A width of 1280 gives 0.625, which rounds to 6 tenths and so yields 1; 1792 gives 0.875,
    // which rounds to 9 tenths and yields 0.9.
    const double tenths = data::roundHalfUp(ratio * 10);
    return tenths <= mostTenthsOfASmallScreen ? 1 : tenths / 10;
}

} // namespace

ScreenMetrics ScreenMetrics::of(QSizeF screen, double themeScale)
{
    ScreenMetrics metrics;
    metrics.fullWidth = data::toInt32(screen.width());
    metrics.fullHeight = data::toInt32(screen.height());
    metrics.nscaleX = screen.width() / maxWidth;
    metrics.nscaleY = screen.height() / maxHeight;
    metrics.scale = std::max(metrics.nscaleX, metrics.nscaleY);
    metrics.lscaleX = layoutFactor(metrics.nscaleX);
    metrics.lscaleY = layoutFactor(metrics.nscaleY);
    metrics.themeScale = themeScale;
    return metrics;
}

} // namespace yorvex
