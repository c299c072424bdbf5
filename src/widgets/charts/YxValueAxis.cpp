/*
 * Turns thresholds into the guide lines of a value axis, each with its label, number and unit as
 * text.
 */
#include "widgets/charts/YxValueAxis.h"

#include "data/NumberFormat.h"

namespace yorvex {

void YxValueAxis::createGuides(const std::vector<ThresholdGuide>& thresholds)
{
    if (!chart())
        return;
    std::vector<charting::ValueGuide> lines;
    for (const ThresholdGuide& threshold : thresholds) {
        if (threshold.end == 0 || !std::isfinite(threshold.end))
            continue;
        const QString value =
            threshold.useprefix ? data::formatWithPrefix(threshold.end) : data::formatNumber(threshold.end);
        const QString text = threshold.label + ": " + value + threshold.unit;
        // The balloon keeps the text even where "none" empties the label, so the value can still
        // be read there.
        lines.push_back({.value = threshold.end,
                         .color = threshold.color,
                         .thickness = threshold.line,
                         .label = threshold.labelposition == "none" ? QString() : text,
                         .inside = threshold.labelposition != "outside",
                         .balloonText = text});
    }
    // This runs for an empty list too, which clears the guides of an earlier call.
    setGuides(std::move(lines));
}

} // namespace yorvex
