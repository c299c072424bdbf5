#pragma once

#include "widgets/Widget.h"
#include "widgets/gauge/Gauge.h"

namespace yorvex {

/// The half dial of a dashboard. It is square all the same, with the dial in its upper half.
class YxDegrafaHalfGauge final : public sollway::Gauge, public Widget {
public:
    QString className() const override { return "YxDegrafaHalfGauge"; }

protected:
    void init() override
    {
        Gauge::init();
        setDefaultStyles(data::Value::map(
            {{"labelYOffsetRatio", 0.25}, {"startAngle", 90}, {"endAngle", 270}, {"labelStyleName", "gaugeLabel"}}));
        setStyleName("halfGaugeSkin");
    }
};

} // namespace yorvex
