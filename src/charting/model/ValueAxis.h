#pragma once

#include "charting/model/Axis.h"
#include "data/Numbers.h"
#include "runtime/Color.h"

namespace charting {

/// A line across the plot at a value.
struct ValueGuide {
    double value = 0;
    runtime::Rgb color = 0;
    double thickness = 1;
    QString label;
    bool inside = true; ///< Whether the label stands in the plot, and not among the axis's labels.
    QString balloonText;
};

/// A scale of numbers. Without fixed limits it takes round ones that hold its graphs and guides.
class ValueAxis : public Axis {
public:
    enum class Stacking {
        None,    ///< Columns stand side by side.
        Regular, ///< Values lie on top of each other.
        Percent, ///< The same, as shares of their row's total.
        Depth,   ///< Columns stand one behind the other.
    };

    Stacking stacking() const { return m_stacking; }
    void setStacking(Stacking stacking) { change(m_stacking, stacking); }

    /// NaN lets the axis choose.
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    void setMinimum(double minimum) { change(m_minimum, minimum); }
    void setMaximum(double maximum) { change(m_maximum, maximum); }

    /// A label: the number with the axis's unit.
    QString withUnit(const QString& number) const { return m_unitLeads ? m_unit + number : number + m_unit; }
    void setUnit(const QString& unit, bool leads)
    {
        m_unitLeads = leads;
        change(m_unit, unit);
    }

    const std::vector<ValueGuide>& guides() const { return m_guides; }
    void setGuides(std::vector<ValueGuide> guides) { change(m_guides, std::move(guides)); }

private:
    Stacking m_stacking = Stacking::None;
    double m_minimum = data::notANumber;
    double m_maximum = data::notANumber;
    QString m_unit;
    bool m_unitLeads = false;
    std::vector<ValueGuide> m_guides;
};

} // namespace charting
