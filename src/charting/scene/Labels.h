#pragma once

#include "charting/scene/Scene.h"

#include <span>

/// Fitting texts into the room that a chart has for them.
namespace charting {

/// One line of plain text.
runtime::TextLayout lineOf(const QString& text, const runtime::TextFormat& format);

/// The text, or as much of it as fits `width` with "..." after it. At least one character stays.
runtime::TextLayout shortenedToFit(const QString& text, const runtime::TextFormat& format, double width);

/// Moves the boxes up and down, as little as it takes and keeping their vertical order, until `gap` lies between them
/// and all are between `top` and `bottom`. What has no room there runs over at the bottom.
void spreadVertically(std::span<QRectF> boxes, double top, double bottom, double gap);

/// A text that points at something while the pointer is on it.
struct Balloon {
    QString text;
    QColor color;
    QPointF anchor;
    bool marksAnchor = false; ///< With a dot.
};

/// Puts the balloons beside their anchors, inside `room` and clear of each other.
void addBalloons(Scene& scene, const std::vector<Balloon>& balloons, const QRectF& room, runtime::TextFormat format);

/// Puts a rounded plate behind the caption, and adds both.
void addPlated(Scene& scene, Caption caption, const QColor& plate, QSizeF padding);

} // namespace charting
