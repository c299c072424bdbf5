/*
 * Holds the rows of a chart and finds them by index or by span of time. When dates are asked for,
 * the constructor sorts the rows and fills m_times along with them, so that entry i of one belongs
 * to row i of the other. If no row has a usable date, m_times stays empty and the rows keep the
 * order they came in.
 */
#include "charting/model/SerialData.h"

#include "data/DateFormat.h"
#include "data/Numbers.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace charting {
namespace {

/// Values are cut to this, so that sums and differences of them stay finite.
constexpr double LARGEST_VALUE = 1e300;
/// A hundred million days either side of 1970.
constexpr double LARGEST_TIME = 8.64e15;

} // namespace

double plottedNumber(const data::Value& member)
{
    const double number = member.isNumber() || member.isText() ? member.parseFloat() : data::notANumber;
    // Infinity becomes a gap, while a finite 1e305 is cut to 1e300.
    return std::isfinite(number) ? std::clamp(number, -LARGEST_VALUE, LARGEST_VALUE) : data::notANumber;
}

SerialData::SerialData(const data::Value& rows, QString categoryField, bool parseDates)
    : m_rows(rows.values()), m_categoryField(std::move(categoryField))
{
    if (parseDates)
        orderByDate();
}

void SerialData::orderByDate()
{
    std::vector<std::pair<double, int>> dated;
    dated.reserve(m_rows.size());
    for (const data::Value& row : m_rows) {
        const data::Value category = row[m_categoryField];
        // A NaN time fails this comparison, so such a row is left out as well.
        if (category.isDate() && std::abs(category.toNumber()) <= LARGEST_TIME)
            dated.emplace_back(category.toNumber(), int(&row - m_rows.data()));
    }
    if (dated.empty())
        return;
    // Pairs compare by time and then by index, so rows of the same date keep their order.
    if (!std::is_sorted(dated.begin(), dated.end()))
        std::sort(dated.begin(), dated.end());

    std::vector<data::Value> ordered;
    ordered.reserve(dated.size());
    m_times.reserve(dated.size());
    for (const auto& [time, index] : dated) {
        m_times.push_back(time);
        ordered.push_back(std::move(m_rows[index]));
    }
    m_rows = std::move(ordered);
}

QString SerialData::category(int index) const
{
    const data::Value category = m_rows[index][m_categoryField];
    return category.isDate() ? data::formatDate(category.toDateTime(), u"MMM DD, YY - JJ:NN:SS") : category.toString();
}

std::vector<double> SerialData::values(const QString& field, RowRange range) const
{
    std::vector<double> numbers;
    numbers.reserve(range.count());
    for (int index = range.first; index <= range.last; ++index)
        numbers.push_back(plottedNumber(m_rows[index][field]));
    return numbers;
}

// Relies on m_times being ascending. With times 10, 20 and 30, the span 15 to 30 gives rows 1 to
// 2, and 12 to 18 gives {1, 0}, a range of no rows.
RowRange SerialData::rowsBetween(double from, double to) const
{
    return {int(std::lower_bound(m_times.begin(), m_times.end(), from) - m_times.begin()),
            int(std::upper_bound(m_times.begin(), m_times.end(), to) - m_times.begin()) - 1};
}

} // namespace charting
