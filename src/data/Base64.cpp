#include "data/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <tmmintrin.h>
#define YORVEX_BASE64_SHUFFLE 1
#endif

namespace data {

namespace {

/// The value of each symbol of the alphabet, and -1 for every other character below 128.
constexpr std::array<signed char, 128> symbolValues = [] {
    std::array<signed char, 128> values{};
    values.fill(-1);
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int index = 0; index < 64; ++index)
        values[static_cast<unsigned char>(alphabet[index])] = static_cast<signed char>(index);
    return values;
}();

int symbolValue(char16_t symbol)
{
    return symbol < 128 ? symbolValues[symbol] : -1;
}

/// For each place in a group of four, the value of each character below 128 moved to its place among the group's 24
/// bits, and a bit above those for every character outside the alphabet: a group is the four values or'ed together.
constexpr std::uint32_t foreignSymbol = 1u << 24;
using PlacedValues = std::array<std::uint32_t, 128>;
constexpr std::array<PlacedValues, 4> placedValues = [] {
    std::array<PlacedValues, 4> placed{};
    for (int place = 0; place < 4; ++place) {
        for (int symbol = 0; symbol < 128; ++symbol) {
            const int value = symbolValues[symbol];
            placed[place][symbol] = value < 0 ? foreignSymbol : std::uint32_t(value) << (18 - 6 * place);
        }
    }
    return placed;
}();

#if defined(__SSE2__)
/// Decodes sixteen symbols into twelve bytes, and writes one byte more, which the caller has room for and writes
/// again later. False, with nothing written, when any of them is no symbol of the alphabet.
bool decodeSixteen(const char16_t* symbols, char* out)
{
    // Narrowed with saturation, a character above 255 becomes 255 or 0, and neither is a symbol.
    const __m128i bytes = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(symbols)),
                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(symbols + 8)));
    // A byte lies in [first, first + count) when, moved so that `first` becomes the least signed byte, it stays below
    // the least plus `count`.
    const auto within = [&](char first, int count) {
        return _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(char(0x80 - first))),
                              _mm_set1_epi8(char(-128 + count)));
    };
    const __m128i upper = within('A', 26);
    const __m128i lower = within('a', 26);
    const __m128i digit = within('0', 10);
    const __m128i plus = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('+'));
    const __m128i slash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('/'));
    const __m128i known = _mm_or_si128(_mm_or_si128(upper, lower), _mm_or_si128(_mm_or_si128(digit, plus), slash));
    if (_mm_movemask_epi8(known) != 0xFFFF)
        return false;
    // What each kind of symbol adds to its character to give its value.
    const __m128i shift = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(upper, _mm_set1_epi8(-'A')), _mm_and_si128(lower, _mm_set1_epi8(26 - 'a'))),
        _mm_or_si128(
            _mm_and_si128(digit, _mm_set1_epi8(52 - '0')),
            _mm_or_si128(_mm_and_si128(plus, _mm_set1_epi8(62 - '+')), _mm_and_si128(slash, _mm_set1_epi8(63 - '/')))));
    const __m128i values = _mm_add_epi8(bytes, shift);
    // Each pair of values becomes twelve bits in a 16-bit lane, and each pair of those a group of 24 bits.
    const __m128i pairs =
        _mm_or_si128(_mm_slli_epi16(_mm_and_si128(values, _mm_set1_epi16(0xFF)), 6), _mm_srli_epi16(values, 8));
    const __m128i groups = _mm_madd_epi16(pairs, _mm_set1_epi32(0x0001'1000));
    alignas(16) std::uint32_t group[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(group), groups);
    // The three bytes of a group, most significant first, and a fourth that the next group writes over.
    const auto write = [out](int index, std::uint32_t bits) {
        const std::uint32_t bytes = __builtin_bswap32(bits << 8);
        std::memcpy(out + 3 * index, &bytes, sizeof bytes);
    };
    write(0, group[0]);
    write(1, group[1]);
    write(2, group[2]);
    write(3, group[3]);
    return true;
}
#endif

#if defined(YORVEX_BASE64_SHUFFLE)
/// Decodes runs of sixteen symbols as decodeSixteen() does, with byte shuffles, which most processors have, in about a
/// third of the instructions: each symbol's low and high halves look up what they allow, and the high half and "/"
/// choose what is added to give the value. Stops with two whole groups left, as each run writes four bytes beyond its
/// twelve, and answers how many symbols it decoded, or -1 when one of them is no symbol of the alphabet.
__attribute__((target("ssse3"))) qsizetype decodeRunsShuffled(const char16_t* symbols, qsizetype count, char* out)
{
    const __m128i nibble = _mm_set1_epi8(0x0F);
    // A bit for each range of high halves; a low half sets the bits of the ranges in which it is no symbol. Bytes of
    // 0x80 and above, as saturation makes of wider characters, have a high half that every low half refuses.
    const __m128i refusedWithLow =
        _mm_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m128i rangeOfHigh =
        _mm_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    // "/" shares its high half with "+", and is told apart by moving it to the entry before.
    const __m128i shiftByHigh = _mm_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i slashes = _mm_set1_epi8('/');
    const __m128i pairWeights = _mm_set1_epi32(0x01400140);
    const __m128i groupWeights = _mm_set1_epi32(0x00011000);
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    qsizetype index = 0;
    for (; index + 24 <= count; index += 16, out += 12) {
        const __m128i bytes = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(symbols + index)),
                                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(symbols + index + 8)));
        const __m128i high = _mm_and_si128(_mm_srli_epi32(bytes, 4), nibble);
        const __m128i low = _mm_and_si128(bytes, nibble);
        const __m128i refused =
            _mm_and_si128(_mm_shuffle_epi8(refusedWithLow, low), _mm_shuffle_epi8(rangeOfHigh, high));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(refused, _mm_setzero_si128())) != 0xFFFF)
            return -1;
        const __m128i slash = _mm_cmpeq_epi8(bytes, slashes);
        const __m128i values = _mm_add_epi8(bytes, _mm_shuffle_epi8(shiftByHigh, _mm_add_epi8(slash, high)));
        // Pairs of values become twelve bits in a 16-bit lane, pairs of those 24 bits in a 32-bit lane, and the three
        // bytes of each are put in order, most significant first.
        const __m128i groups = _mm_madd_epi16(_mm_maddubs_epi16(values, pairWeights), groupWeights);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(groups, order));
    }
    return index;
}

