#pragma once

#include "runtime/Trackable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace runtime {

/// The one source of time: it runs timers, delays and frames, and does nothing while none is waiting.
///
/// `Clock::current()` follows real time on Qt's event loop unless a `ManualClock` exists. All times are milliseconds.
/// Callbacks are guarded: what they throw is reported and goes no further.
class Clock : public Trackable {
public:
    static constexpr double framePeriod = 1000.0 / 60;

    /// Names a scheduled call. Calls run by due time, then in the order they were scheduled.
    struct Ticket {
        double due = 0;
        std::uint64_t serial = 0;
        auto operator<=>(const Ticket&) const = default;
    };

    static Clock& current();

    /// Time since an arbitrary start; it never goes back.
    virtual double now() const = 0;

    /// Calls `callback` once after `delay`, unless `owner` has ended by then.
    Ticket schedule(const Trackable* owner, double delay, std::function<void()> callback);
    void cancel(Ticket ticket);

    /// Calls `callback` once in the next frame, before anything is painted. A request made during a frame is served
    /// by the frame after it.
    void requestFrame(const Trackable* owner, std::function<void()> callback);

    /// Whether any timer, delay or frame of a living owner is waiting.
    bool hasPendingWork() const;

protected:
    /// Makes `clock` the current one (null for real time) and answers the one it replaces.
    static Clock* install(Clock* clock);

    std::optional<double> nextDue() const;
    /// Runs the earliest scheduled call.
    void runNext();
    /// Tells a clock that sleeps between calls to look at `nextDue` again.
    virtual void scheduleChanged() {}

private:
    struct Call {
        const Trackable* owner;
        std::weak_ptr<const void> lifetime;
        std::function<void()> callback;

        void run() const;
    };

    void runFrame();

    std::map<Ticket, Call> m_calls;
    std::vector<Call> m_frameCalls;
    std::uint64_t m_lastSerial = 0;
};

/// Calls `callback` once after `milliseconds`, unless `owner` has ended. Use a `Timer` for a delay to be cancelled.
void delay(const Trackable* owner, double milliseconds, std::function<void()> callback);

/// Calls `callback` once in the next frame, unless `owner` has ended.
void nextFrame(const Trackable* owner, std::function<void()> callback);

} // namespace runtime
