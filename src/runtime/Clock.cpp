/*
 * Keeps scheduled calls in a map ordered by due time and serial, and frame requests in a list that
 * one scheduled call empties. The real-time clock sleeps on a single Qt timer set for the earliest
 * entry; when it fires, the calls due by then run and the timer is set anew. A call holds its
 * owner's lifetime and checks it just before running, so a call whose owner has ended is dropped
 * silently.
 */
#include "runtime/Clock.h"

#include "runtime/Trace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace runtime {
namespace {

/// Real time. One Qt timer sleeps until the earliest call is due.
class SystemClock final : public Clock {
public:
    SystemClock() { m_elapsed.start(); }

    double now() const override { return static_cast<double>(m_elapsed.nsecsElapsed()) / 1e6; }

private:
    void scheduleChanged() override
    {
        constexpr double longestSleep = 3'600'000;
        if (!QCoreApplication::instance())
            return;
        // Rounding up keeps the timer from firing early: 2.3 ms left becomes 3. An overdue call
        // gives 0, and a longer wait is cut to an hour, after which `runDueCalls` finds nothing
        // due and sleeps again.
        if (const auto due = nextDue())
            alarm().start(static_cast<int>(std::clamp(std::ceil(*due - now()), 0.0, longestSleep)));
        else
            alarm().stop();
    }

    QTimer& alarm()
    {
        // The application deletes the timer as its parent, and the QPointer then reads null
        // instead of dangling.
        if (!m_alarm) {
            m_alarm = new QTimer(QCoreApplication::instance());
            m_alarm->setSingleShot(true);
            m_alarm->setTimerType(Qt::PreciseTimer);
            QObject::connect(m_alarm, &QTimer::timeout, [this] { runDueCalls(); });
        }
        return *m_alarm;
    }

    void runDueCalls()
    {
        // What these calls schedule waits for the next turn, so input and painting are never starved.
        const double limit = now();
        for (auto due = nextDue(); due && *due <= limit; due = nextDue())
            runNext();
        // `runNext` takes calls out without touching the timer, so it is set here for what is
        // left.
        scheduleChanged();
    }

    QElapsedTimer m_elapsed;
    QPointer<QTimer> m_alarm;
};

Clock* installedClock = nullptr;

} // namespace

Clock& Clock::current()
{
    if (installedClock)
        return *installedClock;
    // Never destroyed: static objects may still stop their timers at exit.
    static auto* const systemClock = new SystemClock;
    return *systemClock;
}

Clock* Clock::install(Clock* clock)
{
    return std::exchange(installedClock, clock);
}

Clock::Ticket Clock::schedule(const Trackable* owner, double delay, std::function<void()> callback)
{
    // A negative or NaN delay counts as 0. The serial keeps tickets unique when two calls are due
    // at the same moment.
    const Ticket ticket{now() + (delay > 0 ? delay : 0), ++m_lastSerial};
    const auto position = m_calls.emplace(ticket, Call{owner, owner->lifetime(), std::move(callback)}).first;
    // Only a new earliest call can shorten the sleep.
    if (position == m_calls.begin())
        scheduleChanged();
    return ticket;
}

// The alarm is left as it is: at worst it wakes, finds nothing due and sleeps again. A ticket
// whose call has already run is ignored.
void Clock::cancel(Ticket ticket)
{
    // The callback's captures may cancel calls of their own as they go, so they go after the map is whole again.
    const auto cancelled = m_calls.extract(ticket);
}

void Clock::requestFrame(const Trackable* owner, std::function<void()> callback)
{
    if (m_frameCalls.empty()) {
        constexpr double roundingSlack = 1e-3;
        // Frames start at whole multiples of the period: at 20 ms, 20 / 16.67 is 1.2, so the next
        // starts at 2 periods, 33.33 ms. The slack counts a time that rounding left just short of
        // a boundary as on it, or the same frame would come twice.
        const double frameStart = (std::floor(now() / framePeriod + roundingSlack) + 1) * framePeriod;
        schedule(this, frameStart - now(), [this] { runFrame(); });
    }
    m_frameCalls.push_back({owner, owner->lifetime(), std::move(callback)});
}

bool Clock::hasPendingWork() const
{
    // The clock's own call to `runFrame` is left out, as it waits even when the owners of all
    // frame requests have ended.
    const auto isAlive = [this](const Call& call) { return call.owner != this && !call.lifetime.expired(); };
    return std::any_of(m_frameCalls.begin(), m_frameCalls.end(), isAlive)
           || std::any_of(m_calls.begin(), m_calls.end(), [&](const auto& entry) { return isAlive(entry.second); });
}

std::optional<double> Clock::nextDue() const
{
    return m_calls.empty() ? std::nullopt : std::optional(m_calls.begin()->first.due);
}

void Clock::runNext()
{
    // The call leaves the map before it runs, so its callback may schedule and cancel freely. The
    // map must not be empty.
    m_calls.extract(m_calls.begin()).mapped().run();
}

void Clock::runFrame()
{
    // The list is emptied first, so that a request made by one of these calls finds it empty and
    // schedules another frame.
    for (const Call& call : std::exchange(m_frameCalls, {}))
        call.run();
}

void Clock::Call::run() const
{
    if (lifetime.expired())
        return;
    const auto pinned = owner->pin();
    guarded("timer", callback);
}

void delay(const Trackable* owner, double milliseconds, std::function<void()> callback)
{
    Clock::current().schedule(owner, milliseconds, std::move(callback));
}

void nextFrame(const Trackable* owner, std::function<void()> callback)
{
    Clock::current().requestFrame(owner, std::move(callback));
}

} // namespace runtime
