#include "charting/layout/DateTicks.h"

#include "data/DateFormat.h"

#include <QDateTime>

#include <algorithm>

namespace charting {
namespace {

enum class Unit { Minute, Day, Month, Year };

struct Step {
    Unit unit;
    int count;

    double milliseconds() const
    {
        constexpr double DAY = 86'400'000;
        constexpr double LENGTHS[] = {60'000, DAY, 30.44 * DAY, 365.25 * DAY};
        return count * LENGTHS[int(unit)];
    }
};

using enum Unit;
constexpr Step STEPS[] = {{Minute, 1},  {Minute, 2},   {Minute, 5},   {Minute, 10},  {Minute, 15},  {Minute, 30},
                          {Minute, 60}, {Minute, 120}, {Minute, 180}, {Minute, 240}, {Minute, 360}, {Minute, 720},
                          {Day, 1},     {Day, 2},      {Day, 3},      {Day, 7},      {Day, 14},     {Month, 1},
                          {Month, 2},   {Month, 3},    {Month, 6},    {Year, 1},     {Year, 2},     {Year, 5}};
constexpr QStringView PATTERNS[] = {u"JJ:NN", u"MMM DD", u"MMM DD, YYYY", u"YYYY"};

Step stepFor(double shortest)
{
    const auto found =
        std::find_if(std::begin(STEPS), std::end(STEPS), [&](Step s) { return s.milliseconds() >= shortest; });
    if (found != std::end(STEPS))
        return *found;
    Step step{Year, 10};
    while (step.milliseconds() < shortest)
        step.count *= 10;
    return step;
}

/// The `index`-th round time, counted from one at or before `start`. Going by the calendar and the wall clock keeps
/// the ticks round where daylight saving begins or ends.
QDateTime roundTime(const QDateTime& start, Step step, int index)
{
    constexpr int MINUTES_A_DAY = 24 * 60;
    const QDate day = start.date();
    const auto roundedDown = [&](qint64 number) { return number - (number % step.count + step.count) % step.count; };
    const int steps = index * step.count;
    switch (step.unit) {
    case Minute: {
        const int minutes = int(roundedDown(start.time().hour() * 60 + start.time().minute())) + steps;
        return {day.addDays(minutes / MINUTES_A_DAY), QTime(minutes % MINUTES_A_DAY / 60, minutes % 60)};
    }
    case Day:
        // Day 0 of the Julian count is a Monday, so weeks start on one.
        return QDate::fromJulianDay(roundedDown(day.toJulianDay()) + steps).startOfDay();
    case Month:
        return QDate(day.year(), 1, 1).addMonths(int(roundedDown(day.month() - 1)) + steps).startOfDay();
    case Year:
        break;
    }
    return QDate(int(roundedDown(day.year())) + steps, 1, 1).startOfDay();
}

} // namespace

std::vector<DateTick> dateTicks(double from, double to, int most)
{
    const Step step = stepFor((to - from) / std::max(most, 1));
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(qint64(from));
    const int candidates = int((to - from) / step.milliseconds()) + 2;

    std::vector<DateTick> ticks;
    for (int index = 0; index <= candidates; ++index) {
        const QDateTime time = roundTime(start, step, index);
        const auto milliseconds = double(time.toMSecsSinceEpoch());
        if (!time.isValid() || milliseconds < from || milliseconds > to)
            continue;
        const bool namesDay = step.unit == Minute && time.time() == QTime(0, 0);
        ticks.push_back({milliseconds, data::formatDate(time, PATTERNS[int(namesDay ? Day : step.unit)])});
    }
    if (ticks.empty())
        ticks.push_back({from, data::formatDate(start, PATTERNS[int(step.unit)])});
    return ticks;
}

} // namespace charting
