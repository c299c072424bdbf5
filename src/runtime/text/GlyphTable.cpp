/*
 * Measures glyphs and kerning by laying out strings of one or two characters with QTextLayout, and
 * keeps the results in fixed arrays. of() finds or builds the table of a face; lookups that miss
 * reach the learn() methods, which spend the caller's budget and rely on shape() to reject text
 * that does not map to one glyph a character. The first measure of a character or pair settles its
 * state for the life of the table.
 */
#include "runtime/text/GlyphTable.h"

#include "runtime/text/Fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace runtime {
namespace {

std::int32_t in64ths(double distance)
{
    return std::int32_t(std::lround(distance * 64));
}

} // namespace

struct GlyphTable::Sample {
    QRawFont font;
    QList<quint32> indexes;
    QList<QPointF> positions;
    double ascent = 0;
    double descent = 0;
};

GlyphTable* GlyphTable::of(const TextFormat& format)
{
    // A dashboard uses a few faces; a table is some 50 kB.
    constexpr qsizetype MAX_TABLES = 32;
    using Key = std::pair<QString, int>;
    thread_local QHash<Key, std::shared_ptr<GlyphTable>> tables;
    // Thousands of captions in a row share their face.
    thread_local Key lastKey;
    thread_local GlyphTable* last = nullptr;

    const int face = bundledPixelSize(format.size) << 2 | int(format.bold) << 1 | int(format.italic);
    if (last && lastKey.second == face && lastKey.first == format.font)
        return last;
    Key key(format.font, face);
    auto found = tables.find(key);
    if (found == tables.end()) {
        // Clearing destroys the tables handed out before, so a pointer from of() must not be kept
        // across a call for another face. `last` is set anew below before it is read.
        if (tables.size() >= MAX_TABLES)
            tables.clear();
        std::shared_ptr<GlyphTable> table(new GlyphTable(format.toFont()));
        // A face that cannot be measured is remembered as null, so later calls do not build it
        // again.
        found = tables.insert(key, table->m_font.isValid() ? table : nullptr);
    }
    lastKey = std::move(key);
    last = found->get();
    return last;
}

GlyphTable::GlyphTable(const QFont& font) : m_qfont(font)
{
    // The face is the one that shaping picks for plain letters.
    const std::optional<Sample> sample = shape(QStringLiteral("x"));
    if (!sample)
        return;
    // Until now shape() took whatever face came; from here on it accepts this one only.
    m_font = sample->font;
    m_emptyRun.setRawFont(m_font);
    m_ascent = sample->ascent;
    m_descent = sample->descent;
    m_mostOverhang = std::abs(in64ths(QFontMetricsF(font).minRightBearing()));
}

const GlyphTable::Glyph* GlyphTable::learn(QChar character, int& budget)
{
    const int slot = character.unicode() - FIRST;
    if (slot < 0 || slot >= CHARACTERS)
        return nullptr;
    if (m_glyphStates[slot] == State::Unknown) {
        if (budget <= 0)
            return nullptr;
        --budget;
        // Refused stands unless the measure succeeds, so a character that fails costs budget only
        // once.
        m_glyphStates[slot] = State::Refused;
        if (const std::optional<Sample> alone = shape(QString(character))) {
            Glyph& glyph = m_glyphs[slot];
            glyph.index = alone->indexes.front();
            glyph.advance = in64ths(m_font.advancesForGlyphIndexes({glyph.index}, QRawFont::UseDesignMetrics)[0].x());
            // Qt's engine lets the ink of a line's last glyph widen the line.
            glyph.overhang = std::max(0, -in64ths(QFontMetricsF(m_qfont).rightBearing(character)));
            // Index 0 is the font's missing glyph.
            m_glyphStates[slot] = glyph.index != 0 ? State::Known : State::Refused;
        }
    }
    return m_glyphStates[slot] == State::Known ? &m_glyphs[slot] : nullptr;
}

std::optional<std::int32_t> GlyphTable::learn(QChar first, QChar second, std::size_t slot, int& budget)
{
    // A pair is measured only once both of its glyphs are known.
    const Glyph* const a = glyph(first, budget);
    const Glyph* const b = glyph(second, budget);
    // A new pair can cost three measures: both glyphs and itself. If the budget runs out first,
    // the pair stays Unknown and a later call tries again.
    if (!a || !b || budget <= 0)
        return std::nullopt;
    --budget;
    m_kerningStates[slot] = State::Refused;
    const std::optional<Sample> pair = shape(QString(first) + second);
    if (!pair || pair->indexes[0] != a->index || pair->indexes[1] != b->index)
        return std::nullopt;
    // With an advance of 640 (10 pixels) and the second glyph placed at 9.25 pixels, this gives
    // 592 - 640 = -48.
    m_kerning[slot] = in64ths(pair->positions[1].x() - pair->positions[0].x()) - a->advance;
    m_kerningStates[slot] = State::Known;
    return m_kerning[slot];
}

std::optional<GlyphTable::Sample> GlyphTable::shape(const QString& text) const
{
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    // Matches UseDesignMetrics in learn(), so that advances and positions can be subtracted from
    // each other.
    option.setUseDesignMetrics(true);
    QTextLayout layout(text, m_qfont);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid())
        return std::nullopt;
    line.setLineWidth(1e6);
    layout.endLayout();

    const QList<QGlyphRun> runs = line.glyphRuns();
    // A second run means that another face stepped in, and too few glyphs mean a ligature. The
    // count also guarantees that a pair has the two indexes and positions that learn() reads.
    if (runs.size() != 1 || (m_font.isValid() && runs.front().rawFont() != m_font)
        || runs.front().glyphIndexes().size() != text.size())
        return std::nullopt;
    return Sample{.font = runs.front().rawFont(),
                  .indexes = runs.front().glyphIndexes(),
                  .positions = runs.front().positions(),
                  .ascent = line.ascent(),
                  .descent = line.descent()};
}

} // namespace runtime
