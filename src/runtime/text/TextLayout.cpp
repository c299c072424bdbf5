/*
 * Answers questions about text that is already shaped, and paints it. The constructor has
 * TextShaper fill in the layout; the other methods read the result, and line() makes a layout of a
 * single line from it without shaping again. Caret offsets may be absent, and then caretRect()
 * gives an empty rectangle and caretAt() gives 0.
 */
#include "runtime/text/TextLayout.h"

#include "runtime/text/TextShaper.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

// Counts runs of the shaper; copies, moves and line() add nothing.
std::uint64_t shapedTexts = 0;

/// The pen of the colour that the glyphs were last painted in: thousands of captions are painted in one colour, and a
/// pen made for each of them would be made and freed again.
const QPen& penOf(QRgb color)
{
    // Both start as black, so they agree from the first call. The returned reference shows this
    // colour until the same thread asks for another.
    thread_local QRgb penColor = 0;
    thread_local QPen pen(QColor::fromRgb(penColor));
    if (color != penColor) {
        penColor = color;
        pen = QPen(QColor::fromRgb(color));
    }
    return pen;
}

} // namespace

TextLayout::TextLayout(const RichText& content, const TextLayoutOptions& options)
{
    ++shapedTexts;
    TextShaper(content, options, *this).run();
}

std::uint64_t TextLayout::shapedCount()
{
    return shapedTexts;
}

TextLayout TextLayout::plain(const QString& text, const TextFormat& format, const TextLayoutOptions& options)
{
    return TextLayout(RichText::fromPlainText(text, format), options);
}

TextLayout TextLayout::html(const QString& html, const TextFormat& format, const TextLayoutOptions& options)
{
    return TextLayout(RichText::fromHtml(html, format), options);
}

QString TextLayout::lineText(std::size_t index) const
{
    return index < m_lines.size() ? m_text.mid(m_lines[index].start, m_lines[index].length) : QString();
}

TextLayout TextLayout::line(std::size_t index) const&
{
    TextLayout alone;
    if (index >= m_lines.size())
        return alone;
    const TextLine& line = m_lines[index];
    const QPointF corner(line.left, line.top);
    // What lies on the line has its middle between the line's top and bottom.
    const auto inBand = [&](const QRectF& rect) {
        // The band is half open: with lines at 0 to 20 and 20 to 40, a middle of 20 belongs to the
        // second only.
        return rect.center().y() >= line.top && rect.center().y() < line.top + line.height;
    };
    alone.m_text = lineText(index);
    alone.m_lines = {
        TextLine{.length = line.length, .width = line.width, .ascent = line.ascent, .height = line.height}};
    alone.m_size = {line.width, line.height};
    for (const Glyphs& glyphs : m_glyphs) {
        if (glyphs.line == int(index))
            alone.m_glyphs.push_back({glyphs.run, glyphs.origin - corner, glyphs.color, 0});
    }
    for (const auto& underline : m_underlines) {
        if (inBand(underline.rect))
            alone.m_underlines.push_back({underline.rect.translated(-corner), underline.payload});
    }
    for (const auto& link : m_links) {
        if (inBand(link.rect))
            alone.m_links.push_back({link.rect.translated(-corner), link.payload});
    }
    for (const auto& picture : m_pictures) {
        if (inBand(picture.rect))
            alone.m_pictures.push_back({picture.rect.translated(-corner), picture.payload});
    }
    return alone;
}

// For a layout that is about to go: it takes over the storage and erases what lies on other lines,
// instead of copying what lies on this one.
TextLayout TextLayout::line(std::size_t index) &&
{
    if (index >= m_lines.size())
        return {};
    const TextLine line = m_lines[index];
    const QPointF corner(line.left, line.top);
    const auto inBand = [&](const QRectF& rect) {
        return rect.center().y() >= line.top && rect.center().y() < line.top + line.height;
    };
    const auto keepInBand = [&](auto& placed) {
        std::erase_if(placed, [&](const auto& item) { return !inBand(item.rect); });
        for (auto& item : placed)
            item.rect.translate(-corner);
    };
    TextLayout alone(std::move(*this));
    // Has to come before the lines are replaced, as lineText() looks the index up in them.
    alone.m_text = alone.lineText(index);
    alone.m_lines.assign(
        1, TextLine{.length = line.length, .width = line.width, .ascent = line.ascent, .height = line.height});
    alone.m_size = {line.width, line.height};
    std::erase_if(alone.m_glyphs, [&](const Glyphs& glyphs) { return glyphs.line != int(index); });
    for (Glyphs& glyphs : alone.m_glyphs) {
        glyphs.origin -= corner;
        glyphs.line = 0;
    }
    keepInBand(alone.m_underlines);
    keepInBand(alone.m_links);
    keepInBand(alone.m_pictures);
    alone.m_caretOffsets.clear();
    return alone;
}

