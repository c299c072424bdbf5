/*
 * Measures the full text, then lays out as much as fits the width actually given, and paints from
 * that stored layout. New text therefore shows only after the next updateDisplayList().
 */
#include "components/controls/Label.h"

#include <QFontMetricsF>

#include <cmath>

namespace components {

using runtime::TextLayout;

TextLayout elidedLine(const QString& text, const runtime::TextFormat& format, double width)
{
    // A label narrower than its margins passes a negative width, which the layout options must not
    // receive.
    const runtime::TextLayoutOptions options{.width = std::max(0.0, width), .singleLine = true};
    TextLayout whole = TextLayout::plain(text, format, options);
    if (whole.width() <= width)
        return whole;
    return TextLayout::plain(QFontMetricsF(format.toFont()).elidedText(text, Qt::ElideRight, width), format, options);
}

Label::Label(QString text) : m_text(std::move(text))
{
    setMouseEnabled(false);
}

void Label::setText(const QString& text)
{
    // The exchange returns the old text, so setting the same text again triggers no work.
    if (std::exchange(m_text, text) == text)
        return;
    invalidateSize();
    invalidateDisplayList();
}

void Label::measure()
{
    const QSizeF size = TextLayout::plain(m_text, textFormat(), {.singleLine = true}).size();
    // A text 40.3 wide measures 45: rounded up to 41, plus 2 on each side.
    setMeasuredSize(std::ceil(size.width()) + 2 * margin, std::ceil(size.height()) + 2 * margin);
}

void Label::updateDisplayList(double width, double height)
{
    m_layout = elidedLine(m_text, textFormat(), width - 2 * margin);
    m_origin = {margin, (height - m_layout.height()) / 2};
    invalidateContent();
}

runtime::Bounds Label::contentBounds() const
{
    // Before the first layout there are no lines, and front() needs at least one.
    if (m_layout.lines().empty())
        return std::nullopt;
    return runtime::inflated(QRectF(m_origin + QPointF(m_layout.lines().front().left, 0), m_layout.size()), margin);
}

void Label::paintContent(QPainter& painter) const
{
    m_layout.paint(painter, m_origin);
}

} // namespace components
