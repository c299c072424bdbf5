#include "charting/layout/ValueScale.h"

#include "data/NumberFormat.h"

namespace charting {
namespace {

constexpr double LARGEST_LIMIT = 1e305;
constexpr double SMALLEST_RANGE = 1e-290;
/// A range below this share of its values is too narrow to be told apart on an axis.
constexpr double SMALLEST_RELATIVE_RANGE = 1e-10;
/// Keeps a value that lies on a tick from being rounded past it.
constexpr double TOLERANCE = 1e-9;

/// Without the noise that binary arithmetic leaves: 0.30000000000000004 becomes 0.3, and -0 becomes 0.
double tidy(double value)
{
    constexpr int SIGNIFICANT_DIGITS = 13;
    return QString::number(value, 'g', SIGNIFICANT_DIGITS).toDouble() + 0.0;
}

double powerOfTenBelow(double value)
{
    return std::pow(10.0, std::floor(std::log10(value)));
}

/// The nearest of 1, 2 and 5 times a power of ten.
double roundStep(double rough)
{
    const double power = powerOfTenBelow(rough);
    const double lead = rough / power;
    return power * (lead < std::sqrt(2.0) ? 1 : lead < std::sqrt(10.0) ? 2 : lead < std::sqrt(50.0) ? 5 : 10);
}

/// The smallest round step of which `intervals`, starting on a multiple of it, cover the range.
double stepCovering(Extent range, int intervals)
{
    const double rough = (range.high - range.low) / intervals;
    for (const double lead : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 15.0, 20.0}) {
        const double step = lead * powerOfTenBelow(rough);
        if (std::floor(range.low / step + TOLERANCE) + intervals >= range.high / step - TOLERANCE)
            return step;
    }
    return roundStep(rough);
}

/// What the axis must show, widened where it is a single value.
Extent rangeFor(const ValueScale::Wish& wish, bool fixedLow, bool fixedHigh)
{
    Extent range = wish.values.isEmpty() ? Extent{0, 0} : wish.values;
    if (fixedLow && fixedHigh)
        range = {std::min(wish.minimum, wish.maximum), std::max(wish.minimum, wish.maximum)};
    else if (fixedLow)
        range = {wish.minimum, std::max(range.high, wish.minimum)};
    else if (fixedHigh)
        range = {std::min(range.low, wish.maximum), wish.maximum};
    range = {std::clamp(range.low, -LARGEST_LIMIT, LARGEST_LIMIT),
             std::clamp(range.high, -LARGEST_LIMIT, LARGEST_LIMIT)};

    const double magnitude = std::max(std::abs(range.low), std::abs(range.high));
    if (range.high - range.low > std::max(magnitude * SMALLEST_RELATIVE_RANGE, SMALLEST_RANGE))
        return range;
    if (magnitude <= SMALLEST_RANGE)
        return fixedHigh && !fixedLow ? Extent{-1, 0} : Extent{0, 1};
    const double margin = magnitude / 10;
    return {range.low - (fixedLow && !fixedHigh ? 0 : margin), range.high + (fixedHigh && !fixedLow ? 0 : margin)};
}

} // namespace

ValueScale::ValueScale(const Wish& wish)
{
    const bool fixedLow = std::isfinite(wish.minimum);
    const bool fixedHigh = std::isfinite(wish.maximum);
    const bool exact = wish.exact && !fixedLow && !fixedHigh;
    const int intervals = std::max(wish.intervals, 1);
    const Extent range = rangeFor(wish, fixedLow, fixedHigh);
    const double step = exact ? stepCovering(range, intervals) : roundStep((range.high - range.low) / intervals);

    const double first = fixedLow ? std::ceil(range.low / step - TOLERANCE) : std::floor(range.low / step + TOLERANCE);
    double last = fixedHigh ? std::floor(range.high / step + TOLERANCE) : std::ceil(range.high / step - TOLERANCE);
    if (exact)
        last = std::max(last, first + intervals);

    m_minimum = fixedLow ? range.low : tidy(first * step);
    m_maximum = fixedHigh ? range.high : tidy(last * step);
    for (double index = first; index <= last; ++index)
        m_ticks.push_back(tidy(index * step));
}

QString ValueScale::tickText(double tick, bool usePrefix, double largest)
{
    const double magnitude = std::abs(tick);
    if (usePrefix && magnitude > 0) {
        const bool isSmall = magnitude <= data::prefixesOfSmallNumbers().back().number;
        const auto prefixes = isSmall ? data::prefixesOfSmallNumbers() : data::prefixesOfBigNumbers();
        for (auto prefix = prefixes.rbegin(); prefix != prefixes.rend(); ++prefix) {
            if (magnitude >= prefix->number)
                return data::toString(tidy(tick / prefix->number)) + prefix->prefix;
        }
    }
    // Written in full, longer numbers would leave no room for the plot.
    constexpr double LONGEST_IN_FULL = 1e15;
    return std::max(magnitude, std::abs(largest)) < LONGEST_IN_FULL ? data::formatNumber(tick)
                                                                    : QString::number(tick, 'g', 13);
}

} // namespace charting
