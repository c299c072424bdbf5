#pragma once

#include "charting/model/LegendEntry.h"
#include "charting/scene/Scene.h"

#include <QMarginsF>

namespace charting {

/// All that decides how a legend looks.
struct LegendModel {
    std::vector<LegendEntry> entries;
    QSizeF size; ///< What it was given; it grows beyond that rather than cut an entry off.
    QMarginsF margins;
    QSizeF gap{0, 0};
    int maxColumns = 0; ///< 0 for as many as fit.
    bool showsValues = false;
    runtime::TextFormat text;
    QColor background;
    Stroke border;
};

/// The two places of an entry that take a tap.
struct LegendRegion {
    LegendEntry entry;
    QRectF marker;
    QRectF label;
};

struct LegendPlot {
    QSizeF size;
    std::vector<LegendRegion> regions;
};

/// Adds a legend's marks to `scene`: its entries in one row where they fit, else in columns of equal width.
LegendPlot layOutLegend(const LegendModel& model, Scene& scene);

} // namespace charting
