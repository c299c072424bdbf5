/*
 * Holds at most one ticket, on the clock that was current at the start; `stop` gives it back.
 */
#include "runtime/Timer.h"

#include <utility>

namespace runtime {

Timer::~Timer()
{
    stop();
}

void Timer::start(double interval, std::function<void()> callback)
{
    stop();
    m_clock = &Clock::current();
    m_interval = interval >= 1 ? interval : 1;
    scheduleTick(m_interval, std::move(callback));
}

void Timer::startOnce(double delay, std::function<void()> callback)
{
    stop();
    m_clock = &Clock::current();
    m_interval = delay;
    m_ticket = m_clock->schedule(this, delay, [this, callback = std::move(callback)] {
        // Cleared first, so that the callback sees a stopped timer and a ticket it makes by
        // restarting is kept.
        m_ticket.reset();
        callback();
    });
}

void Timer::stop()
{
    if (const auto ticket = std::exchange(m_ticket, std::nullopt); ticket && m_clock)
        m_clock->cancel(*ticket);
}

void Timer::scheduleTick(double delay, std::function<void()> callback)
{
    m_ticket = m_clock->schedule(this, delay, [this, callback = std::move(callback)] {
        // With an interval of 100, a tick 30 late books the next in 70, which keeps the rhythm;
        // one 250 late books a full 100.
        const double lateness = m_clock->now() - m_ticket->due;
        // Booked before the callback, which may stop or destroy the timer; afterwards no member is
        // touched.
        scheduleTick(lateness < m_interval ? m_interval - lateness : m_interval, callback);
        callback();
    });
}

} // namespace runtime
