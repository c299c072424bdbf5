/*
 * Turns HTML or plain text into one string, with spans that give the format from a position on and
 * pictures that stand at a character. MarkupScanner yields text and tags in turn, and
 * RichTextBuilder keeps a stack of open tags, each entry holding the complete format in force
 * inside it. Text is recorded under the top entry. Paragraph breaks are held back until more text
 * arrives, so a text does not end in an empty line. Limits on length, depth, fonts and pictures
 * bound the work for any input.
 */
#include "runtime/text/RichText.h"

#include "runtime/text/MarkupScanner.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <utility>

namespace runtime {
namespace {

// A tag beyond this depth is not opened, and its text keeps the enclosing format. Pictures beyond
// their limit are left out.
constexpr std::size_t MAX_OPEN_TAGS = 128;
constexpr std::size_t MAX_PICTURES = 64;
/// With more than its cache holds, Qt loads a font anew for every few characters.
constexpr qsizetype MAX_FONTS = 32;
constexpr double MAX_PICTURE_SIDE = 8192;
/// Some thirty pages. All of a text is laid out, however little of it shows.
constexpr qsizetype MAX_SOURCE_LENGTH = 100'000;

/// The number in an attribute such as "12", "+2" or "14px".
std::optional<double> pixelsIn(QString text)
{
    if (text.endsWith(u"px", Qt::CaseInsensitive) || text.endsWith(u"pt", Qt::CaseInsensitive))
        text.chop(2);
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<QRgb> colorIn(const QString& text)
{
    bool ok = false;
    // Bare hexadecimal such as "ff0000" is tried first; "#ff0000" fails there because of the '#'
    // and goes to QColor, as names do. Alpha is dropped either way.
    const uint digits = text.toUInt(&ok, 16);
    if (ok)
        return digits & RGB_MASK;
    const QColor named = QColor::fromString(text);
    return named.isValid() ? std::optional(named.rgb() & RGB_MASK) : std::nullopt;
}

void applyFontAttributes(const MarkupTag& tag, TextFormat& format)
{
    if (const QString face = tag.attribute(u"face"); !face.isEmpty())
        format.font = face;
    format.color = colorIn(tag.attribute(u"color")).value_or(format.color);
    format.letterSpacing = pixelsIn(tag.attribute(u"letterspacing")).value_or(format.letterSpacing);

    const QString size = tag.attribute(u"size");
    // A sign makes the size relative to the enclosing one: at 12, "+2" gives 14 and "-2" gives 10,
    // while "18" gives 18.
    if (const auto pixels = pixelsIn(size))
        format.size = size.startsWith('+') || size.startsWith('-') ? format.size + *pixels : *pixels;
}

/// Collects text under the formats of the tags that are open.
class RichTextBuilder final {
public:
    explicit RichTextBuilder(const TextFormat& format)
    {
        // The base entry is never closed, so m_open.back() is valid throughout. The first span
        // likewise lets startSpan() read spans.back().
        m_open.push_back({{}, {0, format}});
        m_result.spans.push_back(m_open.back().span);
    }

    void addText(QStringView text)
    {
        if (text.isEmpty())
            return;
        // The held break is written before the new span starts, so it belongs to the span before
        // it. Empty text returns earlier and leaves the break pending.
        if (std::exchange(m_paragraphEnded, false))
            m_result.text += '\n';
        startSpan();
        m_result.text += text;
    }

    void addTag(const MarkupTag& tag)
    {
        // Tested before `closing`, so "</br>" breaks the line too.
        if (tag.name == u"br")
            addText(u"\n");
        else if (tag.closing)
            close(tag.name);
        else if (tag.name == u"img")
            addPicture(tag);
        else
            open(tag);
    }

    RichText take() { return std::move(m_result); }

private:
    struct OpenTag {
        QString name;
        RichText::Span span;
    };

    static bool isParagraph(const QString& name) { return name == u"p" || name == u"li"; }

    void open(const MarkupTag& tag)
    {
        // "<p>a<p>b" gives "a\nb": the second tag closes the first, which sets the pending break,
        // and "b" then writes it.
        if (isParagraph(tag.name)) {
            // The end tag of a paragraph is optional.
            if (m_open.back().name == tag.name)
                close(tag.name);
            if (!m_result.text.isEmpty() && !m_result.text.endsWith('\n'))
                m_paragraphEnded = true;
            m_paragraphStart = m_result.text.size();
        }
        // Starts from the enclosing format, so nested tags add up. The copied start does not
        // matter, as startSpan() sets its own.
        RichText::Span span = m_open.back().span;
        if (applyTag(tag, span) && m_open.size() < MAX_OPEN_TAGS) {
            limitFonts(span.format);
            m_open.push_back({tag.name, std::move(span)});
        }
        if (tag.selfClosing)
            close(tag.name);
    }

    /// Once the text has too many, a new face or size gives way to that of the enclosing tag.
    void limitFonts(TextFormat& format)
    {
        // Only new combinations of face and size count; bold and italic do not.
        const std::pair font(format.font, format.size);
        if (m_fonts.contains(font))
            return;
        if (m_fonts.size() < MAX_FONTS) {
            m_fonts.append(font);
            return;
        }
        format.font = m_open.back().span.format.font;
        format.size = m_open.back().span.format.size;
    }

    static bool applyTag(const MarkupTag& tag, RichText::Span& span)
    {
        // False means an unknown tag, which is not put on the stack while its text still shows.
        // Only "p" gets as far as the last branch.
        if (tag.name == u"b")
            span.format.bold = true;
        else if (tag.name == u"i")
            span.format.italic = true;
        else if (tag.name == u"u")
            span.format.underline = true;
        else if (tag.name == u"a")
            span.link = tag.attribute(u"href");
        else if (tag.name == u"font")
            applyFontAttributes(tag, span.format);
        else if (tag.name == u"li")
            span.bulleted = true;
        else if (tag.name != u"p")
            return false;
        else if (const QString align = tag.attribute(u"align"); !align.isEmpty())
            span.format.align = textAlignFromName(align);
        return true;
    }

    void close(const QString& name)
    {
        // Searches from the innermost tag outwards and leaves out the base entry. An end tag that
        // matches nothing is ignored.
        const auto found =
            std::find_if(m_open.rbegin(), m_open.rend() - 1, [&](const OpenTag& open) { return open.name == name; });
        if (found == m_open.rend() - 1)
            return;
        if (isParagraph(name)) {
            // An empty paragraph still takes a line.
            if (m_result.text.size() == m_paragraphStart && m_paragraphEnded)
                m_result.text += '\n';
            m_paragraphEnded = true;
        }
        // Tags opened inside the closed one go with it: in "<b><i>x</b>y" the "y" is neither bold
        // nor italic. base() points one past the found entry, hence the - 1.
        m_open.erase(found.base() - 1, m_open.end());
    }

    void addPicture(const MarkupTag& tag)
    {
        const QUrl source(tag.attribute(u"src"));
        if ((source.scheme() != u"http" && source.scheme() != u"https") || m_result.pictures.size() >= MAX_PICTURES)
            return;
        const auto side = [&](QStringView name) {
            return std::clamp(pixelsIn(tag.attribute(name)).value_or(0), 0.0, MAX_PICTURE_SIDE);
        };
        // The picture stands at this character, so the text must be added before the position is
        // taken. Going through addText() also writes a pending break and starts the right span. A
        // side that is missing or negative becomes 0, which Picture::size() takes as not asked
        // for.
        addText(u"\u00A0");
        m_result.pictures.push_back({int(m_result.text.size()) - 1, source, {side(u"width"), side(u"height")}});
    }

    void startSpan()
    {
        const RichText::Span& wanted = m_open.back().span;
        const RichText::Span& last = m_result.spans.back();
        if (last.format == wanted.format && last.link == wanted.link && last.bulleted == wanted.bulleted)
            return;
        // A span that has no text yet is replaced, so the starts of the spans strictly increase.
        if (last.start == m_result.text.size())
            m_result.spans.pop_back();
        m_result.spans.push_back(wanted);
        m_result.spans.back().start = int(m_result.text.size());
    }

    RichText m_result;
    std::vector<OpenTag> m_open;
    QList<std::pair<QString, double>> m_fonts;
    qsizetype m_paragraphStart = 0;
    bool m_paragraphEnded = false; ///< The break is written only if more text follows.
};

/// Of bounded length, and with one kind of line break.
QString tidied(QString text)
{
    // The ellipsis counts towards the limit, so a cut text is exactly MAX_SOURCE_LENGTH long.
    if (text.size() > MAX_SOURCE_LENGTH)
        text = text.left(MAX_SOURCE_LENGTH - 1) + u'…';
    // The pairs go first; otherwise "\r\n" would become two breaks.
    if (text.contains('\r'))
        text.replace("\r\n", "\n").replace('\r', '\n');
    return text;
}

} // namespace

QSizeF RichText::Picture::size() const
{
    // Before the image has arrived, or when both sides were asked for, the asked size stands.
    if (image.isNull() || !askedSize.isEmpty())
        return askedSize;
    // One asked side scales the other in proportion: a 400 by 200 image asked to be 100 wide gives
    // 100 by 50.
    QSizeF own = image.size();
    if (askedSize.width() > 0)
        own *= askedSize.width() / own.width();
    else if (askedSize.height() > 0)
        own *= askedSize.height() / own.height();
    return own.boundedTo({MAX_PICTURE_SIDE, MAX_PICTURE_SIDE});
}

RichText RichText::fromPlainText(QString text, const TextFormat& format)
{
    return {tidied(std::move(text)), {{0, format}}};
}

RichText RichText::fromHtml(const QString& html, const TextFormat& format)
{
    // Without these two characters there is no tag or reference to find, so the scan is skipped.
    if (!html.contains('<') && !html.contains('&'))
        return fromPlainText(html, format);

    const QString source = tidied(html);
    RichTextBuilder builder(format);
    // Every round ends past a tag or at the end of the source, so the loop finishes. Text between
    // adjacent tags is empty, and addText() ignores it.
    for (MarkupScanner scanner(source); !scanner.atEnd();) {
        builder.addText(scanner.readText());
        if (const auto tag = scanner.readTag())
            builder.addTag(*tag);
    }
    return builder.take();
}

} // namespace runtime
