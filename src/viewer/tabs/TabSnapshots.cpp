/*
 * Renders a tab's canvas into an image at a given scale, to fit a box, or at a given width for all
 * shown tabs.
 */
#include "viewer/tabs/TabSnapshots.h"

#include "runtime/display/Renderer.h"
#include "viewer/tabs/TabStack.h"
#include "widgets/GradientCanvas.h"

#include <algorithm>

namespace yorvex {

namespace {

/// A drawing of absurd size is cut off here.
constexpr double longestSide = 8192;

} // namespace

QImage scaledSnapshot(const DashboardTab& tab, double scale)
{
    // Written as a negation so that NaN is refused too.
    if (!(scale > 0))
        return {};
    GradientCanvas& canvas = tab.canvas();
    canvas.validateNow();
    // Each side is limited on its own while the transform keeps the scale: 2560 by 1536 at scale 4
    // becomes 8192 by 6144, losing the right edge.
    const QSizeF size = (canvas.size() * scale).boundedTo({longestSide, longestSide}).expandedTo({1, 1});
    return runtime::snapshot(canvas, size.toSize(), QTransform::fromScale(scale, scale), Qt::white);
}

QImage fittedSnapshot(const DashboardTab& tab, QSizeF box)
{
    return scaledSnapshot(tab, std::min(box.width() / tab.canvas().width(), box.height() / tab.canvas().height()));
}

std::vector<TabSnapshot> exportAllImage(const TabStack& tabs, int width)
{
    std::vector<TabSnapshot> snapshots;
    for (const auto& tab : tabs.all()) {
        if (tab->state() == DashboardTab::State::Shown)
            snapshots.push_back(
                {scaledSnapshot(*tab, width / tab->canvas().width()), tab->dashboarddata()["uid"].toString()});
    }
    return snapshots;
}

} // namespace yorvex
