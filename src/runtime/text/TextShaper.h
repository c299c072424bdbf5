#pragma once

#include "runtime/text/GlyphTable.h"
#include "runtime/text/TextLayout.h"

#include <QTextLayout>

#include <span>

namespace runtime {

/// Fills a TextLayout: breaks each paragraph into lines with Qt's text engine and keeps what painting and hits need.
class TextShaper final {
public:
    TextShaper(const RichText& content, const TextLayoutOptions& options, TextLayout& result);

    void run();

    /// How many paragraphs Qt's engine has shaped since the program started; the others were set from glyph tables.
    static std::uint64_t engineParagraphs();

private:
    using Spans = std::span<const RichText::Span>;

    /// The spans that touch the characters from `start` to `end`; at least one.
    Spans spansIn(int start, int end) const;
    int endOf(const RichText::Span& span) const;
    int endOfParagraph(int start) const;

    /// Characters of a paragraph that Qt shaped as one line, placed at `left` on the last line of the layout.
    struct Piece {
        int start;
        int end;
        double left;
    };

    void shapeParagraph(int start, int end);
    /// Sets a paragraph of printable ASCII in one plain span from its face's glyph table, to the lines and glyphs that
    /// Qt's engine would give it. False, having done nothing, for a paragraph that needs the engine.
    bool setFromTable(int start, int end);
    struct SetLine;
    void addSetLine(const SetLine& line, const RichText::Span& style, GlyphTable& table);
    QList<QTextLayout::FormatRange> formatRanges(int start, int end) const;
    void addLine(const QTextLine& shaped, int paragraphStart, const RichText::Span& style);
    /// Puts the shaped line after the end of the last one, which is the rest of the same paragraph.
    void continueLine(const QTextLine& shaped, int paragraphStart);
    void addPiece(const QTextLine& shaped, int paragraphStart, const Piece& piece);
    void addSpan(const QTextLine& shaped, int paragraphStart, const RichText::Span& span, const Piece& piece);
    void addBullet(const TextFormat& format);
    /// Moves what the last line holds so far down by `distance`.
    void lowerLastLine(double distance);

    const RichText& m_content;
    TextLayoutOptions m_options;
    TextLayout& m_result;
    /// Whether the next paragraph is the rest of one that was cut for its length, on the same line.
    bool m_continues = false;
    /// Whether the glyphs of the line being added are kept.
    bool m_keepsGlyphs = true;
    /// Where the last line's underlines, links and pictures begin.
    std::size_t m_lineUnderlines = 0;
    std::size_t m_lineLinks = 0;
    std::size_t m_linePictures = 0;
};

} // namespace runtime
