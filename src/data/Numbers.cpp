/*
 * Converts between text and doubles, and rounds or wraps doubles to integers. Reading goes through
 * shared scanners that first measure how much of the text is a number and only then compute its
 * value, so the value helpers can rely on well-formed input. toNumber() demands that the whole
 * trimmed text be a number, while parseFloat() and parseInt() accept a leading one and ignore the
 * rest. Writing takes the shortest digits that read back as the same double and places the decimal
 * point by hand.
 */
#include "data/Numbers.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace data {

namespace {

constexpr QStringView infinityWord = u"Infinity";
constexpr double twoToThe32 = 4294967296.0;
// Larger than any radix parseInt() accepts, so a single "less than radix" test rejects letters out
// of range and other characters alike.
constexpr int noDigit = 99;

/// The range of decimal point positions within which a number is written without an exponent.
constexpr int lowestPlainPoint = -5;
constexpr int highestPlainPoint = 21;

int digitValue(QChar character)
{
    const char16_t code = character.unicode();
    if (code >= u'0' && code <= u'9')
        return code - u'0';
    if (code >= u'a' && code <= u'z')
        return code - u'a' + 10;
    if (code >= u'A' && code <= u'Z')
        return code - u'A' + 10;
    return noDigit;
}

qsizetype skipDigits(QStringView text, qsizetype from, int radix = 10)
{
    while (from < text.size() && digitValue(text[from]) < radix)
        ++from;
    return from;
}

qsizetype signLength(QStringView text)
{
    return text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
}

bool hasHexPrefix(QStringView text)
{
    return text.startsWith(u"0x") || text.startsWith(u"0X");
}

// Expects digits already checked with skipDigits(), as it would add noDigit for anything else.
// Rounding may occur at each step once the value outgrows a double's precision.
double wholeValue(QStringView digits, int radix)
{
    double value = 0;
    for (const QChar digit : digits)
        value = value * radix + digitValue(digit);
    return value;
}

/// The length of the unsigned decimal number at the start of `text`; 0 if there is none.
qsizetype decimalLength(QStringView text)
{
    qsizetype end = skipDigits(text, 0);
    qsizetype digits = end;
    if (end < text.size() && text[end] == u'.') {
        end = skipDigits(text, end + 1);
        // The point takes one place but is no digit. This lets "5." and ".5" pass and makes a lone
        // "." count as no number.
        digits = end - 1;
    }
    if (digits == 0)
        return 0;
    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        const qsizetype exponentStart = end + 1 + signLength(text.mid(end + 1));
        const qsizetype exponentEnd = skipDigits(text, exponentStart);
        // An exponent without digits is left outside the number, so "2e" has length 1 and
        // parseFloat() reads it as 2.
        if (exponentEnd > exponentStart)
            end = exponentEnd;
    }
    return end;
}

/// Reads a well-formed unsigned decimal number.
double decimalValue(QStringView text)
{
    // Numbers are read by the million from drawings, so the letters are narrowed on the stack, and only a long
    // one goes to the heap.
    QVarLengthArray<char, 64> ascii(text.size());
    std::transform(text.begin(), text.end(), ascii.begin(), [](QChar letter) { return letter.toLatin1(); });
    double value = 0;
    if (std::from_chars(ascii.cbegin(), ascii.cend(), value).ec == std::errc())
        return value;

    // Out of range, in a direction that from_chars does not tell.
    const qsizetype exponentMark = text.indexOf(u'e', 0, Qt::CaseInsensitive);
    const double exponent = exponentMark < 0 ? 0 : toNumber(text.mid(exponentMark + 1));
    const auto firstSignificant =
        std::find_if(text.begin(), text.end(), [](QChar digit) { return digit != u'0' && digit != u'.'; });
    // Counts the places from the first significant digit to the decimal point, negative for
    // leading zeros after it. "1e999" gives 1 + 999, so infinity; "0.001e-400" gives -3 - 400, so
    // 0.
    const qsizetype wholeDigits = skipDigits(text, 0) - (firstSignificant - text.begin());
    return static_cast<double>(wholeDigits) + exponent > 0 ? infinity : 0;
}

// A length of 0 means that no number was found, and the value is then NaN.
struct LeadingNumber {
    double value = notANumber;
    qsizetype length = 0;
};

LeadingNumber leadingNumber(QStringView text)
{
    const double sign = text.startsWith(u'-') ? -1 : 1;
    const qsizetype start = signLength(text);
    const QStringView rest = text.mid(start);
    if (const qsizetype length = decimalLength(rest))
        return {sign * decimalValue(rest.first(length)), start + length};
    if (rest.startsWith(infinityWord))
        return {sign * infinity, start + infinityWord.size()};
    return {};
}

/// Lays out significant digits whose decimal point stands after `point` of them.
QString placePoint(const QString& digits, int point)
{
    const auto count = static_cast<int>(digits.size());
    // For 1.5e22 the digits are "15" and the point is 23, which gives "1.5e+22". For 0.000001 the
    // point is -5, still within range, so five zeros go before the "1".
    if (point < lowestPlainPoint || point > highestPlainPoint) {
        const QString mantissa = count == 1 ? digits : digits.left(1) + u'.' + digits.mid(1);
        return mantissa + (point > 0 ? "e+" : "e") + QString::number(point - 1);
    }
    if (point <= 0)
        return "0." + QString(-point, u'0') + digits;
    if (point >= count)
        return digits + QString(point - count, u'0');
    return digits.left(point) + u'.' + digits.mid(point);
}

} // namespace

