#pragma once

#include "charting/model/LegendEntry.h"
#include "charting/scene/Scene.h"

#include <QMarginsF>

namespace charting {

/// All that decides how a legend looks.
struct LegendModel {
    std::vector<LegendEntry> entries;
    QSizeF size;       ///< The box it stays in. Where that is 0, it is as wide or as tall as its entries.
    double scroll = 0; ///< How far the entries are moved up when they are taller than the box.
    QMarginsF margins;
    QSizeF gap{0, 0};
    int maxColumns = 0; ///< 0 for as many as fit.
    bool showsValues = false;
    /// Icons lie on the markers and say that a tap there switches the entry; a hidden entry's marker is its icon alone.
    bool switchIcons = false;
    runtime::TextFormat text;
    QColor background;
    Stroke border;
};

/// The two places of an entry that take a tap.
struct LegendRegion {
    LegendEntry entry;
    QRectF marker;
    QRectF label;
    /// Where the marker is drawn, also where the box cuts it off.
    QRectF icon;
};

struct LegendPlot {
    QSizeF size;
    /// Of the entries that can be seen, in the box.
    std::vector<LegendRegion> regions;
    /// How much taller the entries are than the box; the most that they can be scrolled.
    double overflow = 0;
};

/// Adds a legend's marks to `scene`: its entries in one row where they fit, else in columns of equal width. Entries
/// below the bottom of the box are cut off there, and scrolling brings them in.
LegendPlot layOutLegend(const LegendModel& model, Scene& scene);

} // namespace charting
