#pragma once

#include "data/Value.h"

#include <vector>

namespace charting {

/// The rows from `first` to `last`, both included.
struct RowRange {
    int first = 0;
    int last = -1;

    int count() const { return last - first + 1; }
    bool contains(int row) const { return row >= first && row <= last; }
    bool operator==(const RowRange&) const = default;
};

/// A member of a row as a number to plot: NaN, a gap, unless it is a finite number or a text that starts with one.
double plottedNumber(const data::Value& member);

/// The rows of a serial chart in the order they are shown. On a time axis that is the order of their dates, and rows
/// without a date are left out.
class SerialData final {
public:
    SerialData() = default;
    SerialData(const data::Value& rows, QString categoryField, bool parseDates);

    RowRange all() const { return {0, int(m_rows.size()) - 1}; }
    const data::Value& row(int index) const { return m_rows[index]; }
    /// A date is written in full.
    QString category(int index) const;
    std::vector<double> values(const QString& field, RowRange range) const;

    bool isDated() const { return !m_times.empty(); }
    /// Ascending, in milliseconds since 1970; empty unless the data is dated.
    const std::vector<double>& times() const { return m_times; }
    RowRange rowsBetween(double from, double to) const;

private:
    void orderByDate();

    std::vector<data::Value> m_rows;
    std::vector<double> m_times;
    QString m_categoryField;
};

} // namespace charting
