/*
 * Holds the timing of one animation and a weak hold on its object. render turns elapsed time into
 * a finished flag and a call of apply, in which subclasses use ease for their values.
 */
#include "diagram/anim/Tweener.h"

#include "diagram/DiagramError.h"
#include "diagram/view/DiagramObject.h"

namespace dravlo::diagram {

Tweener::Tweener(DiagramObject* target, TweenTiming timing) : m_target(target), m_timing(std::move(timing))
{
    if (!target)
        throw DiagramError(DiagramError::INTERNAL);
}

void Tweener::render(unsigned elapsed)
{
    // Set even when the target is gone, so that the play can still end.
    m_finished = elapsed >= duration();
    if (const auto object = target()) {
        object->clearUI();
        apply(*object, elapsed);
    }
}

double Tweener::defaultEasing(double elapsed, double start, double change, double duration)
{
    // From 10 with a change of 40, 250 of 1000 ms gives 20. The first branch also keeps a duration
    // of 0 from dividing.
    return elapsed >= duration ? start + change : start + change * elapsed / duration;
}

std::shared_ptr<DiagramObject> Tweener::target() const
{
    return m_target && m_target->parent() ? m_target.lock() : nullptr;
}

double Tweener::ease(unsigned elapsed, double from, double to) const
{
    return m_timing.easing ? m_timing.easing(elapsed, from, to - from, duration())
                           : defaultEasing(elapsed, from, to - from, duration());
}

} // namespace dravlo::diagram
