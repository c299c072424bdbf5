/*
 * Reads and writes the small text formats of attributes: word lists, style declarations, colours,
 * angles and URIs, along with the direction of a line segment. Parsers report unusable input
 * through an empty optional or the caller's fallback. The two URI functions share one helper that
 * steps over escaped delimiters, so both leave those escapes untouched.
 */
#include "svg/SVGUtils.h"

#include "data/Numbers.h"

#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace dravlo::svg::SVGUtils {
namespace {

constexpr char uriDelimiters[] = ";/?:@&=+$,#";
constexpr char uriMarks[] = "!*'()";
constexpr int hexadecimal = 16;
constexpr char16_t hexDigits[] = u"0123456789ABCDEF";
constexpr int escapeLength = 3;

int hexDigit(QChar character)
{
    const char16_t code = character.unicode();
    if (code >= '0' && code <= '9')
        return code - '0';
    // Setting this bit turns an ASCII capital into its small letter, so both cases share one range
    // check.
    const int letter = code | ('a' - 'A');
    return letter >= 'a' && letter <= 'f' ? letter - 'a' + 10 : -1;
}

std::optional<std::uint32_t> parseHexColor(QStringView text)
{
    const bool shorthand = text.size() == 4;
    if (!text.startsWith(u'#') || (!shorthand && text.size() != 7))
        return std::nullopt;
    std::uint32_t color = 0;
    for (const QChar character : text.sliced(1)) {
        const int digit = hexDigit(character);
        if (digit < 0)
            return std::nullopt;
        // A shorthand digit is doubled by the factor 0x11: #fa0 gives FF, AA and 00, the same as
        // #ffaa00.
        color = shorthand ? color << 8 | digit * 0x11 : color << 4 | digit;
    }
    return color;
}

/// Reads "(red, green, blue)" at the start of the text.
std::optional<std::uint32_t> parseComponents(QStringView text, bool percent)
{
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && text[at].isSpace())
            ++at;
    };
    const auto take = [&](char16_t expected) {
        skipBlanks();
        // The character is consumed even when it does not match, which is harmless because every
        // mismatch ends the parse.
        return at < text.size() && text[at++] == expected;
    };

    const std::uint32_t limit = percent ? 100 : 255;
    std::uint32_t color = 0;
    for (const char16_t separator : {u'(', u',', u','}) {
        if (!take(separator))
            return std::nullopt;
        skipBlanks();
        const qsizetype start = at;
        std::uint32_t component = 0;
        // Clamping at every digit keeps a long number from overflowing: 300 goes through 3 and 30
        // to 255, and further digits leave it there. A sign or a decimal point is not accepted.
        for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
            component = std::min(limit, component * 10 + (text[at].unicode() - u'0'));
        if (at == start || (percent && !take(u'%')))
            return std::nullopt;
        // Percentages are rounded down to a byte: 50 becomes 12750 / 100 = 127. Plain components
        // come out unchanged.
        color = color << 8 | component * 255 / limit;
    }
    return take(u')') ? std::optional(color) : std::nullopt;
}

/// Whether the text has, at `at`, the percent escape of a character that structures a URI.
bool isEscapedDelimiter(QStringView text, qsizetype at)
{
    if (text[at] != u'%' || at + escapeLength > text.size())
        return false;
    const int high = hexDigit(text[at + 1]);
    const int low = hexDigit(text[at + 2]);
    return high >= 0 && low >= 0 && QLatin1String(uriDelimiters).contains(QChar(high * hexadecimal + low));
}

/// Applies `convert` to the stretches between escaped delimiters, which stay as they are.
template <typename Convert>
QString convertBetweenEscapedDelimiters(const QString& text, Convert convert)
{
    // When decoding, "a%2Fb%20c" is cut into "a", the kept "%2F" and "b%20c", which gives "a%2Fb
    // c". Only escapes of ASCII delimiters cut the text, so the escaped bytes of one UTF-8
    // character reach `convert` together.
    QString result;
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(u'%'); at >= 0; at = text.indexOf(u'%', at + 1)) {
        if (isEscapedDelimiter(text, at)) {
            result += convert(text.sliced(start, at - start)) + text.sliced(at, escapeLength);
            start = at + escapeLength;
        }
    }
    return result + convert(text.sliced(start));
}

} // namespace

QStringView trim(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    // Text of nothing but blanks comes back as it was, not empty.
    return trimmed.isEmpty() ? text : trimmed;
}

QStringList words(QStringView text)
{
    return text.toString().simplified().split(u' ', Qt::SkipEmptyParts);
}