bool canShuffle()
{
    static const bool supported = __builtin_cpu_supports("ssse3");
    return supported;
}
#endif

/// Text of whole groups of four symbols, the last with at most two "=" of padding, as every drawing comes, is decoded
/// in one pass straight from the text. Anything else, such as text with line breaks, gives nothing here.
std::optional<QByteArray> decodePlain(QStringView base64)
{
    const qsizetype size = base64.size();
    if (size % 4 != 0)
        return std::nullopt;
    const qsizetype padding = size == 0 ? 0 : base64.endsWith(u"==") ? 2 : base64.endsWith(u'=') ? 1 : 0;
    const char16_t* const symbols = base64.utf16();
    const qsizetype symbolCount = size - padding;

    QByteArray bytes(symbolCount * 3 / 4, Qt::Uninitialized);
    char* out = bytes.data();
    qsizetype index = 0;
#if defined(YORVEX_BASE64_SHUFFLE)
    if (canShuffle()) {
        index = decodeRunsShuffled(symbols, symbolCount, out);
        if (index < 0)
            return std::nullopt;
        out += index / 4 * 3;
    }
#endif
#if defined(__SSE2__)
    // A whole group after the sixteen leaves room for the byte that is written beyond them.
    for (; index + 20 <= symbolCount; index += 16, out += 12) {
        if (!decodeSixteen(symbols + index, out))
            return std::nullopt;
    }
#endif
    for (; index + 4 <= symbolCount; index += 4) {
        const char16_t a = symbols[index];
        const char16_t b = symbols[index + 1];
        const char16_t c = symbols[index + 2];
        const char16_t d = symbols[index + 3];
        if (((a | b | c | d) & ~0x7F) != 0)
            return std::nullopt;
        const std::uint32_t group = placedValues[0][a] | placedValues[1][b] | placedValues[2][c] | placedValues[3][d];
        if (group & foreignSymbol)
            return std::nullopt;
        *out++ = char(group >> 16);
        *out++ = char(group >> 8);
        *out++ = char(group);
    }
    if (padding > 0) {
        const int a = symbolValue(symbols[index]);
        const int b = symbolValue(symbols[index + 1]);
        const int c = padding == 1 ? symbolValue(symbols[index + 2]) : 0;
        if ((a | b | c) < 0)
            return std::nullopt;
        const int group = a << 18 | b << 12 | c << 6;
        *out++ = char(group >> 16);
        if (padding == 1)
            *out++ = char(group >> 8);
    }
    return bytes;
}

} // namespace

QString toBase64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QByteArray> fromBase64(const QString& base64)
{
    if (std::optional<QByteArray> plain = decodePlain(base64))
        return plain;
    QByteArray symbols = base64.toLatin1();
    symbols.removeIf([](char symbol) { return symbol == ' ' || (symbol >= '\t' && symbol <= '\r'); });
    auto result = QByteArray::fromBase64Encoding(std::move(symbols), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return std::move(result.decoded);
}

QString textToBase64(const QString& text)
{
    return toBase64(text.toUtf8());
}

QString textFromBase64(const QString& base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}

} // namespace data
