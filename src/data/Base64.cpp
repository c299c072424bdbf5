#include "data/Base64.h"

#include <array>
#include <cstdint>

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
