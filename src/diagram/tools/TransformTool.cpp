/*
 * Listens for the pointer entering and leaving each sprite that is not an annotation, and switches
 * that sprite's transform UI to match. The list filled on starting is what stopping works through.
 */
#include "diagram/tools/TransformTool.h"

#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramView.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

using runtime::MouseEvent;

void TransformTool::started()
{
    for (DiagramSprite* sprite : view()->getSprites()) {
        if (dynamic_cast<DiagramAnnotation*>(sprite))
            continue;
        sprite->addEventListener(MouseEvent::ROLL_OVER, this, &TransformTool::handleSpriteRollOver);
        sprite->addEventListener(MouseEvent::ROLL_OUT, this, &TransformTool::handleSpriteRollOut);
        m_sprites.emplace_back(sprite);
    }
}

void TransformTool::stopped()
{
    // The base class ends the listeners on the view only, so those on the sprites have to be ended
    // here.
    for (const auto& sprite : std::exchange(m_sprites, {})) {
        if (sprite) {
            sprite->removeEventListeners(this);
            // With the listeners gone, no roll-out will hide the knobs of a sprite still under the
            // pointer.
            sprite->activateTransformUI(false);
        }
    }
}

void TransformTool::handleSpriteRollOver(const MouseEvent& event)
{
    if (auto* sprite = event.currentTargetAs<DiagramSprite>())
        sprite->activateTransformUI(true);
}

void TransformTool::handleSpriteRollOut(const MouseEvent& event)
{
    if (auto* sprite = event.currentTargetAs<DiagramSprite>())
        sprite->activateTransformUI(false);
}

} // namespace dravlo::diagram
