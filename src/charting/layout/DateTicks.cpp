#include "charting/layout/DateTicks.h"

#include "data/DateFormat.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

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

/// The `index`-th round day, month or year, counted from one at or before `start`. Going by the calendar keeps them at
/// midnight where daylight saving begins or ends.
QDateTime roundDate(const QDateTime& start, Step step, int index)
{
    const QDate day = start.date();
    const auto roundedDown = [&](qint64 number) { return number - (number % step.count + step.count) % step.count; };
    const int steps = index * step.count;
    switch (step.unit) {
    case Minute:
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

qint64 offsetAt(qint64 time)
{
    return qint64(QDateTime::fromMSecsSinceEpoch(time).offsetFromUtc()) * 1000;
}

/// The instants from `from` to `to` whose wall-clock time is a whole number of steps after midnight. Every step of
/// minutes divides a day, so that is a multiple of the step in local time. Between two changes of the offset from UTC
/// such instants lie a step apart; a skipped hour then has none, and a repeated hour has its own.
std::vector<qint64> roundInstants(qint64 from, qint64 to, qint64 step, std::size_t most)
{
    const auto roundUp = [&](qint64 time) { return time - (time % step + step) % step + (time % step ? step : 0); };
    std::vector<qint64> instants;
    for (qint64 time = from; time <= to && instants.size() < most;) {
        const qint64 offset = offsetAt(time);
        const qint64 candidate = std::min(roundUp(time + offset) - offset, to + 1);
        if (offsetAt(candidate) == offset) {
            if (candidate <= to)
                instants.push_back(candidate);
            time = candidate + 1;
            continue;
        }
        // The offset changes on the way: go on from the first instant with the new one.
        qint64 before = time;
        qint64 after = candidate;
        while (after - before > 1) {
            const qint64 middle = before + (after - before) / 2;
            (offsetAt(middle) == offset ? before : after) = middle;
        }
        time = after;
    }
    return instants;
}

} // namespace

std::vector<DateTick> dateTicks(double from, double to, int most)
{
    const Step step = stepFor((to - from) / std::max(most, 1));
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(qint64(from));
    // A repeated hour adds a few; far more would mean a broken clock.
    const double steps = (to - from) / step.milliseconds();
    const std::size_t candidates = (steps > 0 && steps < 1e6 ? std::size_t(steps) : 0) + 3;

    std::vector<DateTick> ticks;
    const auto add = [&](const QDateTime& time) {
        const bool namesDay = step.unit == Minute && time.time() == QTime(0, 0);
        ticks.push_back(
            {double(time.toMSecsSinceEpoch()), data::formatDate(time, PATTERNS[int(namesDay ? Day : step.unit)])});
    };
    if (step.unit == Minute && std::isfinite(from) && std::isfinite(to)) {
        for (const qint64 time : roundInstants(qint64(std::ceil(from)), qint64(std::floor(to)),
                                               qint64(step.milliseconds()), 2 * candidates))
            add(QDateTime::fromMSecsSinceEpoch(time));
    } else if (step.unit != Minute) {
        for (std::size_t index = 0; index <= candidates; ++index) {
            const QDateTime time = roundDate(start, step, int(index));
            const auto milliseconds = double(time.toMSecsSinceEpoch());
            if (time.isValid() && milliseconds > to)
                break;
            if (time.isValid() && milliseconds >= from)
                add(time);
        }
    }
    if (ticks.empty())
        ticks.push_back({from, data::formatDate(start, PATTERNS[int(step.unit)])});
    return ticks;
}

} // namespace charting
