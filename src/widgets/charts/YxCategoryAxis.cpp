/*
 * Turns stretches of time into shaded bands on the category axis, and keeps the list unfiltered,
 * so rendering it again brings back the bands of a graph that has been shown again.
 */
#include "widgets/charts/YxCategoryAxis.h"

#include "session/ResourceBundle.h"
#include "widgets/charts/YxCartesianChart.h"

namespace yorvex {

void YxCategoryAxis::createGuides(std::vector<BandGuide> guides)
{
    if (!chart())
        return;
    m_verticalGuides = std::move(guides);
    renderGuides(m_verticalGuides);
}

void YxCategoryAxis::renderGuides(const std::vector<BandGuide>& guides)
{
    constexpr double BAND_ALPHA = 0.3;
    if (!chart())
        return;
    const auto* widget = dynamic_cast<const YxCartesianChart*>(chart());
    const QHash<QString, bool> shown = widget ? widget->getGraphsVisibility() : QHash<QString, bool>();

    std::vector<charting::DateBand> shaded;
    for (const BandGuide& guide : guides) {
        // A label that the map does not hold counts as shown, so bands vanish only for graphs
        // reported as hidden. On a chart of another class the map is empty and hides nothing.
        if (!shown.value(guide.label, true) || std::isnan(guide.start) || std::isnan(guide.end))
            continue;
        const QString balloon = guide.type == BandGuide::Type::Baseline ? guide.details
                                : guide.type == BandGuide::Type::Trend  ? myResources().getString("FutureTrend")
                                                                        : QString();
        shaded.push_back({guide.start, guide.end, guide.color, BAND_ALPHA, balloon});
    }
    setBands(std::move(shaded));
}

} // namespace yorvex
