#pragma once

#include "data/Value.h"

#include <QString>

namespace yorvex {

/// Gives an axis of the chart component what stored properties place and hide it by: `placement`, and the style
/// "showLabels", which switches its labels and its line together.
template <class Axis>
class PlacedAxis : public Axis {
public:
    /// "left" or "right" for a value axis, "bottom" or "top" for a category axis. On a bar chart, which is rotated,
    /// left and bottom change places, and so do right and top.
    const QString& placement() const { return m_placement; }
    void setPlacement(const QString& placement)
    {
        m_placement = placement;
        this->setOnFarSide(placement == "right" || placement == "top");
    }

    data::Value getStyle(const QString& name) const override
    {
        return name == "showLabels" ? data::Value(this->labelsEnabled()) : Axis::getStyle(name);
    }

    void setStyle(const QString& name, const data::Value& value) override
    {
        if (name != "showLabels") {
            Axis::setStyle(name, value);
            return;
        }
        this->setLabelsEnabled(value.toBool());
        Axis::setStyle("axisAlpha", value.toBool() ? 1 : 0);
    }

private:
    QString m_placement;
};

} // namespace yorvex
