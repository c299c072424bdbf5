#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>

/// The rules by which numbers are read, written, rounded and narrowed. None of them depends on the locale.
namespace data {

inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
inline constexpr double infinity = std::numeric_limits<double>::infinity();

/// Reads the whole text, white space around it aside: a decimal number, "Infinity" with an optional sign, or "0x" and
/// hexadecimal digits. A blank text is 0; anything else, "12px" included, is NaN.
double toNumber(const QString& text);
double toNumber(QStringView text);

/// The value of a text of at most 15 decimal digits, with an optional leading minus, as most numbers read are: it is
/// exact in a double and the same as toNumber() gives. Nothing for any other text. `units` is any range of code
/// units whose ASCII ones stand for themselves (UTF-8, Latin-1 or UTF-16), so that a reader may try it where the text
/// stands, before any conversion.
namespace detail {
inline char32_t codeOf(QChar unit)
{
    return unit.unicode();
}
inline char32_t codeOf(char unit)
{
    return static_cast<unsigned char>(unit);
}
inline char32_t codeOf(unsigned char unit)
{
    return unit;
}
inline char32_t codeOf(char8_t unit)
{
    return unit;
}
inline char32_t codeOf(char16_t unit)
{
    return unit;
}
} // namespace detail

template <typename Units>
std::optional<double> shortWholeNumber(const Units& units)
{
    constexpr std::ptrdiff_t mostDigits = 15;
    auto digit = std::begin(units);
    const auto end = std::end(units);
    const bool isNegative = digit != end && detail::codeOf(*digit) == U'-';
    if (isNegative)
        ++digit;
    if (digit == end || end - digit > mostDigits)
        return std::nullopt;
    std::int64_t whole = 0;
    for (; digit != end; ++digit) {
        const char32_t code = detail::codeOf(*digit);
        if (code < U'0' || code > U'9')
            return std::nullopt;
        whole = whole * 10 + (code - U'0');
    }
    const auto value = static_cast<double>(whole);
    return isNegative ? -value : value;
}

/// Reads the longest decimal number (or "Infinity") at the start of the text, after white space; NaN if there is none.
double parseFloat(const QString& text);
double parseFloat(QStringView text);

/// Reads the whole number at the start of the text, after white space and a sign; NaN if there is none.
/// Radix 0 means 16 after "0x" and 10 otherwise; radix 16 allows "0x" too.
double parseInt(const QString& text, int radix = 0);

/// The fewest digits that read back as the same number: "3", "0.1", "1e-7", "1e+21", "NaN", "-Infinity".
QString toString(double number);

/// The number with exactly `decimals` decimals (0 to 20); an exact half goes away from zero.
QString toFixed(double number, int decimals);

/// The nearest whole number; halves go up, so -2.5 gives -2.
double roundHalfUp(double number);

/// Truncates toward zero and wraps into 32 bits. NaN and the infinities give 0.
std::int32_t toInt32(double number);
std::uint32_t toUInt32(double number);

} // namespace data
