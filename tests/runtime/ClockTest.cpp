/*
 * Checks when delayed calls, frames and timers run. A ManualClock moves time by hand, so the
 * expected times are exact; the last test has none and waits on the event loop.
 */
#include "runtime/ManualClock.h"
#include "runtime/Timer.h"
#include "support/Fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

using namespace runtime;
using testing::ElementsAre;

namespace {

TEST(Clock, RunsEachCallAtItsOwnTimeAndNoneOfAnEndedOwner)
{
    ManualClock clock;
    Trackable owner;
    std::vector<double> times;
    const auto note = [&] { times.push_back(clock.now()); };
    Timer timer;
    timer.start(100, note);
    delay(&owner, 250, [&] {
        note();
        timer.stop();
    });
    {
        const Trackable shortLived;
        delay(&shortLived, 10, note);
        nextFrame(&shortLived, note);
    }
    // The delayed call at 250 stops the timer before its tick at 300, and the calls of the owner
    // that is gone are dropped.
    clock.advance(1000);
    EXPECT_THAT(times, ElementsAre(100, 200, 250));
    EXPECT_FALSE(clock.hasPendingWork());
}

TEST(Clock, GivesSixtyFramesASecondWhileTheyAreAskedFor)
{
    ManualClock clock;
    Trackable owner;
    int frames = 0;
    std::function<void()> again = [&] {
        ++frames;
        nextFrame(&owner, again);
    };
    nextFrame(&owner, again);
    clock.advance(1000);
    EXPECT_EQ(frames, 60);
    clock.advanceFrames(1);
    EXPECT_EQ(frames, 61);
}

TEST(Clock, ATimerMayDestroyItselfAndAFailureStopsNothingElse)
{
    ManualClock clock;
    int ticks = 0;
    auto timer = std::make_unique<Timer>();
    timer->start(10, [&] {
        // The function destroys the timer that is calling it and still uses its captures
        // afterwards, so it must outlive the timer.
        timer.reset();
        ++ticks;
    });
    Trackable owner;
    delay(&owner, 5, [] { throw std::runtime_error("broken"); });
    EXPECT_NONFATAL_FAILURE(clock.advance(100), "broken");
    EXPECT_EQ(ticks, 1);
}

TEST(Clock, RealTimeRunsOnTheEventLoop)
{
    Timer timer;
    int ticks = 0;
    timer.start(1, [&] { ++ticks; });
    EXPECT_TRUE(support::waitUntil([&] { return ticks >= 3; }));
}

} // namespace
