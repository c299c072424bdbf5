#pragma once

#include "components/effects/Easing.h"
#include "runtime/Trackable.h"

#include <memory>
#include <vector>

namespace dravlo::diagram {

class DiagramObject;

/// When and how one tweener runs. What is left at its default is taken from the engine that plays it.
struct TweenTiming {
    unsigned duration = 0; ///< Milliseconds.
    unsigned delay = 0;    ///< Milliseconds after the start of the play.
    components::EasingFunction easing = {};
};

/// Animates one diagram object; a `TweenEngine` plays many together. It does not keep its object alive, and runs idle
/// once that is gone.
class Tweener {
public:
    /// Throws INTERNAL without a target.
    explicit Tweener(DiagramObject* target, TweenTiming timing = {});
    virtual ~Tweener() = default;

    /// Shows the state `elapsed` milliseconds after the tweener's own start.
    void render(unsigned elapsed);
    /// Shows the end state.
    void stop() { render(duration()); }
    /// Shows the start state.
    void revert() { render(0); }
    /// Lets a finished tweener be played again.
    void reset() { m_finished = false; }
    /// Called once when the tweener has finished in a play.
    virtual void postProcessing() {}

    bool finished() const { return m_finished; }
    unsigned delay() const { return m_timing.delay; }
    unsigned duration() const { return m_timing.duration; }
    void setDuration(unsigned duration) { m_timing.duration = duration; }
    const components::EasingFunction& easingfunction() const { return m_timing.easing; }
    void setEasingfunction(components::EasingFunction easing) { m_timing.easing = std::move(easing); }

    /// Linear, and at the end value from the duration on.
    static double defaultEasing(double elapsed, double start, double change, double duration);

protected:
    /// Null once the object has left the drawing.
    std::shared_ptr<DiagramObject> target() const;
    /// Puts the object in the state of that moment.
    virtual void apply(DiagramObject& /*object*/, unsigned /*elapsed*/) {}
    double ease(unsigned elapsed, double from, double to) const;

private:
    runtime::Weak<DiagramObject> m_target;
    TweenTiming m_timing;
    bool m_finished = false;
};

using Tweeners = std::vector<std::shared_ptr<Tweener>>;

} // namespace dravlo::diagram
