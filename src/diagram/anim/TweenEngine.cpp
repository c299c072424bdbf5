/*
 * Runs a list of tweeners against the clock and reports the progress as events. play fills in
 * missing timings and starts the timer, and each tick renders the tweeners that are due. A play
 * ends in tick when all have finished, or through interrupt for stop and cancel. Listeners may do
 * either from inside an event, so loops compare m_generation and the dispatcher is pinned while
 * events go out.
 */
#include "diagram/anim/TweenEngine.h"

#include "data/Numbers.h"
#include "diagram/DiagramError.h"
#include "diagram/anim/TweenEngineEvent.h"

#include <algorithm>

namespace dravlo::diagram {

namespace {

constexpr unsigned millisecondsPerSecond = 1000;

bool hasFinished(const std::shared_ptr<Tweener>& tweener)
{
    return tweener->finished();
}

} // namespace

TweenEngine::TweenEngine(runtime::EventDispatcher* dispatcher, unsigned frequency, unsigned duration,
                         components::EasingFunction easing)
    : m_dispatcher(dispatcher ? dispatcher : this), m_easing(std::move(easing)), m_duration(duration)
{
    setFrequency(frequency);
}

void TweenEngine::play(Tweeners tweeners)
{
    const auto pinned = m_dispatcher->pin();
    // The old play ends before the new list is checked, so a list that throws still leaves the
    // engine stopped.
    stop();
    for (const auto& tweener : tweeners) {
        if (!tweener || tweener->finished())
            throw DiagramError(DiagramError::INTERNAL);
        if (tweener->duration() == 0)
            tweener->setDuration(m_duration);
        if (!tweener->easingfunction())
            tweener->setEasingfunction(m_easing);
    }
    if (tweeners.empty())
        return;

    ++m_generation;
    m_tweeners = std::move(tweeners);
    m_curtime = 0;
    m_startTime = runtime::Clock::current().now();
    m_timer.start(m_interval, [this] { tick(); });
    // Reported last, so that a listener finds the engine playing and can stop it.
    report(TweenEngineEvent::TWEENENGINE_STARTED, 0);
}

void TweenEngine::tick()
{
    const auto pinned = m_dispatcher->pin();
    const unsigned generation = m_generation;
    readClock();
    report(TweenEngineEvent::TWEENENGINE_PLAYING, m_curtime);

    for (std::size_t i = 0; generation == m_generation && i < m_tweeners.size(); ++i) {
        // A copy of the pointer, because rendering may lead to a stop that empties m_tweeners.
        const auto tweener = m_tweeners[i];
        // With a delay of 200 and a duration of 500, a tweener is skipped at 150, rendered at its
        // own 250 when the clock says 450, and finished from 700 on.
        if (tweener->finished() || m_curtime < tweener->delay())
            continue;
        tweener->render(m_curtime - tweener->delay());
        if (tweener->finished() && generation == m_generation)
            tweener->postProcessing();
    }
    if (generation == m_generation && std::all_of(m_tweeners.begin(), m_tweeners.end(), hasFinished)) {
        endPlay();
        report(TweenEngineEvent::TWEENENGINE_STOPPED, m_curtime);
    }
}

void TweenEngine::stop()
{
    const auto finish = [](Tweener& tweener) {
        // Tweeners that finished earlier in the play had their postProcessing in tick and must not
        // get it twice.
        if (tweener.finished())
            return;
        tweener.stop();
        tweener.postProcessing();
    };
    interrupt(finish, TweenEngineEvent::TWEENENGINE_STOPPED);
}

void TweenEngine::cancel()
{
    // Finished tweeners are reverted too, and postProcessing is not called.
    interrupt([](Tweener& tweener) { tweener.revert(); }, TweenEngineEvent::TWEENENGINE_CANCELLED);
}

void TweenEngine::interrupt(void (*settle)(Tweener&), std::string_view endType)
{
    if (!playing())
        return;
    const auto pinned = m_dispatcher->pin();
    readClock();
    const unsigned time = std::exchange(m_curtime, 0);
    // Before anyone is told, so that a listener who stops the play once more finds it ended.
    const Tweeners tweeners = endPlay();
    report(TweenEngineEvent::TWEENENGINE_PLAYING, time);
    for (const auto& tweener : tweeners)
        settle(*tweener);
    report(endType, endType == TweenEngineEvent::TWEENENGINE_CANCELLED ? 0 : time);
}

unsigned TweenEngine::frequency() const
{
    return millisecondsPerSecond / m_interval;
}

void TweenEngine::setFrequency(unsigned frequency)
{
    // The clamp prevents a division by zero and an interval of zero. Whole milliseconds round the
    // rate: 60 gives an interval of 16, which frequency() reports as 62.
    if (!playing())
        m_interval = millisecondsPerSecond / std::clamp(frequency, 1U, millisecondsPerSecond);
}

void TweenEngine::setDuration(unsigned duration)
{
    if (!playing())
        m_duration = duration;
}

void TweenEngine::setEasingfunction(components::EasingFunction easing)
{
    if (!playing())
        m_easing = std::move(easing);
}

void TweenEngine::readClock()
{
    m_curtime = data::toUInt32(data::roundHalfUp(runtime::Clock::current().now() - m_startTime));
}

Tweeners TweenEngine::endPlay()
{
    // Tells a tick that is still in its loop that its play is over.
    ++m_generation;
    m_timer.stop();
    return std::exchange(m_tweeners, {});
}

void TweenEngine::report(std::string_view type, unsigned time)
{
    m_dispatcher->dispatchEvent(TweenEngineEvent(type, time));
}

} // namespace dravlo::diagram
