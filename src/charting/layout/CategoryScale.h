#pragma once

#include "charting/model/SerialData.h"

#include <memory>

namespace charting {

/// Where the shown rows lie along the category axis, in pixels from its start.
class CategoryScale final {
public:
    CategoryScale() = default;
    /// With `padded`, the first and last row get half a cell beyond them, as columns need; lines run from end to end.
    CategoryScale(std::shared_ptr<const SerialData> rows, RowRange shown, double length, bool equalSpacing,
                  bool padded);

    RowRange shown() const { return m_shown; }
    double length() const { return m_length; }
    /// The room of one row.
    double cell() const { return m_cell; }

    double position(int row) const
    {
        return m_origin + m_factor * (m_byTime ? m_rows->times()[row] - m_firstTime : row - m_shown.first);
    }
    /// For dated rows; a time beyond the shown ones gives that end of the axis.
    double positionOfTime(double time) const;
    /// The nearest shown row; there must be one.
    int rowAt(double wanted) const;

private:
    std::shared_ptr<const SerialData> m_rows;
    RowRange m_shown;
    bool m_byTime = false;
    double m_firstTime = 0;
    double m_length = 0;
    double m_origin = 0;
    double m_factor = 0;
    double m_cell = 0;
};

} // namespace charting
