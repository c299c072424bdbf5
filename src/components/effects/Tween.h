#pragma once

#include "components/effects/Easing.h"
#include "runtime/Trackable.h"

namespace components {

/// Runs a number from one value to another, a step each frame. Keep it as a member: it stops when it is destroyed.
/// Its callbacks may stop, restart or destroy it.
class Tween final {
public:
    struct Run {
        double from = 0;
        double to = 1;
        double duration = 0; ///< Milliseconds.
        std::function<void(double value)> onUpdate;
        std::function<void()> onEnd = {};
        EasingFunction easing = easing::sineInOut;
    };

    Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    ~Tween();

    /// Reports the start value at once. A run that was under way is dropped without its end.
    void play(Run run);
    /// Jumps to the end value and reports the end, if it is playing.
    void end();
    void stop();
    bool playing() const;

    /// Plays a run that nobody can stop; it is dropped when `owner` ends.
    static void playOnce(const runtime::Trackable* owner, Run run);

private:
    struct Playback;

    std::shared_ptr<Playback> m_playback;
};

} // namespace components
