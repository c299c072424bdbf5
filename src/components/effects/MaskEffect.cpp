/*
 * Slides a temporary mask across a target. Each play has an instance of its own that swaps the
 * masks, and whose destructor swaps them back, so the tween's end, an early end() and a replay all
 * clean up by dropping the instance.
 */
#include "components/effects/MaskEffect.h"

#include <utility>

namespace components {

MaskEffectInstance::~MaskEffectInstance()
{
    restoreMask();
}

void MaskEffectInstance::play(const MaskEffect& effect, std::function<void()> onEnd)
{
    // A mask that is out of use would be drawn like any other child.
    m_formerMask = runtime::share(m_target->mask());
    if (m_formerMask) {
        m_formerMaskWasVisible = m_formerMask->visible();
        m_formerMask->setVisible(false);
    }
    m_mask = m_target->addChild(effect.createMask());
    m_target->setMask(m_mask);

    const auto slide = [mask = m_mask, from = effect.from, to = effect.to](double progress) {
        mask->setPosition(from + (to - from) * progress);
    };
    m_tween.play({.duration = effect.duration, .onUpdate = slide, .onEnd = std::move(onEnd)});
}

void MaskEffectInstance::restoreMask()
{
    if (!m_mask)
        return;
    // A mask that someone else has set in the meantime is left in place.
    if (m_target && m_target->mask() == m_mask.get())
        m_target->setMask(m_formerMask);
    if (m_formerMask)
        m_formerMask->setVisible(m_formerMaskWasVisible);
    std::exchange(m_mask, nullptr)->removeFromParent();
}

std::unique_ptr<MaskEffectInstance> MaskEffect::createInstance() const
{
    return std::make_unique<MaskEffectInstance>(target);
}

void MaskEffect::play()
{
    if (!target || !createMask)
        return;
    // The old instance must go first: it restores the target's own mask, which the new one then
    // records as the former mask.
    m_instance.reset();
    m_instance = createInstance();
    m_instance->play(*this, [this] { end(); });
    dispatchEvent(runtime::Event(EFFECT_START));
}

void MaskEffect::end()
{
    if (!m_instance)
        return;
    m_instance.reset();
    dispatchEvent(runtime::Event(EFFECT_END));
}

} // namespace components
