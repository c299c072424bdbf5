#include "widgets/gauge/YxGaugeValue.h"

#include "data/Numbers.h"

#include <cmath>

namespace yorvex {

namespace {

/// One end of the metric's range: the one that the dashboard's author fixed, or the one that was observed.
double rangeEnd(const data::Value& metric, const QString& fixedKey, const QString& observedKey, const QString& modeKey)
{
    const bool manualScale = metric.has("autoscale") && metric["autoscale"].looselyEquals(false);
    // A status reply's missing numbers arrive as NaN, which must not hide the other member.
    const bool takeFixed = manualScale ? metric[modeKey] == "auto" : std::isnan(metric[observedKey].toNumber());
    return metric[takeFixed ? fixedKey : observedKey].toNumber();
}

} // namespace

YxGaugeValue::YxGaugeValue(const data::Value& metric)
{
    calc(metric["value"].toNumber(), rangeEnd(metric, "min", "value_min", "dminvalue"),
         rangeEnd(metric, "max", "value_max", "dmaxvalue"), metric["warning"].toNumber(),
         metric["critical"].toNumber());
}

void YxGaugeValue::calc(double rawValue, double lower, double upper, double rawWarning, double rawCritical)
{
    // fmin and fmax pass over NaN.
    const bool upperIsUnknown = upper == 0 || std::isnan(upper);
    for (const double number : {rawValue, rawWarning, rawCritical}) {
        lower = std::fmin(lower, number);
        if (upperIsUnknown)
            upper = std::fmax(upper, number);
    }
    if (upper == lower) {
        // A range without extent is widened to reach zero.
        lower = std::fmin(lower, 0);
        upper = lower == 0 && upper == 0 ? 1 : std::fmax(upper, 0);
    }

    const double extent = std::abs(upper - lower);
    const double origin = std::fmin(upper, lower);
    const auto toPercent = [&](double number) { return (number - origin) / extent * 100; };
    min = 0;
    max = 100;
    value = toPercent(rawValue);
    warning = toPercent(rawWarning == 0 ? 1 : rawWarning);
    critical = toPercent(rawCritical == 0 ? 1 : rawCritical);
    if (critical == max)
        critical = max - 1;
    display_value = std::isnan(rawValue) ? QString() : data::toString(rawValue);
}

} // namespace yorvex
