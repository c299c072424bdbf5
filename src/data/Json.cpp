#include "data/Json.h"

#include "data/Base64.h"
#include "data/Numbers.h"
#include "data/ReaderLimits.h"
#include "data/ShortHash.h"
#include "data/Utf8Text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace data {

namespace {

/// Short texts by the bytes they were read from, which outlive the table, up to a number of them. They sit in one
/// array in which a search starts at the text's hash and goes on to the next free place, so a look-up touches one or
/// two neighbouring places instead of following a chain.
class SharedTexts final {
public:
    explicit SharedTexts(std::size_t most) : m_most(most) {}

    /// The text made from these bytes, of this shortHash(), before, or null.
    const QString* find(std::string_view bytes, std::size_t hash) const
    {
        if (m_slots.empty())
            return nullptr;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask; m_slots[at].used; at = (at + 1) & mask) {
            if (m_slots[at].hash == hash && sameBytes(m_slots[at].bytes, bytes))
                return &m_slots[at].text;
        }
        return nullptr;
    }
    /// Keeps a text that find() did not know, unless the table holds as many as it may.
    void insert(std::string_view bytes, std::size_t hash, const QString& text)
    {
        if (m_count >= m_most)
            return;
        if (2 * (m_count + 1) > m_slots.size())
            grow();
        place({bytes, text, hash, true});
        ++m_count;
    }
    std::size_t size() const { return m_count; }

private:
    struct Slot {
        std::string_view bytes;
        QString text;
        std::size_t hash = 0;
        bool used = false;
    };

    /// Texts of the same hash are nearly always the same, and short, so a call to compare them would cost more.
    static bool sameBytes(std::string_view known, std::string_view bytes)
    {
        if (known.size() != bytes.size())
            return false;
        std::size_t at = 0;
        for (; at + 8 <= bytes.size(); at += 8) {
            if (detail::loadWord(known.data() + at) != detail::loadWord(bytes.data() + at))
                return false;
        }
        for (; at < bytes.size(); ++at) {
            if (known[at] != bytes[at])
                return false;
        }
        return true;
    }

    void place(Slot slot)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t at = slot.hash & mask;
        while (m_slots[at].used)
            at = (at + 1) & mask;
        m_slots[at] = std::move(slot);
    }
    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * m_slots.size()));
        old.swap(m_slots);
        for (Slot& slot : old) {
            if (slot.used)
                place(std::move(slot));
        }
    }

    const std::size_t m_most;
    std::size_t m_count = 0;
    std::vector<Slot> m_slots;
};

/// Reads JSON into a Value in one pass over the bytes, with the grammar of RFC 8259. Containers are made at their exact
/// size once they are complete, and keys and short texts that come again share one copy, so that a reply costs a small
/// multiple of its length. A text is found whole before it is copied, and most texts, such as the documents that
/// replies embed, hold no escape and are decoded at once.
class JsonReader final {
public:
    JsonReader(const QByteArray& utf8, const ItemFilter& keep)
        : m_begin(utf8.constBegin()), m_at(m_begin), m_end(utf8.constEnd()), m_keep(keep)
    {
    }

    Value read()
    {
        static constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
        if (std::string_view(m_at, m_end - m_at).starts_with(byteOrderMark))
            m_at += byteOrderMark.size();
        readValues();
        skipWhitespace();
        if (m_at != m_end)
            fail();
        return std::move(m_result);
    }

private:
    /// Its items or members so far are the last ones of the reader's lists, from `start` on: every container grows in
    /// those two lists, and gets a list of its own, of its exact size, only once it is complete.
    struct OpenContainer {
        bool isList;
        std::size_t start;
        QString key;
    };

    static constexpr std::size_t longestSharedText = 24;
    static constexpr std::size_t mostSharedTexts = 8192;
    /// Up to this length a text is first looked at for a byte beyond ASCII, which is cheaper than decoding; beyond it,
    /// the look would add to what decoding costs anyway.
    static constexpr std::size_t longestWidenedText = 1024;

    /// The message names the place rather than quoting the input, which may be anything a server sent.
    [[noreturn]] void fail() const { throw ParseError(QString("Malformed JSON at byte %1").arg(m_at - m_begin)); }

