#pragma once

#include "charting/model/Graph.h"

#include <QPolygonF>

namespace charting {

/// The path of a line graph through `points`, which ascend in x: straight, in steps, or as a curve that never swings
/// past a value. Where points are denser than anyone can see, only the highest and lowest of each sliver are kept, so
/// no spike is lost.
QPolygonF lineThrough(QPolygonF points, Graph::Kind kind);

} // namespace charting
