#pragma once

#include "runtime/Clock.h"

namespace runtime {

/// A clock that moves only when told to. It is `Clock::current()` for as long as it exists, so make it first.
class ManualClock final : public Clock {
public:
    ManualClock();
    ~ManualClock() override;

    double now() const override { return m_now; }

    /// Moves time on, running every call that falls due on the way, each at its own time.
    void advance(double milliseconds);
    void advanceFrames(int count = 1);

private:
    Clock* m_replaced;
    double m_now = 0;
};

} // namespace runtime
