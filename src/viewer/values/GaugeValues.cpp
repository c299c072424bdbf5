/*
 * Puts a metric on a dial from 0 to 100 with a pointer and three colored bands. The kind of metric
 * decides the path: a baseline record is scaled here from its value and two limits, while any
 * other record is scaled by YxGaugeValue and only its band order is chosen here. Both paths end in
 * one function that writes scale, pointer, borders, and colors to the gauge.
 */
#include "viewer/values/GaugeValues.h"

#include "session/YxFlexLib.h"
#include "widgets/gauge/Gauge.h"
#include "widgets/gauge/YxGaugeValue.h"

#include <cmath>

namespace yorvex {

using data::Value;

namespace {

constexpr runtime::Rgb red = 0xFF0000;
constexpr runtime::Rgb yellow = 0xFFFF00;
constexpr runtime::Rgb green = 0x00BB11;
constexpr double bandAlpha = 0.9;
constexpr double fullScale = 100;
/// The room that a baseline gauge keeps beyond each of its limits.
constexpr double baselineMargin = 12;

/// The pointer, and the two borders between the three bands.
struct Reading {
    double pointer;
    double lowEnd;
    double highEnd;
};

// Each alert value is the upper end of a band, so `colors` must hold three entries, from the
// lowest band to the highest.
void show(sollway::Gauge& gauge, const Reading& reading, std::vector<Value> colors)
{
    gauge.setMaximum(fullScale);
    gauge.setMinimum(0);
    gauge.setValue(reading.pointer);
    gauge.setStyle("alertValues", Value::list({reading.lowEnd, reading.highEnd, fullScale}));
    gauge.setStyle("alertColors", Value::list(std::move(colors)));
    gauge.setStyle("alertAlphas", Value::list({bandAlpha, bandAlpha, bandAlpha}));
    gauge.setStyle("measureMarksAlpha", 1);
    gauge.invalidateDisplayList();
}

// Maps the span that covers both limits and the value onto the dial. With limits 0 and 100, a
// value of 110 gives a factor of 0.909; it lies 9.09 above the limit, which fits the margin, so
// the pointer stands at 97.09 and the border stays at 88. A value of 150 lies 33.3 above, so the
// border moves down to 66.7 and the pointer stands at 100.
Reading baselineReading(double value, double lower, double upper)
{
    Reading reading{data::notANumber, baselineMargin, fullScale - baselineMargin};
    const double top = std::fmax(upper, value);
    const double bottom = std::fmin(lower, value);
    if (std::isnan(value))
        return reading;
    // Value and limits coincide, and the factor below would divide by zero; the pointer goes to
    // the middle.
    if (top == bottom) {
        reading.pointer = fullScale / 2;
        return reading;
    }

    // A value beyond a limit lies in the margin; when it needs more room than that, the limit gives way.
    const double factor = fullScale / (top - bottom);
    double offset = factor * bottom;
    if (upper != top) {
        if (const double over = factor * (top - upper); over > baselineMargin)
            reading.highEnd = factor * upper - offset;
        else
            offset += baselineMargin - over;
    }
    if (lower != bottom) {
        if (const double under = factor * (lower - bottom); under > baselineMargin)
            reading.lowEnd = factor * lower - offset;
        else
            offset -= baselineMargin - under;
    }
    reading.pointer = factor * value - offset;
    // Between the limits the value is squeezed into the 76 units from 12 to 88: for limits 0 and
    // 100, a value of 25 is shown at 31.
    if (upper == top && lower == bottom)
        reading.pointer = reading.pointer * (fullScale - 2 * baselineMargin) / fullScale + baselineMargin;
    return reading;
}

void showBaseline(sollway::Gauge& gauge, const Value& metric)
{
    // An outer band is red only when the alarm names its side or both sides; the middle band stays
    // green.
    const auto outerColor = [alarm = metric["baseline_alarm"].toString()](const char* side) {
        return alarm == side || alarm == YxFlexLib::BASELINE_METHOD_BOTH() ? red : green;
    };
    const double value = metric["value"].toNumber();
    gauge.setDisplayvalue(std::isnan(value) ? QString() : data::toString(value));
    show(gauge,
         baselineReading(value, metric["baseline_lower_limit"].toNumber(), metric["baseline_upper_limit"].toNumber()),
         {outerColor(YxFlexLib::BASELINE_METHOD_BOTTOM), green, outerColor(YxFlexLib::BASELINE_METHOD_TOP)});
}

void showThresholds(sollway::Gauge& gauge, const YxGaugeValue& scaled)
{
    // A warning above the critical threshold means that low values are bad: with 20 and 10, red
    // ends at 10 and yellow at 20. Equal thresholds count as higher is worse.
    const bool lowerIsWorse = scaled.warning > scaled.critical;
    if (lowerIsWorse)
        show(gauge, {scaled.value, scaled.critical, scaled.warning}, {red, yellow, green});
    else
        show(gauge, {scaled.value, scaled.warning, scaled.critical}, {green, yellow, red});
}

} // namespace

void setGaugeValues(sollway::Gauge& gauge, const Value& metric)
{
    if (!metric.isMap()) {
        showThresholds(gauge, {});
    } else if (metric.has("baseline_alarm")) {
        showBaseline(gauge, metric);
    } else {
        const YxGaugeValue scaled(metric);
        gauge.setDisplayvalue(scaled.display_value);
        showThresholds(gauge, scaled);
    }
}

} // namespace yorvex
