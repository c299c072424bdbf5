#pragma once

#include "data/Value.h"

namespace sollway {
class Gauge;
}

namespace yorvex {

/// Shows a metric record on a scale of 0 to 100 with three bands: by its baseline limits when it has a
/// "baseline_alarm", else by its warning and critical thresholds. Anything but a record resets the dial.
void setGaugeValues(sollway::Gauge& gauge, const data::Value& metric);

} // namespace yorvex
