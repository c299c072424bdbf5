#pragma once

#include <QString>

#include <optional>
#include <span>

/// Numbers as people read them. NaN gives the empty text in all of these.
namespace data {

/// The symbol that goes with formatCurrencyAmount().
inline constexpr char CURRENCY_SYMBOL[] = "$";

struct SiPrefix {
    double number;
    const char* prefix; ///< UTF-8.
};

/// k to Y and y to m, each in ascending order.
std::span<const SiPrefix> prefixesOfBigNumbers();
std::span<const SiPrefix> prefixesOfSmallNumbers();

/// Thousands grouped with "," and "." before the decimals: "1,234.5". With `decimals`, exactly so many are written:
/// further ones are cut, missing ones are zeros.
QString formatNumber(double number, std::optional<int> decimals = std::nullopt);

/// An amount of money without its symbol: "1,234.50".
QString formatCurrencyAmount(double amount);

/// The number shortened with an SI prefix: "1.5k", "0.4m". Big numbers keep up to `precision` decimals, at least one.
/// Magnitudes above 0.001 and below 1000 take no prefix and are written by formatNumber() with `plainDecimals`.
QString formatWithPrefix(double number, int precision = 1, std::optional<int> plainDecimals = std::nullopt);

/// How many decimals the shortest form of the number has.
int decimalsOf(double number);

/// The nearest number with so many decimals; halves go up.
double roundToDecimals(double number, int decimals);

} // namespace data
