#pragma once

#include "diagram/anim/Tweener.h"
#include "runtime/Timer.h"
#include "runtime/events/EventDispatcher.h"

namespace dravlo::diagram {

/// Plays a list of tweeners together on a repeating timer, and tells of it with `TweenEngineEvent`s.
///
/// A listener, or anything that a tweener sets off, may stop the play or start another.
class TweenEngine final : public runtime::EventDispatcher {
public:
    /// Events go out on `dispatcher`, which must outlive the engine, or on the engine itself when that is null.
    explicit TweenEngine(runtime::EventDispatcher* dispatcher = nullptr, unsigned frequency = 100,
                         unsigned duration = 1000, components::EasingFunction easing = {});

    /// Stops a running play first. Throws INTERNAL for a null tweener or one that has already finished.
    void play(Tweeners tweeners);
    /// Ends the play with every tweener in its end state.
    void stop();
    /// Ends the play with every tweener back in its start state.
    void cancel();
    bool playing() const { return m_timer.running(); }
    /// Milliseconds since the play began.
    unsigned curtime() const { return m_curtime; }

    // The setters do nothing while the engine plays.

    /// Ticks per second, as the whole-millisecond interval gives them.
    unsigned frequency() const;
    void setFrequency(unsigned frequency);
    unsigned duration() const { return m_duration; }
    void setDuration(unsigned duration);
    const components::EasingFunction& easingfunction() const { return m_easing; }
    void setEasingfunction(components::EasingFunction easing);

private:
    void tick();
    void readClock();
    /// Ends the play before its time: `settle` puts each tweener into the state in which it stays.
    void interrupt(void (*settle)(Tweener&), std::string_view endType);
    /// Stops the timer and hands over the tweeners.
    Tweeners endPlay();
    void report(std::string_view type, unsigned time);

    runtime::EventDispatcher* m_dispatcher;
    Tweeners m_tweeners;
    runtime::Timer m_timer;
    components::EasingFunction m_easing;
    unsigned m_interval = 1;
    unsigned m_duration;
    double m_startTime = 0;
    unsigned m_curtime = 0;
    /// Changes whenever a play begins or ends, so that a loop that calls out can tell.
    unsigned m_generation = 0;
};

} // namespace dravlo::diagram
