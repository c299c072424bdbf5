#include "viewer/tabs/TabSnapshots.h"

#include "runtime/display/Renderer.h"
#include "viewer/tabs/TabStack.h"
#include "widgets/GradientCanvas.h"

#include <algorithm>

namespace yorvex {

namespace {

/// A drawing of absurd proportions is cut off here.
constexpr double tallestSnapshot = 8192;

} // namespace

std::vector<TabSnapshot> exportAllImage(const TabStack& tabs, int width)
{
    std::vector<TabSnapshot> snapshots;
    for (const auto& tab : tabs.all()) {
        if (tab->state() != DashboardTab::State::Shown)
            continue;
        GradientCanvas& canvas = tab->canvas();
        canvas.validateNow();
        const double scale = width / canvas.width();
        const QSize size(width, qRound(std::clamp(canvas.height() * scale, 1.0, tallestSnapshot)));
        snapshots.push_back({runtime::snapshot(canvas, size, QTransform::fromScale(scale, scale), Qt::white),
                             tab->dashboarddata()["uid"].toString()});
    }
    return snapshots;
}

} // namespace yorvex