    void skipWhitespace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    char next()
    {
        if (m_at == m_end)
            fail();
        return *m_at++;
    }

    void expectWord(std::string_view rest)
    {
        if (std::string_view(m_at, m_end - m_at).substr(0, rest.size()) != rest)
            fail();
        m_at += rest.size();
    }

    /// Every value, nested or not, without recursion: a complete value closes the containers that it completes.
    void readValues()
    {
        for (;;) {
            skipWhitespace();
            switch (const char start = next()) {
            case '{':
            case '[':
                // An empty container is complete at once; any other waits for its first value.
                if (!openContainer(start == '['))
                    continue;
                break;
            case '"':
                add(readText());
                break;
            case 't':
                expectWord("rue");
                add(true);
                break;
            case 'f':
                expectWord("alse");
                add(false);
                break;
            case 'n':
                expectWord("ull");
                add(Value::null());
                break;
            default:
                --m_at;
                add(readNumber());
                break;
            }
            if (!readToNextValue())
                return;
        }
    }

    /// Answers whether the container is complete already, being empty.
    bool openContainer(bool isList)
    {
        open(isList);
        skipWhitespace();
        if (m_at != m_end && *m_at == (isList ? ']' : '}')) {
            ++m_at;
            close();
            return true;
        }
        if (!isList)
            readKey();
        return false;
    }

    /// After a value: closes what ends here, and answers whether another value follows.
    bool readToNextValue()
    {
        while (!m_open.empty()) {
            skipWhitespace();
            const char separator = next();
            if (separator == ',') {
                if (!m_open.back().isList)
                    readKey();
                return true;
            }
            if (separator != (m_open.back().isList ? ']' : '}'))
                fail();
            close();
        }
        return false;
    }

    void readKey()
    {
        skipWhitespace();
        if (next() != '"')
            fail();
        m_open.back().key = readText();
        skipWhitespace();
        if (next() != ':')
            fail();
    }

    /// From after the opening quote to after the closing one.
    QString readText()
    {
        const char* const start = m_at;
        bool escaped = false;
        for (;;) {
            skipPlainBytes();
            if (m_at == m_end || *m_at == '"')
                break;
            const auto byte = static_cast<unsigned char>(*m_at);
            if (byte == '\\') {
                escaped = true;
                m_at = std::min(m_at + 2, m_end);
            } else if (byte < 0x20) {
                fail();
            } else if (byte < 0x80) {
                ++m_at;
            } else {
                skipCharacter();
            }
        }
        if (m_at - start > maxJsonTextBytes)
            throw ParseError("A text in the JSON is too long", ParseError::Reason::TooLarge);
        if (m_at == m_end)
            fail();
        const std::string_view raw(start, m_at - start);
        const char* const after = m_at + 1;
        QString text = escaped ? toOwnText(unescaped(raw, start)) : toText(raw);
        m_at = after;
        return text;
    }

    /// Passes over plain ASCII up to the first byte that may end the text, start an escape, be a control character or
    /// start a longer character, and stops on that very byte. The documents that replies embed are long runs of plain
    /// bytes, which are looked at sixteen or eight at a time.
    void skipPlainBytes()
    {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i firstPrintable = _mm_set1_epi8(0x20);
        while (m_end - m_at >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_at));
            // Compared as signed bytes, those of 0x80 and above fall below the space as the control characters do.
            const __m128i special =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                             _mm_cmplt_epi8(bytes, firstPrintable));
            if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(special)); found != 0) {
                m_at += std::countr_zero(found);
                return;
            }
            m_at += 16;
        }
