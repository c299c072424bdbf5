#pragma once

#include "data/Value.h"

namespace yorvex {

/// A metric's value and thresholds on a dial's scale of 0 to 100.
///
/// The scale starts at the lowest of the metric's minimum, value and thresholds. It ends at the metric's maximum or,
/// without one, at the highest of the others. What the metric lacks is NaN.
struct YxGaugeValue {
    /// The readings of a gauge that has no metric yet.
    YxGaugeValue() = default;
    explicit YxGaugeValue(const data::Value& metric);

    /// Fills the fields from raw numbers, any of which may be NaN.
    void calc(double rawValue, double lower, double upper, double rawWarning, double rawCritical);

    double value = 0; ///< May lie beyond 100.
    double min = 0;
    double max = 100;
    double warning = 0;
    double critical = 0;   ///< Never exactly 100, so that its band stays in sight.
    QString display_value; ///< The raw value; empty when that is no number.
};

} // namespace yorvex
