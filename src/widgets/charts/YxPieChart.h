#pragma once

#include "widgets/charts/YxPieChartBase.h"

namespace yorvex {

/// The pie chart widget. Its rows are series records; setPieChartValues() gives it those and their colours.
class YxPieChart final : public YxPieChartBase {
public:
    QString className() const override { return QStringLiteral("YxPieChart"); }

protected:
    void init() override
    {
        YxPieChartBase::init();
        setStyle("pullOutRadius", 20);
        setFields({"label", "value", "opacity", "pulled", "legendvisible"});
    }
};

} // namespace yorvex