#endif
        constexpr std::uint64_t ones = 0x0101010101010101;
        constexpr std::uint64_t highs = 0x8080808080808080;
        // A high bit for each zero byte, and perhaps for bytes above one; never none where there is one, and never one
        // below the first.
        const auto zeros = [](std::uint64_t word) { return (word - ones) & ~word & highs; };
        while (m_end - m_at >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, m_at, sizeof word);
            const std::uint64_t special = (word & highs) | ((word - ones * 0x20) & ~word & highs)
                                          | zeros(word ^ (ones * '"')) | zeros(word ^ (ones * '\\'));
            if (special != 0) {
                // The lowest flag marks the first special byte where the first byte of the text is the lowest.
                if constexpr (std::endian::native == std::endian::little)
                    m_at += std::countr_zero(special) / 8;
                return;
            }
            m_at += 8;
        }
    }

    /// A character of more than one byte, as RFC 3629 allows it.
    void skipCharacter()
    {
        const auto byte = static_cast<unsigned char>(*m_at);
        const auto continuation = [this](qsizetype index, unsigned char low = 0x80, unsigned char high = 0xBF) {
            if (m_end - m_at <= index)
                fail();
            const auto following = static_cast<unsigned char>(m_at[index]);
            if (following < low || following > high)
                fail();
        };
        int length = 0;
        if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
            continuation(1);
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            continuation(1, byte == 0xE0 ? 0xA0 : 0x80, byte == 0xED ? 0x9F : 0xBF);
            continuation(2);
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            continuation(1, byte == 0xF0 ? 0x90 : 0x80, byte == 0xF4 ? 0x8F : 0xBF);
            continuation(2);
            continuation(3);
        } else {
            fail();
        }
        m_at += length;
    }

    /// The text between the quotes, with its escapes resolved, in UTF-8. It is never longer than the raw text, so it is
    /// written into a buffer of that size, which is not cleared first, as every byte used is written. The buffer is the
    /// reader's and is kept for the next escaped text, so the view lasts until then.
    std::string_view unescaped(std::string_view raw, const char* start)
    {
        if (m_unescapedSize < raw.size()) {
            m_unescaped = std::make_unique_for_overwrite<char[]>(raw.size());
            m_unescapedSize = raw.size();
        }
        char* const text = m_unescaped.get();
        char* out = text;
        for (std::size_t index = 0; index < raw.size(); ++index) {
            // The run up to the next escape is taken whole.
            if (raw[index] != '\\') {
                std::size_t escape = index;
#if defined(__SSE2__)
                // Sixteen bytes are copied at a time, and the output moves on by the run among them. The output is
                // never ahead of the input, so there is room for them.
                const __m128i backslash = _mm_set1_epi8('\\');
                unsigned found = 0;
                while (found == 0 && raw.size() - escape >= 16) {
                    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw.data() + escape));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (escape - index)), bytes);
                    found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, backslash)));
                    escape += found == 0 ? 16 : std::countr_zero(found);
                }
                if (found == 0)