// The views point into `text`, which must outlive the list. Repeated names are all kept, in order.
QList<std::pair<QStringView, QStringView>> declarations(QStringView text)
{
    QList<std::pair<QStringView, QStringView>> found;
    for (const QStringView piece : text.tokenize(u';')) {
        const qsizetype colon = piece.indexOf(u':');
        // A piece needs exactly one colon: "fill:red" is taken, while "href:a:b" is dropped whole.
        if (colon >= 0 && colon == piece.lastIndexOf(u':'))
            found.emplaceBack(piece.first(colon).trimmed(), piece.sliced(colon + 1).trimmed());
    }
    return found;
}

std::optional<std::uint32_t> parseColor(QStringView text)
{
    if (const auto color = parseHexColor(text.trimmed()))
        return color;
    constexpr QStringView function = u"rgb";
    // The call may stand anywhere in the text. Plain numbers are tried at every "rgb" before
    // percentages are tried at any, so a plain colour wins even when it comes later. "rgba("
    // fails, as the bracket must follow the name.
    for (const bool percent : {false, true}) {
        for (qsizetype at = 0; (at = text.indexOf(function, at, Qt::CaseInsensitive)) >= 0;) {
            at += function.size();
            if (const auto color = parseComponents(text.sliced(at), percent))
                return color;
        }
    }
    return std::nullopt;
}

QString toHexString(double value, int width)
{
    if (!std::isfinite(value))
        return {};
    // Zero has no digits of its own, so at least one place is padded to give "0". A negative value
    // gives just `width` zeros, and none for width 0.
    const int least = value < 0 ? width : std::max(width, 1);
    const double whole = std::trunc(value);
    // Colours and every other whole number below 2^53 are written from their bits, the last digit first.
    if (whole < 0x1p53) {
        std::array<char16_t, 16> digits{};
        auto first = digits.end();
        for (auto rest = whole >= 1 ? static_cast<std::uint64_t>(whole) : 0; rest != 0; rest /= hexadecimal)
            *--first = hexDigits[rest % hexadecimal];
        return QString(reinterpret_cast<const QChar*>(first), digits.end() - first).rightJustified(least, u'0');
    }
    QString digits;
    // Dividing by 16 only lowers a double's exponent, so the digits of large values stay exact
    // too.
    for (double rest = whole; rest >= 1; rest = std::trunc(rest / hexadecimal))
        digits.prepend(QChar(hexDigits[static_cast<int>(std::fmod(rest, hexadecimal))]));
    return digits.rightJustified(least, u'0');
}

QString toHexColor(std::uint32_t rgb)
{
    QString text(7, Qt::Uninitialized);
    QChar* out = text.data();
    *out++ = u'#';
    // From the highest of six digits down to the lowest; bits above the lower 24 are ignored.
    for (int shift = 20; shift >= 0; shift -= 4)
        *out++ = hexDigits[(rgb >> shift) & 0xF];
    return text;
}

double parseAngle(const std::optional<QString>& text, int fallback)
{
    const double degrees = text ? data::toNumber(*text) : data::notANumber;
    // The remainder keeps its sign, so -450 gives -90. The fallback is returned as it is.
    return std::isfinite(degrees) ? std::fmod(degrees, 360) : fallback;
}

double getSegmentRotation(double x1, double y1, double x2, double y2)
{
    using std::numbers::pi;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0)
        return dy == 0 ? 0 : std::copysign(pi / 2, dy);
    if (dy == 0)
        return dx > 0 ? 0 : pi;
    // The angle is in radians and correct up to whole turns, not brought into one range: (1, -1)
    // gives 7π/4, but (-1, 1) gives -5π/4 instead of 3π/4.
    return std::atan(dy / dx) + (dy < 0 ? 2 * pi : 0) - (dx < 0 ? pi : 0);
}

QString decodeUri(const QString& text)
{
    return convertBetweenEscapedDelimiters(
        text, [](const QString& stretch) { return QUrl::fromPercentEncoding(stretch.toUtf8()); });
}

QString encodeUri(const QString& text)
{
    return convertBetweenEscapedDelimiters(text, [](const QString& stretch) {
        // Delimiters and marks stay readable, while a percent sign that does not begin an escaped
        // delimiter is itself escaped: "100%" becomes "100%25", and "%20" becomes "%2520".
        return QString::fromLatin1(QUrl::toPercentEncoding(stretch, QByteArray(uriDelimiters) + uriMarks));
    });
}

} // namespace dravlo::svg::SVGUtils
