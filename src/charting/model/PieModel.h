#pragma once

#include "runtime/text/TextFormat.h"

#include <QColor>
#include <QMarginsF>
#include <QRectF>

#include <vector>

namespace charting {

/// One row of a pie chart.
struct Slice {
    QString title;
    double value = 0; ///< Only a slice with a value above 0 is drawn.
    QColor color;
    bool pulled = false;
    bool hidden = false;
    bool visibleInLegend = true;
    QString label; ///< Empty for none.

    bool isDrawn() const { return !hidden && value > 0; }
};

/// All that decides how a pie looks. PieChart gathers it from its rows and styles; layOutPie() reads it.
struct PieModel {
    std::vector<Slice> slices;
    QRectF bounds;
    QMarginsF margins;
    runtime::TextFormat text;
    double labelRadius = 0; ///< From the pie's edge to the labels; negative puts them inside.
    double innerShare = 0;  ///< The hole's radius, as a share of the pie's.
    double pullOutRadius = 0;
    double angle = 0; ///< Degrees by which the pie leans back.
    double depth3D = 0;
    /// Written on a plain disc when the slices that are not hidden have nothing to share; empty for no disc.
    QString emptyText;
};

} // namespace charting
