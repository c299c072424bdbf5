/*
 * Fills a TextLayout from top to bottom, one paragraph at a time. run() cuts the text at line
 * breaks and at a length limit; shapeParagraph() sets each stretch from a glyph table where
 * setFromTable() agrees and otherwise gives it to QTextLayout. Both ways append to the same
 * result, whose height so far is the top of the next line, so lines must be added in text order.
 * On the engine's way a line is appended before its contents, because the steps that place spans,
 * pictures and bullets read the last line's position and baseline.
 */
#include "runtime/text/TextShaper.h"

#include <QTextBoundaryFinder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <numeric>

namespace runtime {
namespace {

/// Longer paragraphs are shaped in several pieces: Qt's text engine slows down on them, and its coordinates overflow.
/// Unless the text wraps, the pieces stand on one line.
constexpr int MAX_PARAGRAPH_LENGTH = 8000;
// In 64ths of a pixel this is 512,000,000, which still fits a 32-bit integer.
constexpr double MAX_LINE_WIDTH = 8e6;

/// Qt counts in 64ths of a pixel: without the slack, text given exactly its own width could still wrap.
constexpr double WRAP_SLACK = 1. / 32;

std::uint64_t shapedByEngine = 0;

/// Names and labels are set from glyph tables: a longer paragraph pays for its shaping with the rest of its work.
constexpr int MAX_SET_LENGTH = 256;

/// Where the words of `text` end, each with the blanks after it, into `ends`; returns how many there are. Text that is
/// only ASCII letters, digits and single blanks breaks after each blank, as the Unicode rules that Qt follows have it,
/// and needs no boundary finder; a run of blanks would break only after its last.
int wordEnds(QStringView text, std::span<int> ends)
{
    const auto isPlain = [&](int i) {
        const char16_t code = text[i].unicode();
        if (code == u' ')
            return i + 1 == text.size() || text[i + 1] != u' ';
        return (code >= u'0' && code <= u'9') || (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z');
    };
    int count = 0;
    bool plain = true;
    for (int i = 0; plain && i < text.size(); ++i) {
        plain = isPlain(i);
        if (plain && text[i] == u' ')
            ends[count++] = i + 1;
    }
    if (plain) {
        // The last word has no blank to end it, so its end is added here: "ab cd" gives 3 in the
        // loop and 5 here. Text that ends in a blank has its end already.
        if (count == 0 || ends[count - 1] != text.size())
            ends[count++] = int(text.size());
        return count;
    }
    // Drops the ends that the loop above noted before it met a character that is not plain.
    count = 0;
    std::array<unsigned char, 2 * (MAX_SET_LENGTH + 1)> attributes;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.data(), text.size(), attributes.data(),
                               attributes.size());
    // The finder starts at 0 and returns -1 past the last boundary, so the loop yields neither the
    // text's start nor an empty word.
    for (qsizetype to = breaks.toNextBoundary(); to > 0; to = breaks.toNextBoundary())
        ends[count++] = int(to);
    return count;
}

constexpr double BULLET_INDENT = 1.5;           // times the font size
constexpr double BULLET_LEFT = 0.5;             // times the font size
constexpr double UNDERLINE_OFFSET = 0.1;        // times the font size
constexpr double UNDERLINE_THICKNESS = 1. / 14; // times the font size

// All lines of a bulleted paragraph stand in by this much, not only the one with the bullet: 24 at
// a font size of 16.
double indentOf(const RichText::Span& span)
{
    return span.bulleted ? BULLET_INDENT * span.format.toFont().pixelSize() : 0;
}

/// The share of a line's spare room that lies left of it.
double shareOnLeft(TextAlign align)
{
    return align == TextAlign::Center ? 0.5 : align == TextAlign::Right ? 1 : 0;
}

} // namespace

TextShaper::TextShaper(const RichText& content, const TextLayoutOptions& options, TextLayout& result)
    : m_content(content), m_options(options), m_result(result)
{
    // After this a width is never negative, and word wrap is on only if there is a width; the code
    // below reads `*m_options.width` under word wrap without asking again.
    if (m_options.width)
        m_options.width = *m_options.width > 0 ? std::min(*m_options.width, MAX_LINE_WIDTH) : 0;
    else
        m_options.wordWrap = false;
}

void TextShaper::run()
{
    QString& text = m_result.m_text = m_content.text;
    // One character replaces one, so the positions of spans and pictures still hold.
    if (m_options.singleLine)
        text.replace('\n', ' ');

    const auto isAligned = [](const RichText::Span& span) { return shareOnLeft(span.format.align) > 0; };
    if (!m_options.width && text.contains('\n')
        && std::any_of(m_content.spans.begin(), m_content.spans.end(), isAligned))
        m_options.width = TextLayout(m_content, {.width = 0}).width();
    // One more than the characters, for the caret after the last. addPiece() writes by index, so
    // the room must be there before any shaping.
    if (m_options.withCarets)
        m_result.m_caretOffsets.resize(text.size() + 1);

    // The end is tested after shaping, so empty text still gets its one line, and "a\n" gets a
    // second, empty one from the paragraph at 2.
    for (int start = 0;;) {
        const int end = endOfParagraph(start);
        shapeParagraph(start, end);
        if (end == text.size())
            break;
        // A paragraph that was cut for its length goes on along the same line, unless the text
        // wraps: then the next piece starts a line of its own. A line break is skipped, a cut
        // loses no character.
        m_continues = !m_options.wordWrap && text[end] != '\n';
        start = text[end] == '\n' ? end + 1 : end;
    }
}

std::uint64_t TextShaper::engineParagraphs()
{
    return shapedByEngine;
}

TextShaper::Spans TextShaper::spansIn(int start, int end) const
{
    const auto& spans = m_content.spans;
    // The last span that starts at or before `start`, then those that start before `end`. With
    // spans at 0, 5 and 9, the range 6 to 10 gives the last two, and 5 to 9 only the middle one.
    // The spans must be sorted, and one must start at or before `start`, or the step back would
    // leave the list. An empty range still gets one span, which gives an empty line its style.
    const auto first = std::partition_point(spans.begin(), spans.end(), [&](auto& s) { return s.start <= start; }) - 1;
    return {first, std::partition_point(first + 1, spans.end(), [&](auto& s) { return s.start < end; })};
}

// A span does not know its end: it is where its neighbour in memory starts. `span` must therefore
// be an element of the content's own list, never a copy.
int TextShaper::endOf(const RichText::Span& span) const
{
    return &span == &m_content.spans.back() ? int(m_content.text.size()) : (&span + 1)->start;
}

int TextShaper::endOfParagraph(int start) const
{
    const QStringView ahead = QStringView(m_result.m_text).mid(start, MAX_PARAGRAPH_LENGTH);
    if (const qsizetype lineBreak = ahead.indexOf('\n'); lineBreak >= 0)
        return start + int(lineBreak);
    // Only a full window is cut, after its last space so that no word is split: a space at offset
    // 7990 gives a piece of 7991 characters. Without a space it is cut at the limit. Either way
    // the piece holds at least one character, so run() always moves on.
    const qsizetype space = ahead.size() < MAX_PARAGRAPH_LENGTH ? -1 : ahead.lastIndexOf(' ');
    return start + int(space < 0 ? ahead.size() : space + 1);
}

void TextShaper::shapeParagraph(int start, int end)
{
    if (setFromTable(start, end))
        return;
    ++shapedByEngine;
    const Spans spans = spansIn(start, end);
    // The first span decides the bullet and the alignment of the whole paragraph.
    const RichText::Span& style = spans.front();

    // Qt places all lines at the left, even in right-to-left text; addLine() does the aligning.
    // Only justifying is left to Qt, since it changes the gaps between words.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    if (m_options.wordWrap && style.format.align == TextAlign::Justify)
        option.setAlignment(Qt::AlignJustify);
    const auto wrapping = m_options.breaksWords ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap;
    option.setWrapMode(m_options.wordWrap ? wrapping : QTextOption::NoWrap);
    // Trailing spaces count in an unwrapped line's width, because continueLine() places the next
    // piece at that width and a cut piece usually ends in a space.
    option.setFlags(m_options.wordWrap ? QTextOption::Flags() : QTextOption::IncludeTrailingSpaces);
    option.setUseDesignMetrics(true);

    QTextLayout paragraph(m_result.m_text.mid(start, end - start), style.format.toFont());
    paragraph.setTextOption(option);
    // Keeps the shaping after endLayout(), for the glyph runs and cursor positions that are read
    // from the lines below.
    paragraph.setCacheEnabled(true);
    // A single span is covered by the font given to the layout, unless a picture needs a font of
    // its own.
    if (spans.size() > 1 || !m_content.pictures.empty())
        paragraph.setFormats(formatRanges(start, end));

    const double room =
        m_options.wordWrap ? std::max(0.0, *m_options.width - indentOf(style)) + WRAP_SLACK : MAX_LINE_WIDTH;
    paragraph.beginLayout();
    for (QTextLine line = paragraph.createLine(); line.isValid(); line = paragraph.createLine())
        line.setLineWidth(room);
    paragraph.endLayout();

    // The layout's last line is that of the last paragraph, which may go on from paragraphs before it.
    const QString& text = m_result.m_text;
    const bool holdsLastLine = end == text.size() || (!m_options.wordWrap && text[end] != '\n');
    for (int i = 0; i < paragraph.lineCount(); ++i) {
        m_keepsGlyphs = !m_options.lastGlyphsOnly || (holdsLastLine && i + 1 == paragraph.lineCount());
        // Taking the flag also clears it, so that only the first line of this paragraph is joined
        // to the line before.
        if (i == 0 && std::exchange(m_continues, false)) {
            continueLine(paragraph.lineAt(i), start);
            continue;
        }
        addLine(paragraph.lineAt(i), start, style);
        if (i == 0 && style.bulleted && m_keepsGlyphs)
            addBullet(style.format);
    }
}

/// Characters of the paragraph, from its start, that stand on one line.
struct TextShaper::SetLine {
    // Counted from the paragraph's start until setFromTable() shifts both ends to the whole text,
    // just before addSetLine(). The two spans below point into arrays of setFromTable(), so a
    // SetLine must not outlive that call.
    int start;
    int end;                         ///< With the blank at which it was wrapped.
    double width;                    ///< Without that blank.
    std::span<const quint32> glyphs; ///< One a character.
    std::span<const std::int32_t> advances;
};

bool TextShaper::setFromTable(int start, int end)
{
    const int length = end - start;
    const Spans spans = spansIn(start, end);
    const RichText::Span& style = spans.front();
    const TextFormat& format = style.format;
    const auto holdsPicture = [&] {
        return std::any_of(m_content.pictures.begin(), m_content.pictures.end(), [&](const RichText::Picture& picture) {
            return picture.position >= start && picture.position < end;
        });
    };
    // What is ruled out here needs the engine's way: set lines record no links, underlines,
    // pictures or carets, and each starts a new line. Every `return false` in this method must
    // come before the result is touched, since the engine then shapes the same paragraph from its
    // start.
    if (length == 0 || length > MAX_SET_LENGTH || spans.size() != 1 || m_continues || m_options.withCarets
        || style.bulleted || !style.link.isEmpty() || format.underline || format.letterSpacing != 0
        || (m_options.wordWrap && format.align == TextAlign::Justify) || holdsPicture())
        return false;
    const QStringView text = QStringView(m_result.m_text).mid(start, length);
    GlyphTable* const table = GlyphTable::of(format);
    if (!table || text.front() == u' ' || text.back() == u' ')
        return false;

    // Each advance with what its pair adds, as shaping the paragraph whole would give it. A text that the table does
    // not know yet teaches it a little, and goes to the engine: a text seen once costs little more than shaping it.
    constexpr int MEASURES_A_TEXT = 2;
    int budget = MEASURES_A_TEXT;
    std::array<quint32, MAX_SET_LENGTH> glyphs;
    std::array<std::int32_t, MAX_SET_LENGTH> advances;
    std::array<std::int32_t, MAX_SET_LENGTH> overhangs;
    for (int i = 0; i < length; ++i) {
        const GlyphTable::Glyph* const glyph = table->glyph(text[i], budget);
        // A blank is never the first character, as checked above, so looking at the one before it
        // stays within the text.
        if (!glyph || (text[i] == u' ' && text[i - 1] == u' '))
            return false;
        glyphs[i] = glyph->index;
        advances[i] = glyph->advance;
        overhangs[i] = glyph->overhang;
        if (i > 0) {
            const std::optional<std::int32_t> kerning = table->kerning(text[i - 1], text[i], budget);
            if (!kerning)
                return false;
            // A pair's kerning goes to the left glyph, so a plain sum of advances includes it: 640
            // with a kerning of -48 becomes 592.
            advances[i - 1] += *kerning;
        }
    }
    const auto widthOf = [&](int from, int to) {
        return std::accumulate(advances.begin() + from, advances.begin() + to, std::int32_t(0));
    };
    // The ink of a line's last glyph widens the line, unless the line was wrapped at a blank.
    const auto lineOf = [&](int from, int to) {
        // The blank stays in the line's characters but not in its width: "ab " with advances of
        // 600, 640 and 256 is 1240 / 64 = 19.375 wide. The sum stays in whole 64ths until then, so
        // nothing is rounded on the way.
        const int inked = text[to - 1] == u' ' ? to - 1 : to;
        const std::int32_t width = widthOf(from, inked) + (inked == to ? overhangs[to - 1] : 0);
        return SetLine{from, to, width / 64., std::span(glyphs).subspan(from, to - from),
                       std::span(advances).subspan(from, to - from)};
    };

    QVarLengthArray<SetLine, 4> lines;
    if (!m_options.wordWrap) {
        lines.push_back(lineOf(0, length));
    } else {
        // In 64ths, as Qt's engine takes a line's width: what is left of the last one is dropped.
        const auto room = std::int32_t((std::max(0.0, *m_options.width) + WRAP_SLACK) * 64);
        std::array<int, MAX_SET_LENGTH> ends;
        const auto words = std::span(ends).first(wordEnds(text, ends));
        int lineStart = 0;
        std::optional<std::int32_t> lineWidth;
        std::int32_t blank = 0;
        int from = 0;
        // Fills each line with as many words as fit. In a room of 6402, words of 3000 and 3000
        // with a blank of 256 take 6256; a third word of 1000 would make it 7512 and starts the
        // next line.
        for (const int to : words) {
            const int wordEnd = text[to - 1] == u' ' ? to - 1 : to;
            const std::int32_t word = widthOf(from, wordEnd);
            // The blank after the last word counts only now that another word follows it.
            const std::int32_t before = lineWidth ? *lineWidth + blank : 0;
            // The ink of the word's last glyph counts where the face says that it might not fit.
            const bool measuresInk = before + word + table->mostOverhang() > room;
            const std::int32_t inked = before + word + (measuresInk ? overhangs[wordEnd - 1] : 0);
            // A word that is too wide even for a line of its own has to be broken inside, which
            // only the engine does.
            if (m_options.breaksWords && word + overhangs[wordEnd - 1] > room)
                return false;
            // Without a width the line has no word yet, so the first one is taken even if it is
            // too wide. That keeps lines from being empty and lets a long word run past the room
            // when words are not broken.
            if (lineWidth && inked > room) {
                lines.push_back(lineOf(lineStart, from));
                lineStart = from;
                lineWidth.reset();
            }
            lineWidth = lineWidth ? *lineWidth + blank + word : word;
            // A word may also end without a blank, as after a hyphen; then nothing is added
            // between it and the next.
            blank = wordEnd < to ? advances[wordEnd] : 0;
            from = to;
        }
        lines.push_back(lineOf(lineStart, length));
    }

    const bool holdsLastLine = end == m_result.m_text.size() || (!m_options.wordWrap && m_result.m_text[end] != '\n');
    // Only the first paragraph reserves: asking for the exact size again with each later one could
    // move the vectors every time.
    if (m_result.m_lines.empty()) {
        const auto count = std::size_t(lines.size());
        m_result.m_lines.reserve(count);
        m_result.m_glyphs.reserve(!m_options.lastGlyphsOnly ? count : holdsLastLine ? 1 : 0);
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        m_keepsGlyphs = !m_options.lastGlyphsOnly || (holdsLastLine && i + 1 == lines.size());
        SetLine& line = lines[i];
        line.start += start;
        line.end += start;
        addSetLine(line, style, *table);
    }
    return true;
}

void TextShaper::addSetLine(const SetLine& set, const RichText::Span& style, GlyphTable& table)
{
    TextLine line{.start = set.start, .length = set.end - set.start, .width = set.width};
    line.left = shareOnLeft(style.format.align) * std::max(0.0, m_options.width.value_or(0) - line.width);
    line.top = m_result.m_size.height();
    line.ascent = table.ascent();
    line.height = line.ascent + table.descent();
    m_result.m_lines.push_back(line);
    m_result.m_size = {std::max(m_result.m_size.width(), line.width), line.top + line.height};
    // A set line holds none of these, but the marks move on with it so that they keep standing for
    // the last line.
    m_lineUnderlines = m_result.m_underlines.size();
    m_lineLinks = m_result.m_links.size();
    m_linePictures = m_result.m_pictures.size();
    // The line and the size are recorded by now, so a caller that wants only the last glyphs still
    // gets all measures.
    if (!m_keepsGlyphs)
        return;

    QList<QPointF> positions(qsizetype(set.glyphs.size()));
    std::int32_t x = 0;
    for (std::size_t i = 0; i < set.glyphs.size(); ++i) {
        // Positions count from the run's origin, the line's top left corner, with the baseline at
        // the ascent. Advances of 592 and 640 put the glyphs at 0, 9.25 and 19.25.
        positions[qsizetype(i)] = {x / 64., line.ascent};
        x += set.advances[i];
    }
    QGlyphRun run = table.emptyRun();
    run.setGlyphIndexes(QList<quint32>(set.glyphs.begin(), set.glyphs.end()));
    run.setPositions(positions);
    m_result.m_glyphs.push_back(
        {std::move(run), {line.left, line.top}, style.format.color, int(m_result.m_lines.size()) - 1});
}

QList<QTextLayout::FormatRange> TextShaper::formatRanges(int start, int end) const
{
    QList<QTextLayout::FormatRange> ranges;
    const auto add = [&](int from, int to, const QFont& font) {
        QTextCharFormat format;
        format.setFont(font);
        ranges.append({from - start, to - from, format});
    };
    // Qt wants ranges counted from the paragraph's start, so spans that reach beyond the paragraph
    // are clipped to it.
    for (const RichText::Span& span : spansIn(start, end))
        add(std::max(span.start, start), std::min(endOf(span), end), span.format.toFont());

    // A picture's character is a space, widened to the picture.
    for (const RichText::Picture& picture : m_content.pictures) {
        if (picture.position < start || picture.position >= end)
            continue;
        // At size 1 the space itself is tiny, and the letter spacing adds the picture's width. The
        // height is not Qt's matter: addLine() and continueLine() raise the ascent for it.
        QFont font = TextFormat{.size = 1}.toFont();
        font.setLetterSpacing(QFont::AbsoluteSpacing, picture.size().width());
        add(picture.position, picture.position + 1, font);
    }
    return ranges;
}

void TextShaper::addLine(const QTextLine& shaped, int paragraphStart, const RichText::Span& style)
{
    TextLine line{.start = paragraphStart + shaped.textStart(), .length = shaped.textLength()};
    const int end = line.start + line.length;
    const double indent = indentOf(style);
    line.width = shaped.naturalTextWidth();
    // The bullet's indent is taken from the room before the rest is shared out: with an indent of
    // 24, a width of 100 and a centred line of 36, the line starts at 24 + 20 = 44.
    line.left =
        indent + shareOnLeft(style.format.align) * std::max(0.0, m_options.width.value_or(0) - indent - line.width);
    line.top = m_result.m_size.height();
    line.ascent = shaped.ascent();
    // Qt's ascent knows only the fonts. A picture stands on the baseline, so a tall one pushes the
    // baseline down.
    for (const RichText::Picture& picture : m_content.pictures) {
        if (picture.position >= line.start && picture.position < end)
            line.ascent = std::max(line.ascent, picture.size().height());
    }
    line.height = line.ascent + shaped.descent();
    m_result.m_lines.push_back(line);
    m_result.m_size = {std::max(m_result.m_size.width(), indent + line.width), line.top + line.height};
    // These marks must be set before addPiece() adds anything: lowerLastLine() moves all that
    // follows them.
    m_lineUnderlines = m_result.m_underlines.size();
    m_lineLinks = m_result.m_links.size();
    m_linePictures = m_result.m_pictures.size();
    addPiece(shaped, paragraphStart, {line.start, end, line.left});
}

void TextShaper::continueLine(const QTextLine& shaped, int paragraphStart)
{
    TextLine& line = m_result.m_lines.back();
    // The piece starts where the line ends so far, so this is taken before the width grows below.
    const Piece piece{paragraphStart + shaped.textStart(), paragraphStart + shaped.textStart() + shaped.textLength(),
                      line.left + line.width};
    double ascent = shaped.ascent();
    for (const RichText::Picture& picture : m_content.pictures) {
        if (picture.position >= piece.start && picture.position < piece.end)
            ascent = std::max(ascent, picture.size().height());
    }
    // All pieces share one baseline. If this one rises 20 above it and the line so far only 12,
    // what is already placed sinks by 8 while the line's top stays.
    if (ascent > line.ascent) {
        lowerLastLine(ascent - line.ascent);
        line.height += ascent - line.ascent;
        line.ascent = ascent;
    }
    line.height = std::max(line.height, line.ascent + shaped.descent());
    line.length = piece.end - line.start;
    line.width += shaped.naturalTextWidth();
    m_result.m_size = {std::max(m_result.m_size.width(), line.left + line.width), line.top + line.height};
    // Comes last, because spans and pictures are placed by the line's final baseline and height.
    addPiece(shaped, paragraphStart, piece);
}

void TextShaper::addPiece(const QTextLine& shaped, int paragraphStart, const Piece& piece)
{
    const TextLine& line = m_result.m_lines.back();
    for (const RichText::Span& span : spansIn(piece.start, piece.end))
        addSpan(shaped, paragraphStart, span, piece);
    for (const RichText::Picture& picture : m_content.pictures) {
        // A picture without an image still keeps its room in the line; there is just nothing to
        // paint.
        if (picture.position < piece.start || picture.position >= piece.end || picture.image.isNull())
            continue;
        const QPointF corner(piece.left + shaped.cursorToX(picture.position - paragraphStart),
                             line.top + line.ascent - picture.size().height());
        m_result.m_pictures.push_back({{corner, picture.size()}, picture.image});
    }
    // Both ends are included, so the index at which a line wraps is written twice. The next line
    // comes later and wins: the caret there stands on the new line.
    for (int index = piece.start; m_options.withCarets && index <= piece.end; ++index)
        m_result.m_caretOffsets[index] = float(piece.left - line.left + shaped.cursorToX(index - paragraphStart));
}

void TextShaper::addSpan(const QTextLine& shaped, int paragraphStart, const RichText::Span& span, const Piece& piece)
{
    const TextLine& line = m_result.m_lines.back();
    const int from = std::max(span.start, piece.start) - paragraphStart;
    const int to = std::min(endOf(span), piece.end) - paragraphStart;
    // An empty line has a span for its style but no characters to place.
    if (from >= to)
        return;

    const double baseline = line.top + line.ascent;
    // Without glyphs, links and underlines are still recorded below.
    for (const QGlyphRun& run : m_keepsGlyphs ? shaped.glyphRuns(from, to - from) : QList<QGlyphRun>()) {
        // Qt's glyph positions have their baseline at the shaped line's own ascent. Taking that
        // off the common baseline makes both meet: if a picture raises the line's ascent to 40 and
        // the text's is 12, the run starts 28 below the line's top.
        m_result.m_glyphs.push_back(
            {run, {piece.left, baseline - shaped.ascent()}, span.format.color, int(m_result.m_lines.size()) - 1});
    }
    if (!span.format.underline && span.link.isEmpty())
        return;

    const double left = piece.left + shaped.cursorToX(from);
    // Negative where the text runs from right to left, which is why the rectangles below are
    // normalized.
    const double width = shaped.cursorToX(to) - shaped.cursorToX(from);
    if (!span.link.isEmpty())
        m_result.m_links.push_back({QRectF(left, line.top, width, line.height).normalized(), span.link});
    if (span.format.underline) {
        const double size = span.format.toFont().pixelSize();
        // At a font size of 14 the stroke lies 1.4 below the baseline and is 1 thick.
        const QRectF stroke(left, baseline + UNDERLINE_OFFSET * size, width, UNDERLINE_THICKNESS * size);
        m_result.m_underlines.push_back({stroke.normalized(), span.format.color});
    }
}

void TextShaper::lowerLastLine(double distance)
{
    const int last = int(m_result.m_lines.size()) - 1;
    // Glyphs are stored in the order of their lines, so walking back from the end until the line
    // changes finds all of the last one's, its bullet included.
    for (auto glyphs = m_result.m_glyphs.rbegin(); glyphs != m_result.m_glyphs.rend() && glyphs->line == last; ++glyphs)
        glyphs->origin.ry() += distance;
    for (std::size_t i = m_lineUnderlines; i < m_result.m_underlines.size(); ++i)
        m_result.m_underlines[i].rect.translate(0, distance);
    for (std::size_t i = m_linePictures; i < m_result.m_pictures.size(); ++i)
        m_result.m_pictures[i].rect.translate(0, distance);
    // A link's area spans the whole line, which only grows.
    for (std::size_t i = m_lineLinks; i < m_result.m_links.size(); ++i)
        m_result.m_links[i].rect.setHeight(m_result.m_links[i].rect.height() + distance);
}

void TextShaper::addBullet(const TextFormat& format)
{
    const TextLine& line = m_result.m_lines.back();
    const TextLayout bullet = TextLayout::plain(QStringLiteral("•"), format);
    // One font size left of the text: at 16 the text starts at 24 and the bullet at 8. The height
    // is chosen so that the two baselines meet.
    const QPointF corner(line.left - (BULLET_INDENT - BULLET_LEFT) * format.toFont().pixelSize(),
                         line.top + line.ascent - bullet.lines().front().ascent);
    for (const auto& glyphs : bullet.m_glyphs)
        m_result.m_glyphs.push_back({glyphs.run, corner, format.color, int(m_result.m_lines.size()) - 1});
}

} // namespace runtime
