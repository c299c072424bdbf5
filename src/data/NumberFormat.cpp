/*
 * Turns numbers into display text, using the rounding and plain conversion from Numbers.
 * formatNumber() writes the magnitude in full, then groups, cuts or pads its digits as text and
 * puts the sign back last. formatWithPrefix() tries the SI tables first and falls back on
 * formatNumber() when no prefix fits. Both tables must stay in ascending order, since the searches
 * take the first match.
 */
#include "data/NumberFormat.h"

#include "data/Numbers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace data {
namespace {

constexpr SiPrefix BIG[] = {{1e3, "k"},  {1e6, "M"},  {1e9, "G"},  {1e12, "T"},
                            {1e15, "P"}, {1e18, "E"}, {1e21, "Z"}, {1e24, "Y"}};
constexpr SiPrefix SMALL[] = {{1e-24, "y"}, {1e-21, "z"}, {1e-18, "a"}, {1e-15, "f"},
                              {1e-12, "p"}, {1e-9, "n"},  {1e-6, "μ"},  {1e-3, "m"}};

// Beyond these, a number written in full is a row of zeros that nobody can count.
constexpr double LARGEST_IN_FULL = 1e21;
constexpr double SMALLEST_IN_FULL = 1e-12;

QString inFull(double magnitude)
{
    return QString::number(magnitude, 'f', QLocale::FloatingPointShortest);
}

QString grouped(QString digits)
{
    // Working from the right keeps the positions still to come valid after each insertion, and
    // stopping above 0 avoids a leading comma: "123456" becomes "123,456".
    constexpr int GROUP = 3;
    for (qsizetype i = digits.size() - GROUP; i > 0; i -= GROUP)
        digits.insert(i, ',');
    return digits;
}

std::optional<QString> bigWithPrefix(double magnitude, int precision)
{
    // Searched from the largest down, so 2500000 meets M before k and becomes "2.5M".
    const auto found = std::find_if(std::rbegin(BIG), std::rend(BIG), [&](auto& p) { return magnitude >= p.number; });
    if (found == std::rend(BIG))
        return std::nullopt;
    return toString(roundToDecimals(magnitude / found->number, std::max(precision, 1))) + found->prefix;
}

std::optional<QString> smallWithPrefix(double magnitude)
{
    // The first unit not below the magnitude is taken, so the share is at most 1: 0.0004 becomes
    // 0.4 of m, not 400 of μ.
    const auto found = std::find_if(std::begin(SMALL), std::end(SMALL), [&](auto& p) { return magnitude <= p.number; });
    if (found == std::end(SMALL))
        return std::nullopt;
    const double share = magnitude / found->number;
    // The share's order of magnitude sets the decimals. For 0.4 the logarithm is about -0.4, which
    // gives 0 decimals and rounds to 0, so the extra decimal below yields "0.4m".
    const int decimals = int(std::abs(roundHalfUp(std::log10(share))));
    const double rounded = roundToDecimals(share, decimals);
    // What is not zero must not read as zero.
    return toString(rounded != 0 ? rounded : roundToDecimals(share, decimals + 1)) + found->prefix;
}

} // namespace

std::span<const SiPrefix> prefixesOfBigNumbers()
{
    return BIG;
}

std::span<const SiPrefix> prefixesOfSmallNumbers()
{
    return SMALL;
}

QString formatNumber(double number, std::optional<int> decimals)
{
    if (std::isnan(number))
        return {};
    const double magnitude = std::abs(number);
    if (magnitude >= LARGEST_IN_FULL || (!decimals && magnitude < SMALLEST_IN_FULL))
        return toString(number);

    const QString digits = inFull(magnitude);
    QString fraction = digits.section('.', 1);
    // Works on text, so nothing is rounded: 1234.567 with 2 decimals ends in ".56". A negative
    // count acts as 0.
    if (decimals)
        fraction = fraction.leftJustified(std::max(*decimals, 0), '0', true);
    const QString text = grouped(digits.section('.', 0, 0)) + (fraction.isEmpty() ? "" : '.' + fraction);
    // Cutting can leave only zeros, and then the minus is dropped: -0.004 with 2 decimals gives
    // "0.00".
    const bool readsAsZero = magnitude < 1 && fraction.count('0') == fraction.size();
    return number < 0 && !readsAsZero ? '-' + text : text;
}

QString formatCurrencyAmount(double amount)
{
    return formatNumber(amount, 2);
}

QString formatWithPrefix(double number, int precision, std::optional<int> plainDecimals)
{
    if (number == 0)
        return "0";
    if (!std::isfinite(number))
        return formatNumber(number);
    const double magnitude = std::abs(number);
    const auto text = magnitude > 1 ? bigWithPrefix(magnitude, precision) : smallWithPrefix(magnitude);
    if (!text)
        return formatNumber(number, plainDecimals);
    return number < 0 ? '-' + *text : *text;
}

int decimalsOf(double number)
{
    return std::isfinite(number) ? int(inFull(std::abs(number)).section('.', 1).size()) : 0;
}

double roundToDecimals(double number, int decimals)
{
    // A large number or scale can overflow to infinity here; the number is then returned
    // unrounded.
    const double scale = std::pow(10.0, decimals);
    const double rounded = roundHalfUp(number * scale) / scale;
    return std::isfinite(rounded) ? rounded : number;
}

} // namespace data