QString TextLayout::linkAt(QPointF point) const
{
    for (const auto& [rect, target] : m_links) {
        if (rect.contains(point))
            return target;
    }
    return {};
}

QRectF TextLayout::caretRect(int index) const
{
    if (m_caretOffsets.empty())
        return {};
    index = std::clamp(index, 0, int(m_text.size()));
    // Finds the last line that starts at or before the index: with starts 0, 5 and 9, index 8 lies
    // on the second. std::prev() relies on the first line starting at 0.
    const TextLine& line = *std::prev(
        std::partition_point(m_lines.begin(), m_lines.end(), [&](const TextLine& l) { return l.start <= index; }));
    return {line.left + m_caretOffsets[index], line.top, 0, line.height};
}

int TextLayout::caretAt(QPointF point) const
{
    if (m_caretOffsets.empty())
        return 0;
    // The search leaves out the last line, so a point below the text falls to it, while a point
    // above falls to the first. If each line is 20 high, y = 20 is already on the second.
    const auto line = std::partition_point(m_lines.begin(), m_lines.end() - 1,
                                           [&](const TextLine& l) { return l.top + l.height <= point.y(); });
    // The end of a wrapped line is the start of the next, and the caret would show there.
    const int last = line + 1 == m_lines.end() ? int(m_text.size()) : (line + 1)->start - 1;
    const auto distance = [&](int index) { return std::abs(line->left + m_caretOffsets[index] - point.x()); };
    int nearest = line->start;
    for (int index = nearest + 1; index <= last; ++index) {
        // A place between the halves of a surrogate pair is passed over. The size is tested first
        // because the index at the text's end has no character. On a tie the earlier index stays.
        if (distance(index) < distance(nearest) && !(index < m_text.size() && m_text[index].isLowSurrogate()))
            nearest = index;
    }
    return nearest;
}

void TextLayout::paint(QPainter& painter, QPointF topLeft) const
{
    paintIn(painter, topLeft, std::nullopt);
}

void TextLayout::paint(QPainter& painter, QPointF topLeft, QRgb color) const
{
    paintIn(painter, topLeft, color);
}

void TextLayout::paintIn(QPainter& painter, QPointF topLeft, std::optional<QRgb> color) const
{
    // Long scrolled texts show a few lines of many.
    constexpr std::size_t FEW_LINES = 8;
    const bool culls = m_lines.size() > FEW_LINES && painter.hasClipping();
    // Without a clip there is no visible part to ask for, so every line is painted. The clip is
    // shifted into the layout's coordinates: if it spans 200 to 300, a line from 180 to 195 is
    // skipped and one from 190 to 205 is drawn.
    const QRectF shown = culls ? painter.clipBoundingRect().translated(-topLeft) : QRectF();

    for (const Glyphs& glyphs : m_glyphs) {
        const TextLine& line = m_lines[glyphs.line];
        if (culls && (line.top > shown.bottom() || line.top + line.height < shown.top()))
            continue;
        painter.setPen(penOf(color.value_or(glyphs.color)));
        painter.drawGlyphRun(topLeft + glyphs.origin, glyphs.run);
    }
    // Underlines and pictures are not culled. A given colour replaces that of glyphs and
    // underlines, while pictures keep their own.
    for (const auto& [rect, lineColor] : m_underlines)
        painter.fillRect(rect.translated(topLeft), QColor::fromRgb(color.value_or(lineColor)));
    for (const auto& [rect, image] : m_pictures)
        painter.drawImage(rect.translated(topLeft), image);
}

} // namespace runtime
