/*
 * Walks the source once with a single cursor, which readText() moves to the next tag and readTag()
 * moves past it. The caller alternates the two, text first, because readTag() takes the cursor to
 * be on a '<' that opensTag() accepted. That check also guarantees a '>' further on, so a tag's
 * end can be found. Broken markup is never an error: what does not open a tag stays text, and an
 * unclosed comment or script runs to the end.
 */
#include "runtime/text/MarkupScanner.h"

#include <algorithm>

namespace runtime {
namespace {

struct NamedCharacter {
    QStringView name;
    char16_t character;
};

constexpr NamedCharacter NAMED_CHARACTERS[] = {
    {u"lt", u'<'},        {u"gt", u'>'},  {u"amp", u'&'},   {u"quot", u'"'}, {u"apos", u'\''},
    {u"nbsp", u'\u00A0'}, {u"deg", u'°'}, {u"micro", u'µ'}, {u"euro", u'€'}, {u"copy", u'©'},
};

/// The character that the text between '&' and ';' stands for, or 0.
char32_t referencedCharacter(QStringView name)
{
    // "#65" and "#x41" both give 'A'. Digits that do not parse come out as 0, which leaves the
    // reference as plain text. A carriage return becomes a line feed, so references cannot bring
    // back the line breaks that RichText has unified.
    if (name.startsWith('#')) {
        const bool hexadecimal = name.startsWith(u"#x", Qt::CaseInsensitive);
        const char32_t code = hexadecimal ? name.mid(2).toUInt(nullptr, 16) : name.mid(1).toUInt();
        if (code > QChar::LastValidCodePoint || QChar::isSurrogate(code))
            return 0;
        return code == '\r' ? '\n' : code;
    }
    for (const auto& named : NAMED_CHARACTERS) {
        if (named.name == name)
            return named.character;
    }
    return 0;
}

QString withReferencesResolved(QStringView text)
{
    // The ';' must be among the ten characters after the '&', which keeps the search short in text
    // full of bare ampersands.
    constexpr qsizetype LONGEST_REFERENCE = 10;
    QString result;
    for (qsizetype start; (start = text.indexOf('&')) >= 0;) {
        result += text.left(start);
        text = text.mid(start + 1);
        const qsizetype end = text.left(LONGEST_REFERENCE).indexOf(';');
        const char32_t character = end > 0 ? referencedCharacter(text.left(end)) : 0;
        if (character) {
            result += QStringView(QChar::fromUcs4(character));
            // Resolved characters are not scanned again: "&amp;lt;" becomes "&lt;" and not "<".
            text = text.mid(end + 1);
        } else {
            result += '&';
        }
    }
    return result += text;
}

/// Cuts the leading characters off `text` until `stops` accepts one.
template <typename Predicate>
QStringView takeUntil(QStringView& text, Predicate stops)
{
    // Takes the whole text when nothing stops it, which leaves `text` empty.
    const QStringView taken(text.begin(), std::find_if(text.begin(), text.end(), stops));
    text = text.mid(taken.size());
    return taken;
}

bool isQuote(QChar character)
{
    return character == '"' || character == '\'';
}

QStringView takeAttributeValue(QStringView& text)
{
    // An unquoted value runs to the next space, so it may hold '=' and '/'. A quoted one without
    // its closing quote takes the rest.
    if (text.isEmpty() || !isQuote(text.front()))
        return takeUntil(text, [](QChar c) { return c.isSpace(); });
    const QChar quote = text.front();
    text = text.mid(1);
    const QStringView value = takeUntil(text, [quote](QChar c) { return c == quote; });
    text = text.mid(1);
    return value;
}

} // namespace

QString MarkupTag::attribute(QStringView wanted) const
{
    // Each round removes at least a key or an '=', so the loop ends on any input. A key without a
    // value is skipped, and the first of several equal keys wins.
    for (QStringView rest = attributes.trimmed(); !rest.isEmpty(); rest = rest.trimmed()) {
        const QStringView key = takeUntil(rest, [](QChar c) { return c.isSpace() || c == '='; });
        rest = rest.trimmed();
        if (!rest.startsWith('='))
            continue;
        rest = rest.mid(1).trimmed();
        const QStringView value = takeAttributeValue(rest);
        if (key.compare(wanted, Qt::CaseInsensitive) == 0)
            return withReferencesResolved(value.trimmed());
    }
    return {};
}

// Without any '>' the last end is -1, so opensTag() refuses every position and the whole source is
// text.
MarkupScanner::MarkupScanner(QStringView source) : m_source(source), m_lastTagEnd(source.lastIndexOf('>')) {}

QString MarkupScanner::readText()
{
    const qsizetype start = m_position;
    while (!atEnd() && !opensTag(m_position))
        ++m_position;
    return withReferencesResolved(m_source.mid(start, m_position - start));
}

std::optional<MarkupTag> MarkupScanner::readTag()
{
    if (atEnd())
        return std::nullopt;
    if (m_source.mid(m_position).startsWith(u"<!--")) {
        skipPast(u"-->");
        return std::nullopt;
    }

    const qsizetype end = endOfTag();
    QStringView inside = m_source.mid(m_position + 1, end - m_position - 1);
    m_position = end + 1;

    MarkupTag tag;
    // The flag also serves as the count of characters to cut: 1 for the slash of an end tag, else
    // 0. `selfClosing` is used likewise below.
    tag.closing = inside.startsWith('/');
    inside = inside.mid(tag.closing);
    tag.name = takeUntil(inside, [](QChar c) { return !c.isLetterOrNumber(); }).toString().toLower();
    // A slash after other characters is the end of an unquoted address.
    tag.selfClosing = inside == u"/" || inside.endsWith(u" /") || inside.endsWith(u"\"/") || inside.endsWith(u"'/");
    tag.attributes = inside.chopped(tag.selfClosing);

    // The content is dropped up to the end tag, since a '<' in it would otherwise be read as
    // markup.
    if (!tag.closing && !tag.selfClosing && (tag.name == u"script" || tag.name == u"style")) {
        skipPast(QString("</" + tag.name + '>'));
        return std::nullopt;
    }
    return tag;
}

bool MarkupScanner::opensTag(qsizetype position) const
{
    // Being before the last '>' also makes the read of the next character valid. The '<' in "a <
    // b" is followed by a space and stays text.
    if (m_source[position] != '<' || position >= m_lastTagEnd)
        return false;
    const QChar next = m_source[position + 1];
    return next.isLetter() || next == '/' || next == '!';
}

qsizetype MarkupScanner::endOfTag() const
{
    // A '>' inside a quoted value does not end the tag, unless the quote is never closed before the next tag.
    const qsizetype first = m_source.indexOf('>', m_position);
    QChar quote;
    // In <a title="1 > 0"> the first '>' is passed over because the quote is open. In <a
    // href="x>text <b> the quote is still open at the second '<', so the loop breaks and the first
    // '>' ends the tag. Quotes count only right after '=', which leaves stray apostrophes
    // harmless.
    for (qsizetype i = m_position + 1; i <= m_lastTagEnd; ++i) {
        const QChar character = m_source[i];
        if (character == '<' && i > first)
            break;
        if (quote.isNull() && character == '>')
            return i;
        if (character == quote)
            quote = QChar();
        else if (quote.isNull() && isQuote(character) && m_source[i - 1] == '=')
            quote = character;
    }
    return first;
}

void MarkupScanner::skipPast(QStringView marker)
{
    const qsizetype found = m_source.indexOf(marker, m_position, Qt::CaseInsensitive);
    m_position = found < 0 ? m_source.size() : found + marker.size();
}

} // namespace runtime
