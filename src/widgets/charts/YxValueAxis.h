#pragma once

#include "charting/model/ValueAxis.h"
#include "widgets/charts/PlacedAxis.h"

namespace yorvex {

/// A line at a series' maximum, minimum, average, warning or critical value.
struct ThresholdGuide {
    double end = 0; ///< The value; 0 and NaN draw no line.
    QString label;
    QString unit;
    bool useprefix = false;
    runtime::Rgb color = 0;
    double line = 0;       ///< The thickness.
    QString labelposition; ///< "none", "outside", or anything else for inside the plot.
};

/// A value axis of a YxCartesianChart.
class YxValueAxis final : public PlacedAxis<charting::ValueAxis> {
public:
    /// Replaces the guides. It does nothing on an axis that belongs to no chart.
    void createGuides(const std::vector<ThresholdGuide>& thresholds);
};

} // namespace yorvex
