/*
 * Turns the general gauge into a full dial by adding its own default styles once the base is set
 * up.
 */
#pragma once

#include "widgets/Widget.h"
#include "widgets/gauge/Gauge.h"

namespace yorvex {

/// The full dial of a dashboard.
class YxDegrafaGauge final : public sollway::Gauge, public Widget {
public:
    QString className() const override { return "YxDegrafaGauge"; }

protected:
    void init() override
    {
        Gauge::init();
        setDefaultStyles(data::Value::map({{"startAngle", 45}, {"endAngle", 315}, {"labelStyleName", "gaugeLabel"}}));
        // Not one of the half or simple skins, so the full dial is drawn.
        setStyleName("gaugeSkin");
    }

    bool isFullDialWidget() const override { return true; }
};

} // namespace yorvex
