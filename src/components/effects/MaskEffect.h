#pragma once

#include "components/effects/Tween.h"
#include "runtime/display/DisplayObject.h"

namespace components {

class MaskEffect;

/// One play of a `MaskEffect`: it owns the moving mask, and gives the target its old mask back at the end.
class MaskEffectInstance {
public:
    explicit MaskEffectInstance(runtime::DisplayObject* target) : m_target(target) {}
    virtual ~MaskEffectInstance();

private:
    friend class MaskEffect;

    void play(const MaskEffect& effect, std::function<void()> onEnd);
    void restoreMask();

    runtime::Weak<runtime::DisplayObject> m_target;
    std::shared_ptr<runtime::DisplayObject> m_mask;
    std::shared_ptr<runtime::DisplayObject> m_formerMask;
    bool m_formerMaskWasVisible = false;
    Tween m_tween;
};

/// Shows its target through a mask that slides from one position to another, in the target's coordinates.
/// Keep it as a member or in a pointer: it stops when it is destroyed.
class MaskEffect : public runtime::EventDispatcher {
public:
    static constexpr std::string_view EFFECT_START = "effectStart";
    /// Dispatched after the target has its own mask back. A listener may play the effect again.
    static constexpr std::string_view EFFECT_END = "effectEnd";

    explicit MaskEffect(runtime::DisplayObject* target = nullptr) : target(target) {}

    /// Does nothing without a target and a mask function. A play that is under way is dropped.
    void play();
    /// Jumps to the end, if it is playing.
    void end();
    bool isPlaying() const { return m_instance != nullptr; }

    runtime::Weak<runtime::DisplayObject> target;
    /// Makes a new mask shape for each play.
    std::function<std::shared_ptr<runtime::DisplayObject>()> createMask;
    QPointF from;
    QPointF to;
    double duration = 500;

protected:
    virtual std::unique_ptr<MaskEffectInstance> createInstance() const;

private:
    std::unique_ptr<MaskEffectInstance> m_instance;
};

} // namespace components