double toNumber(const QString& text)
{
    return toNumber(QStringView(text));
}

double toNumber(QStringView text)
{
    if (const std::optional<double> whole = shortWholeNumber(text))
        return *whole;
    text = text.trimmed();
    // Blank text counts as zero here, whereas parseFloat() and parseInt() give NaN for it.
    if (text.isEmpty())
        return 0;
    // Hex takes no sign: "-0x10" skips this branch, and since only its "-0" reads as a number, the
    // result is NaN.
    if (hasHexPrefix(text))
        return text.size() > 2 && skipDigits(text, 2, 16) == text.size() ? wholeValue(text.mid(2), 16) : notANumber;
    const LeadingNumber number = leadingNumber(text);
    return number.length == text.size() ? number.value : notANumber;
}

double parseFloat(const QString& text)
{
    return parseFloat(QStringView(text));
}

double parseFloat(QStringView text)
{
    return leadingNumber(text.trimmed()).value;
}

double parseInt(const QString& text, int radix)
{
    QStringView rest = QStringView(text).trimmed();
    const double sign = rest.startsWith(u'-') ? -1 : 1;
    rest = rest.mid(signLength(rest));
    // Radix 0 means that the prefix decides: "0x1f" gives 31 and "12" is read as decimal. With any
    // other radix but 16, the "0" of "0x1f" is an ordinary digit and reading stops at the "x"
    // unless the radix has it as a digit.
    if ((radix == 0 || radix == 16) && hasHexPrefix(rest)) {
        rest = rest.mid(2);
        radix = 16;
    } else if (radix == 0) {
        radix = 10;
    }
    const qsizetype length = radix >= 2 && radix <= 36 ? skipDigits(rest, 0, radix) : 0;
    if (length == 0)
        return notANumber;
    // Decimal digits go through decimalValue(), which rounds once for the whole number instead of
    // after each digit.
    return sign * (radix == 10 ? decimalValue(rest.first(length)) : wholeValue(rest.first(length), radix));
}

QString toString(double number)
{
    if (std::isnan(number))
        return QStringLiteral("NaN");
    if (number < 0)
        return u'-' + toString(-number);
    if (std::isinf(number))
        return infinityWord.toString();
    // Shortcut for small whole numbers. Negative zero also ends here, as it is not below 0, and is
    // written "0".
    if (number < twoToThe32 && number == std::floor(number))
        return QString::number(static_cast<qint64>(number));

    std::array<char, 32> buffer{};
    const char* end = std::to_chars(buffer.begin(), buffer.end(), number, std::chars_format::scientific).ptr;
    const QString scientific = QString::fromLatin1(buffer.data(), end - buffer.data());
    const qsizetype exponentMark = scientific.indexOf(u'e');
    // The exponent counts from after the first digit, hence the + 1: 123.45 is "1.2345e+02", so
    // the digits "12345" get their point after 3.
    return placePoint(scientific.left(exponentMark).remove(u'.'), scientific.mid(exponentMark + 1).toInt() + 1);
}

QString toFixed(double number, int decimals)
{
    constexpr double largestFixed = 1e21;
    constexpr int mostDecimals = 20;
    // Written as a negation so that NaN, which fails every comparison, also goes to toString().
    if (!(std::abs(number) < largestFixed))
        return toString(number);
    decimals = std::clamp(decimals, 0, mostDecimals);

    // to_chars takes an exact half to the even neighbour. Such a number is an odd multiple of 2^-(decimals + 1).
    double magnitude = std::abs(number);
    // For 2.5 without decimals, ldexp() gives 5, which is odd, so the number is nudged up and
    // becomes "3". Working on the magnitude sends negative halves away from zero: -2.5 becomes
    // "-3", unlike in roundHalfUp().
    if (std::fmod(std::ldexp(magnitude, decimals + 1), 2) == 1)
        magnitude = std::nextafter(magnitude, infinity);

    // Room for 21 whole digits, the point and 20 decimals, the most that the limits above allow.
    std::array<char, 48> buffer{};
    const char* end = std::to_chars(buffer.begin(), buffer.end(), magnitude, std::chars_format::fixed, decimals).ptr;
    const QString digits = QString::fromLatin1(buffer.data(), end - buffer.data());
    return number < 0 ? u'-' + digits : digits;
}

double roundHalfUp(double number)
{
    // Adding a half first would round the largest number below one half up.
    const double below = std::floor(number);
    // Halves go towards positive infinity: -2.5 has the floor -3 and a difference of 0.5, so it
    // gives -2. Infinities and NaN fail the comparison and come back unchanged.
    return number - below >= 0.5 ? below + 1 : below;
}

std::int32_t toInt32(double number)
{
    return static_cast<std::int32_t>(toUInt32(number));
}

std::uint32_t toUInt32(double number)
{
    if (!std::isfinite(number))
        return 0;
    const double wrapped = std::abs(number) < twoToThe32 ? number : std::fmod(number, twoToThe32);
    // The step through a signed 64-bit integer drops the fraction and gives negative numbers a
    // defined wrap: -1 becomes 4294967295. Converting a negative double straight to unsigned would
    // be undefined.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped));
}

} // namespace data
