/*
 * Time stands still until `advance`, which jumps from one due call to the next and then to the
 * end.
 */
#include "runtime/ManualClock.h"

#include <algorithm>

namespace runtime {

ManualClock::ManualClock() : m_replaced(install(this)) {}

ManualClock::~ManualClock()
{
    install(m_replaced);
}

void ManualClock::advance(double milliseconds)
{
    // Admits a call that rounding put just past the end, such as a frame due exactly there.
    constexpr double roundingSlack = 1e-4;
    const double end = m_now + milliseconds;
    for (auto due = nextDue(); due && *due <= end + roundingSlack; due = nextDue()) {
        m_now = std::max(m_now, *due);
        runNext();
    }
    m_now = std::max(m_now, end);
}

void ManualClock::advanceFrames(int count)
{
    advance(count * framePeriod);
}

} // namespace runtime
