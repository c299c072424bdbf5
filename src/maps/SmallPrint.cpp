/*
 * Lays out a note and its plate in fit(), which paintContent() then draws from the stored layout
 * and size.
 */
#include "maps/SmallPrint.h"

#include <QPainter>

#include <algorithm>

namespace maps {

namespace {

constexpr double shareOfFontSize = 0.9;
constexpr double smallestFontSize = 10;
constexpr QSizeF paddingInFontSizes(0.5, 0.2);
constexpr QRgb ink = 0x1F2933;
constexpr QRgb plate = 0xD0FFFFFF;

} // namespace

void SmallPrint::fit(runtime::TextFormat format, double room)
{
    // A map font of 10 would give 9 and is raised to 10.
    format.size = std::max(smallestFontSize, format.size * shareOfFontSize);
    format.color = ink;
    format.align = runtime::TextAlign::Left;
    const QSizeF padding = 2 * paddingInFontSizes * format.size;
    // The width never falls below one font size, even when the padding uses up the room.
    m_layout = runtime::TextLayout::plain(m_text, format, {std::max(format.size, room - padding.width()), true});
    m_plateSize = m_text.isEmpty() ? QSizeF(0, 0) : m_layout.size() + padding;
    invalidateContent();
}

void SmallPrint::paintContent(QPainter& painter) const
{
    const QSizeF inset = (m_plateSize - m_layout.size()) / 2;
    // fromRgba() keeps the plate's alpha, which QColor's plain QRgb constructor would ignore.
    painter.fillRect(QRectF(QPointF(), m_plateSize), QColor::fromRgba(plate));
    m_layout.paint(painter, {inset.width(), inset.height()});
}

} // namespace maps
