#pragma once

#include "charting/model/CategoryAxis.h"
#include "data/Numbers.h"
#include "widgets/charts/PlacedAxis.h"

namespace yorvex {

/// A stretch of time to shade, such as one in which a metric left its baseline.
struct BandGuide {
    enum class Type { Baseline, Trend, Other };

    double start = data::notANumber; ///< Milliseconds since 1970.
    double end = data::notANumber;   ///< Without it there is no band.
    runtime::Rgb color = 0;
    QString label; ///< The value field of the graph that the band goes with.
    Type type = Type::Other;
    QString details; ///< The balloon of a baseline band.
};

/// The category axis of a YxCartesianChart, which also hands on the taps on its labels.
class YxCategoryAxis final : public PlacedAxis<charting::CategoryAxis> {
public:
    YxCategoryAxis() { setEqualSpacing(true); }

    /// What createGuides() was last given.
    const std::vector<BandGuide>& verticalGuides() const { return m_verticalGuides; }
    /// Keeps the list and draws it. Both do nothing on an axis that belongs to no chart.
    void createGuides(std::vector<BandGuide> guides);
    /// Replaces the bands, leaving out those of hidden graphs.
    void renderGuides(const std::vector<BandGuide>& guides);

private:
    std::vector<BandGuide> m_verticalGuides;
};

} // namespace yorvex