#endif
                {
                    const std::size_t rest = std::min(raw.find('\\', escape), raw.size());
                    std::memcpy(out + (escape - index), raw.data() + escape, rest - escape);
                    escape = rest;
                }
                out += escape - index;
                index = escape - 1;
                continue;
            }
            m_at = start + index;
            if (++index >= raw.size())
                fail();
            switch (raw[index]) {
            case '"':
            case '\\':
            case '/':
                *out++ = raw[index];
                break;
            case 'b':
                *out++ = '\b';
                break;
            case 'f':
                *out++ = '\f';
                break;
            case 'n':
                *out++ = '\n';
                break;
            case 'r':
                *out++ = '\r';
                break;
            case 't':
                *out++ = '\t';
                break;
            case 'u':
                out = appendCodePoint(out, readCodePoint(raw, index));
                break;
            default:
                fail();
            }
        }
        return {text, std::size_t(out - text)};
    }

    /// `index` is at the "u" of an escape, and ends on the last digit of the escape or of its pair.
    char32_t readCodePoint(std::string_view raw, std::size_t& index) const
    {
        const auto unit = [&](std::size_t at) {
            char16_t value = 0;
            if (at + 4 > raw.size())
                fail();
            for (std::size_t digit = at; digit < at + 4; ++digit) {
                const char c = raw[digit];
                const int nibble = c >= '0' && c <= '9'   ? c - '0'
                                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                          : -1;
                if (nibble < 0)
                    fail();
                value = char16_t(value * 16 + nibble);
            }
            return value;
        };
        const char16_t first = unit(index + 1);
        index += 4;
        if (QChar::isLowSurrogate(first))
            fail();
        if (!QChar::isHighSurrogate(first))
            return first;
        if (index + 2 >= raw.size() || raw[index + 1] != '\\' || raw[index + 2] != 'u')
            fail();
        const char16_t second = unit(index + 3);
        if (!QChar::isLowSurrogate(second))
            fail();
        index += 6;
        return QChar::surrogateToUcs4(first, second);
    }

    /// Writes the UTF-8 of the point, which takes no more bytes than the escape that gave it, and returns the end.
    static char* appendCodePoint(char* out, char32_t point)
    {
        if (point < 0x80) {
            *out++ = char(point);
        } else if (point < 0x800) {
            *out++ = char(0xC0 | (point >> 6));
            *out++ = char(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            *out++ = char(0xE0 | (point >> 12));
            *out++ = char(0x80 | ((point >> 6) & 0x3F));
            *out++ = char(0x80 | (point & 0x3F));
        } else {
            *out++ = char(0xF0 | (point >> 18));
            *out++ = char(0x80 | ((point >> 12) & 0x3F));
            *out++ = char(0x80 | ((point >> 6) & 0x3F));
            *out++ = char(0x80 | (point & 0x3F));
        }
        return out;
    }

    double readNumber()
    {
        const char* const start = m_at;
        const auto digits = [this] {
            const char* const first = m_at;
            while (m_at != m_end && *m_at >= '0' && *m_at <= '9')
                ++m_at;
            if (m_at == first)
                fail();
        };
        if (m_at != m_end && *m_at == '-')
            ++m_at;
        if (m_at != m_end && *m_at == '0')
            ++m_at;
        else
            digits();
        const char* const wholeEnd = m_at;
        if (m_at != m_end && *m_at == '.') {
            ++m_at;
            digits();
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            digits();
        }
        // A whole number is read as an integer first, which has no negative zero.
        if (wholeEnd == m_at && std::string_view(start, m_at - start) == "-0")
            return 0;
        double number = 0;
        if (std::from_chars(start, m_at, number).ec == std::errc())
            return number;
        number = data::toNumber(QString::fromLatin1(start, m_at - start));
        // Past the range of a double: too small reads as zero, too large is refused.
        if (!std::isfinite(number)) {
            m_at = start;
            fail();
        }
        return number;
    }

    /// `utf8` lies in the input, which outlives the reader, so a shared text is found by the bytes it was read from.
    QString toText(std::string_view utf8)
    {
        if (utf8.size() > longestSharedText)
            return longText(utf8);
        const std::size_t hash = shortHash(utf8, m_seed);
        if (const QString* found = m_sharedTexts.find(utf8, hash))
            return *found;
        QString text = textFromUtf8(utf8);
        if (m_sharedTexts.size() + m_sharedEscapedTexts.size() < mostSharedTexts)
            m_sharedTexts.insert(utf8, hash, text);
        return text;
    }

    /// A text that held escapes exists only as it was resolved here.
    QString toOwnText(std::string_view utf8)
    {
        if (utf8.size() > longestSharedText)
            return longText(utf8);
        std::string key(utf8);
        if (const auto found = m_sharedEscapedTexts.find(key); found != m_sharedEscapedTexts.end())
            return found->second;
        QString text = textFromUtf8(utf8);
        if (m_sharedTexts.size() + m_sharedEscapedTexts.size() < mostSharedTexts)
            m_sharedEscapedTexts.emplace(std::move(key), text);
        return text;
    }

    static QString longText(std::string_view utf8)
    {
        if (utf8.size() > longestWidenedText)
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        return textFromUtf8(utf8);
    }

    /// A value is made where it is kept, from a text, a number or a container, rather than made first and then moved:
    /// a reply holds tens of thousands of them.
    template <typename Made>
    void add(Made&& made)
    {
        if (++m_count > maxValueCount)
            throw ParseError("JSON holds too many values", ParseError::Reason::TooLarge);
        if (m_open.empty()) {
            m_result = Value(std::forward<Made>(made));
        } else if (OpenContainer& container = m_open.back(); !container.isList) {
            m_members.push_back(Member{std::move(container.key), Value(std::forward<Made>(made))});
        } else if (m_open.size() > 1 || !m_keep) {
            m_items.emplace_back(std::forward<Made>(made));
        } else {
            // An item that nobody wants is dropped as soon as it is complete.
            Value item(std::forward<Made>(made));
            if (m_keep(item))
                m_items.push_back(std::move(item));
        }
    }

    void open(bool isList)
    {
        if (std::ssize(m_open) >= maxNestingDepth)
            throw ParseError("JSON is nested too deeply", ParseError::Reason::TooLarge);
        m_open.push_back({isList, isList ? m_items.size() : m_members.size(), {}});
    }

    template <typename T>
    static std::vector<T> takeFrom(std::vector<T>& all, std::size_t start)
    {
        const auto first = all.begin() + std::ptrdiff_t(start);
        std::vector<T> taken(std::make_move_iterator(first), std::make_move_iterator(all.end()));
        all.erase(first, all.end());
        return taken;
    }

    void close()
    {
        const OpenContainer container = std::move(m_open.back());
        m_open.pop_back();
        if (container.isList)
            add(Value::list(takeFrom(m_items, container.start)));
        else
            add(Value::map(takeFrom(m_members, container.start)));
    }

    const char* const m_begin;
    const char* m_at;
    const char* const m_end;
    const ItemFilter& m_keep;
    std::vector<OpenContainer> m_open;
    std::vector<Value> m_items;
    std::vector<Member> m_members;
    SharedTexts m_sharedTexts{mostSharedTexts};
    /// Read once for the reader, as every short text is hashed with it.
    const std::size_t m_seed = hashSeed();
    std::unordered_map<std::string, QString> m_sharedEscapedTexts;
    std::unique_ptr<char[]> m_unescaped;
    std::size_t m_unescapedSize = 0;
    Value m_result;
    qint64 m_count = 0;
};

