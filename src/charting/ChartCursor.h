#pragma once

#include "charting/layout/SerialPlot.h"
#include "charting/scene/Labels.h"

namespace charting {

/// The line that follows the pointer over a serial chart's plot, with the category under it in a balloon.
struct ChartCursor {
    runtime::Rgb color = 0x333333;
    bool zoomable = false;      ///< Dragging selects a range.
    bool valueBalloons = false; ///< Every graph shows its balloon for the row under the cursor.

    /// The line at `along`, and the selected stretch up to it while there is one.
    void addTo(Scene& scene, const SerialPlot& plot, double along, std::optional<double> selectedFrom,
               runtime::TextFormat format) const;
};

/// The balloon of an item; none if its graph shows none or the item is a gap.
std::optional<Balloon> balloonOf(const SerialPlot& plot, PlotItem item);

} // namespace charting
