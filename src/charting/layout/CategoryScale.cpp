/*
 * Spreads the shown rows over the axis, by time or at equal distances, and finds the way back from
 * a time or a pixel. The constructor reduces both cases to an origin and a factor, which
 * position() applies. positionOfTime() and rowAt() search through the rows, so they rely on times
 * in ascending order.
 */
#include "charting/layout/CategoryScale.h"

#include <algorithm>

namespace charting {
namespace {

double shortestInterval(const std::vector<double>& times, RowRange range)
{
    // Rows that share a time are passed over below, since an interval of zero would leave the
    // cells no width.
    double shortest = times[range.last] - times[range.first];
    for (int row = range.first; row < range.last; ++row) {
        if (const double interval = times[row + 1] - times[row]; interval > 0)
            shortest = std::min(shortest, interval);
    }
    return shortest;
}

} // namespace

CategoryScale::CategoryScale(std::shared_ptr<const SerialData> rows, RowRange shown, double length, bool equalSpacing,
                             bool padded)
    : m_rows(std::move(rows)), m_shown(shown), m_length(length)
{
    if (shown.count() <= 0)
        return;
    const std::vector<double>& times = m_rows->times();
    m_byTime = m_rows->isDated() && !equalSpacing && times[shown.last] > times[shown.first];
    m_firstTime = m_byTime ? times[shown.first] : 0;

    const double span = m_byTime ? times[shown.last] - m_firstTime : shown.count() - 1;
    const double unit = m_byTime ? shortestInterval(times, shown) : 1;
    // Five evenly spaced rows on 100 pixels get a factor of 25, or with padding 100 / 5 = 20 and
    // an origin of 10. A lone row has no span, so it is padded regardless: that centres it and
    // keeps the divisor above zero.
    const double padding = padded || span == 0 ? unit : 0;
    m_factor = length / (span + padding);
    m_origin = m_factor * padding / 2;
    m_cell = m_factor * unit;
}

double CategoryScale::positionOfTime(double time) const
{
    const std::vector<double>& times = m_rows->times();
    // The negated test also catches NaN, which must not reach the search.
    if (!(time >= times[m_shown.first]))
        return 0;
    if (time > times[m_shown.last])
        return m_length;
    const int next = int(std::lower_bound(times.begin() + m_shown.first, times.end(), time) - times.begin());
    if (times[next] == time)
        return position(next);
    const double share = (time - times[next - 1]) / (times[next] - times[next - 1]);
    return position(next - 1) + share * (position(next) - position(next - 1));
}

int CategoryScale::rowAt(double wanted) const
{
    int before = m_shown.first;
    int after = m_shown.last;
    while (after - before > 1) {
        const int middle = (before + after) / 2;
        (position(middle) <= wanted ? before : after) = middle;
    }
    // At equal distances the earlier row wins; a position beyond either end gives the row at that
    // end.
    return wanted - position(before) <= position(after) - wanted ? before : after;
}

} // namespace charting