/// The writer appends to a buffer of its own, whose small appends cost a few instructions each, and makes the text
/// once at the end.
using JsonBuffer = std::u16string;

void append(JsonBuffer& out, QStringView text)
{
    out.append(text.utf16(), std::size_t(text.size()));
}

void writeText(JsonBuffer& out, const QString& text)
{
    static constexpr QStringView special = u"\"\\\b\f\n\r\t";
    static constexpr QStringView escapes = u"\"\\bfnrt";
    out += u'"';
    // Runs of plain characters go over whole, which ids and names are from end to end.
    qsizetype plainFrom = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character >= u' ' && character != u'"' && character != u'\\')
            continue;
        append(out, QStringView(text).sliced(plainFrom, at - plainFrom));
        plainFrom = at + 1;
        if (const qsizetype index = special.indexOf(character); index >= 0) {
            out += u'\\';
            out += escapes[index].unicode();
        } else {
            append(out, QString::asprintf("\\u%04x", character.unicode()));
        }
    }
    append(out, QStringView(text).sliced(plainFrom));
    out += u'"';
}

void write(JsonBuffer& out, const Value& value);

void writeList(JsonBuffer& out, const Value& list)
{
    out += u'[';
    for (int index = 0; index < list.size(); ++index) {
        if (index > 0)
            out += u',';
        write(out, list[index]);
    }
    out += u']';
}

void writeMap(JsonBuffer& out, const Value& map)
{
    out += u'{';
    const std::size_t start = out.size();
    for (const auto& [key, value] : map.members()) {
        if (value.isAbsent())
            continue;
        if (out.size() > start)
            out += u',';
        writeText(out, key);
        out += u':';
        write(out, value);
    }
    out += u'}';
}

void write(JsonBuffer& out, const Value& value)
{
    if (value.isMap())
        writeMap(out, value);
    else if (value.isList())
        writeList(out, value);
    else if (value.isText() || value.isDate())
        writeText(out, value.toString());
    else if (value.isBytes())
        writeText(out, toBase64(value.toBytes()));
    else if (value.isNull() || !std::isfinite(value.toNumber()))
        out += u"null";
    else
        append(out, value.toString());
}

} // namespace

Value parseJson(const QByteArray& utf8, const ItemFilter& keep)
{
    return JsonReader(utf8, keep).read();
}

Value parseJson(const QByteArray& utf8)
{
    return parseJson(utf8, {});
}

Value parseJson(const QString& text)
{
    return parseJson(text.toUtf8());
}

std::optional<Value> tryParseJson(const QByteArray& utf8)
{
    try {
        return parseJson(utf8);
    } catch (const ParseError&) {
        return std::nullopt;
    }
}

QString toJson(const Value& value)
{
    JsonBuffer out;
    write(out, value);
    return QString(reinterpret_cast<const QChar*>(out.data()), qsizetype(out.size()));
}

} // namespace data
