#pragma once

#include <QColor>
#include <QString>

namespace charting {

/// What a Legend shows of one graph or slice.
struct LegendEntry {
    int index; ///< For Chart::setEntryHidden().
    QString title;
    QString value;
    QColor color;
    bool hidden;
};

} // namespace charting
