#pragma once

#include <QString>

#include <vector>

namespace charting {

struct DateTick {
    double time; ///< Milliseconds since 1970.
    QString label;
};

/// Round local times from `from` to `to`, a minute apart or more, and not many more than `most` of them. The labels
/// suit their distance ("14:30", "Mar 07", "Mar 01, 2024", "2024"), and among hours midnight names its day. When no
/// round time falls in the span, `from` is the only tick.
std::vector<DateTick> dateTicks(double from, double to, int most);

} // namespace charting
