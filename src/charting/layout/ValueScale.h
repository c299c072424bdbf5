#pragma once

#include "data/Numbers.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace charting {

/// The lowest and highest of some numbers; NaN is passed over.
struct Extent {
    double low = data::infinity;
    double high = -data::infinity;

    bool isEmpty() const { return low > high; }
    void include(double value)
    {
        low = value < low ? value : low;
        high = value > high ? value : high;
    }
};

/// The limits and round ticks of a value axis. It is sound for any input: the minimum is always below the maximum.
class ValueScale final {
public:
    struct Wish {
        Extent values;
        double minimum = data::notANumber; ///< A fixed limit, if it is finite.
        double maximum = data::notANumber;
        int intervals = 5;
        /// Exactly that many intervals, so that the ticks meet another axis's. It yields to fixed limits.
        bool exact = false;
    };

    ValueScale() = default;
    explicit ValueScale(const Wish& wish);

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    const std::vector<double>& ticks() const { return m_ticks; }
    bool endsOnTicks() const
    {
        return m_ticks.size() > 1 && m_ticks.front() == m_minimum && m_ticks.back() == m_maximum;
    }

    /// 0 at the minimum and 1 at the maximum; far beyond them it stops growing.
    double fraction(double value) const
    {
        constexpr double FAR = 50;
        return std::clamp((value - m_minimum) / (m_maximum - m_minimum), -FAR, FAR);
    }

    /// The number at a tick, never rounded so far that two ticks read the same. `largest` is the largest magnitude
    /// among the ticks of the axis, so that they are all written in one notation.
    static QString tickText(double tick, bool usePrefix, double largest = 0);

private:
    double m_minimum = 0;
    double m_maximum = 1;
    std::vector<double> m_ticks;
};

} // namespace charting
