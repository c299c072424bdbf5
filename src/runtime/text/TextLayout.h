#pragma once

#include "runtime/text/RichText.h"

#include <QGlyphRun>
#include <QRectF>

#include <optional>
#include <vector>

class QPainter;

namespace runtime {

/// One line of a TextLayout, in the layout's coordinates.
struct TextLine {
    int start = 0;   ///< Index of its first character.
    int length = 0;  ///< With trailing spaces, without the line break.
    double left = 0; ///< Where its first character starts: 0 unless it is centred, right-aligned or bulleted.
    double top = 0;
    double width = 0; ///< Without the spaces at which it was wrapped.
    double ascent = 0;
    double height = 0;
};

struct TextLayoutOptions {
    /// The room for the lines: they are aligned in it and wrapped at it. Without it, the widest line is the room.
    std::optional<double> width;
    bool wordWrap = false;
    /// With word wrap, a word longer than a line is broken where the line ends; otherwise it runs past the line.
    bool breaksWords = true;
    bool singleLine = false; ///< Line breaks are shown as spaces.
    bool withCarets = false; ///< Keeps what caretRect() and caretAt() need.
    /// Keeps the glyphs of the last line only, for a caller that measures the others and shapes them by themselves.
    bool lastGlyphsOnly = false;
};

/// Text broken into lines and shaped into glyphs, ready to be measured, hit and painted; (0, 0) is the top left corner
/// of the first line. It keeps only the glyphs, so thousands of them are cheap. TextField shows one in a display
/// tree; code that paints by itself, or only measures, uses it directly.
class TextLayout final {
public:
    TextLayout() = default;
    explicit TextLayout(const RichText& content, const TextLayoutOptions& options = {});

    /// How many texts have been shaped since the program started.
    static std::uint64_t shapedCount();

    static TextLayout plain(const QString& text, const TextFormat& format, const TextLayoutOptions& options = {});
    static TextLayout html(const QString& html, const TextFormat& format, const TextLayoutOptions& options = {});

    /// The characters, without markup.
    const QString& text() const { return m_text; }

    /// Empty text has one empty line, and so has the end of a text that ends in a line break.
    const std::vector<TextLine>& lines() const { return m_lines; }
    QString lineText(std::size_t index) const;
    /// The line at `index` as a layout of its own, with its top left corner at (0, 0), without shaping it again. The
    /// last line is what laying out its text alone would give; a line that was wrapped keeps the blank it was wrapped
    /// at and its width in the paragraph, which may differ from its text's alone by the last letter's overhang. Empty
    /// past the last line; carets are not kept.
    TextLayout line(std::size_t index) const&;
    /// The same, made of this layout's own parts rather than copies of them.
    TextLayout line(std::size_t index) &&;

    /// Of the widest line.
    double width() const { return m_size.width(); }
    double height() const { return m_size.height(); }
    QSizeF size() const { return m_size; }

    /// The target of the link on the character at `point`; empty if there is none.
    QString linkAt(QPointF point) const;

    /// The caret before character `index`, as a rectangle of no width. Needs `withCarets`.
    QRectF caretRect(int index) const;
    /// The index of the caret nearest to `point`. Needs `withCarets`.
    int caretAt(QPointF point) const;

    /// Leaves the painter's pen changed.
    void paint(QPainter& painter, QPointF topLeft = {}) const;
    /// The same with all glyphs and underlines in one colour, whatever the colours it was shaped with: a change of
    /// colour alone then needs no new layout.
    void paint(QPainter& painter, QPointF topLeft, QRgb color) const;

private:
    friend class TextShaper;

    /// An underline, a link's area or a picture.
    template <typename Payload>
    struct Placed {
        QRectF rect;
        Payload payload;
    };
    struct Glyphs {
        QGlyphRun run;
        QPointF origin;
        QRgb color;
        int line;
    };

    void paintIn(QPainter& painter, QPointF topLeft, std::optional<QRgb> color) const;

    QString m_text;
    QSizeF m_size{0, 0};
    std::vector<TextLine> m_lines;
    std::vector<Glyphs> m_glyphs;
    std::vector<Placed<QRgb>> m_underlines;
    std::vector<Placed<QString>> m_links;
    std::vector<Placed<QImage>> m_pictures;
    std::vector<float> m_caretOffsets; ///< From its line's left, for every index up to the text's length.
};

} // namespace runtime
