/*
 * Drives a number through an eased run, with all the state of one run in a shared Playback. Each
 * step requests the next frame and then reports a value, until the duration has passed and the end
 * is reported. Stopping only marks the playback as over, and a frame still pending then returns
 * without a report.
 */
#include "components/effects/Tween.h"

#include "runtime/Clock.h"

#include <utility>

namespace components {

struct Tween::Playback final : runtime::Trackable {
    explicit Playback(Run run) : run(std::move(run)) {}

    /// Shows the value that is due, and asks for the next frame on behalf of `owner`. The request keeps the playback.
    void step(const runtime::Trackable* owner)
    {
        if (over)
            return;
        const double elapsed = runtime::Clock::current().now() - startTime;
        // The first step cannot finish, so even a run of 0 ms waits for the next frame to end.
        if (std::exchange(started, true) && elapsed >= run.duration) {
            finish();
            return;
        }
        runtime::nextFrame(owner, [self = runtime::share(this), owner] { self->step(owner); });
        run.onUpdate(elapsed > 0 ? run.easing(elapsed, run.from, run.to - run.from, run.duration) : run.from);
    }

    void finish()
    {
        // Marked before the callbacks run, so that a nested call cannot report the end twice.
        if (std::exchange(over, true))
            return;
        run.onUpdate(run.to);
        if (run.onEnd)
            run.onEnd();
    }

    Run run;
    double startTime = runtime::Clock::current().now();
    bool started = false;
    bool over = false;
};

Tween::Tween() = default;

Tween::~Tween()
{
    stop();
}

void Tween::play(Run run)
{
    stop();
    const auto playback = std::make_shared<Playback>(std::move(run));
    // Stored before the first step, so that its callback can already stop this run.
    m_playback = playback;
    playback->step(playback.get());
}

void Tween::end()
{
    // The member is emptied first, as the callbacks may start a new run in it.
    if (const auto playback = std::exchange(m_playback, nullptr))
        playback->finish();
}

void Tween::stop()
{
    if (const auto playback = std::exchange(m_playback, nullptr))
        playback->over = true;
}

bool Tween::playing() const
{
    return m_playback && !m_playback->over;
}

void Tween::playOnce(const runtime::Trackable* owner, Run run)
{
    std::make_shared<Playback>(std::move(run))->step(owner);
}

} // namespace components
