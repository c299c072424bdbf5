#pragma once

#include "charting/model/Axis.h"
#include "runtime/Color.h"

namespace charting {

/// A shaded stretch of a date axis; the times are milliseconds since 1970.
struct DateBand {
    double start = 0;
    double end = 0;
    runtime::Rgb color = 0;
    double alpha = 1;
    QString balloonText;
};

/// The axis along which the rows follow each other, labelled with their categories or with round times.
class CategoryAxis : public Axis {
public:
    /// Whether categories that are dates make a time axis.
    bool parseDates() const { return m_parseDates; }
    void setParseDates(bool parseDates) { change(m_parseDates, parseDates); }

    /// Whether the rows of a time axis stand at equal distances, and not where their times put them.
    bool equalSpacing() const { return m_equalSpacing; }
    void setEqualSpacing(bool equalSpacing) { change(m_equalSpacing, equalSpacing); }

    /// In characters; 0 is no limit.
    int maxLabelLength() const { return m_maxLabelLength; }
    void setMaxLabelLength(int length) { change(m_maxLabelLength, length); }

    const std::vector<DateBand>& bands() const { return m_bands; }
    void setBands(std::vector<DateBand> bands) { change(m_bands, std::move(bands)); }

private:
    bool m_parseDates = false;
    bool m_equalSpacing = false;
    int m_maxLabelLength = 0;
    std::vector<DateBand> m_bands;
};

} // namespace charting
