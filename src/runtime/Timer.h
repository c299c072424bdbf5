#pragma once

#include "runtime/Clock.h"

namespace runtime {

/// A repeating or one-shot timer on the current clock. Keep it as a member: it stops when it is destroyed.
/// Its callback may stop, restart or destroy it.
class Timer final : private Trackable {
public:
    Timer() = default;
    ~Timer() override;

    /// Calls `callback` every `interval` milliseconds (at least 1), in place of whatever ran before.
    /// Ticks that a busy or suspended program missed are not made up for.
    void start(double interval, std::function<void()> callback);
    /// Calls `callback` once after `delay` milliseconds, in place of whatever ran before.
    void startOnce(double delay, std::function<void()> callback);
    void stop();

    bool running() const { return m_ticket.has_value() && m_clock; }
    /// The interval or delay of the last start.
    double interval() const { return m_interval; }

private:
    void scheduleTick(double delay, std::function<void()> callback);

    Weak<Clock> m_clock;
    std::optional<Clock::Ticket> m_ticket;
    double m_interval = 0;
};

} // namespace runtime
