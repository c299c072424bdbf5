#pragma once

#include "charting/layout/SerialPlot.h"

namespace charting {

/// The step from rows to geometry: gives the axes their room, adds the chart's marks to `scene` from back to front,
/// and answers what the pointer needs. It touches no pixel and no display node.
SerialPlot layOutSerial(SerialModel model, Scene& scene);

} // namespace charting
