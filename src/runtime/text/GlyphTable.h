#pragma once

#include "runtime/text/TextFormat.h"

#include <QGlyphRun>
#include <QRawFont>

#include <array>
#include <cstdint>
#include <optional>

namespace runtime {

/// The glyphs that Qt's shaping gives the printable ASCII characters in one face, measured once a character and once a
/// pair of them, so that a plain name can be set from the table rather than shaped whole.
///
/// A character or a pair that shaping does not keep as one glyph a character in the face (a ligature, a missing glyph,
/// a stand-in from another face) is not in the table, and text that holds one is left to Qt's engine. Each measure
/// costs about what shaping a short text does, so a caller learns a few at a time and leaves the rest of a text to the
/// engine until the table knows it. Distances are in 64ths of a pixel, as Qt's engine counts them, so that sums come
/// out as its own do.
class GlyphTable final {
public:
    struct Glyph {
        quint32 index = 0;
        std::int32_t advance = 0;
        /// How far the glyph's ink reaches past its advance, or 0.
        std::int32_t overhang = 0;
    };

    /// The table of the face that `format` names, made on first use; null when it cannot be measured. It stands for
    /// the format without its letter spacing, whatever its colour and alignment. Each thread has its own tables.
    static GlyphTable* of(const TextFormat& format);

    /// Null for a character outside the printable ASCII range, or one that shaping draws otherwise. A character not
    /// measured yet is measured if `budget` allows, which each measure lowers by one; otherwise it is null for now.
    const Glyph* glyph(QChar character, int& budget)
    {
        const auto slot = std::size_t(character.unicode() - FIRST);
        return slot < CHARACTERS && m_glyphStates[slot] == State::Known ? &m_glyphs[slot] : learn(character, budget);
    }
    /// What shaping adds to the advance of `first` when `second` follows it; null when the two do not stay two glyphs,
    /// or for now when the pair or either character is not measured yet and `budget` is spent.
    std::optional<std::int32_t> kerning(QChar first, QChar second, int& budget)
    {
        const auto row = std::size_t(first.unicode() - FIRST);
        const auto column = std::size_t(second.unicode() - FIRST);
        if (row >= CHARACTERS || column >= CHARACTERS)
            return std::nullopt;
        const std::size_t slot = row * CHARACTERS + column;
        if (m_kerningStates[slot] == State::Known)
            return m_kerning[slot];
        return m_kerningStates[slot] == State::Unknown ? learn(first, second, slot, budget) : std::nullopt;
    }

    /// How far any glyph of the face may reach past its advance, by the face's own account; Qt's engine only measures
    /// a glyph's ink where this much more would not fit.
    std::int32_t mostOverhang() const { return m_mostOverhang; }

    const QRawFont& font() const { return m_font; }
    /// A run of no glyphs in the face, for runs to start from: a copy of it holds the face already.
    const QGlyphRun& emptyRun() const { return m_emptyRun; }
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }

private:
    explicit GlyphTable(const QFont& font);

    struct Sample;
    /// What glyph() and kerning() answer for a character or pair that is not known yet.
    const Glyph* learn(QChar character, int& budget);
    std::optional<std::int32_t> learn(QChar first, QChar second, std::size_t slot, int& budget);
    /// `text` shaped on one line in the table's face; null unless it is one glyph a character, all from that face.
    std::optional<Sample> shape(const QString& text) const;

    static constexpr int FIRST = ' ';
    static constexpr int CHARACTERS = '~' - FIRST + 1;
    enum class State : std::uint8_t { Unknown, Known, Refused };

    QFont m_qfont;
    QRawFont m_font;
    QGlyphRun m_emptyRun;
    double m_ascent = 0;
    double m_descent = 0;
    std::int32_t m_mostOverhang = 0;
    std::array<Glyph, CHARACTERS> m_glyphs{};
    std::array<State, CHARACTERS> m_glyphStates{};
    std::array<std::int32_t, CHARACTERS * CHARACTERS> m_kerning{};
    std::array<State, CHARACTERS * CHARACTERS> m_kerningStates{};
};

} // namespace runtime
