#pragma once

#include "diagram/actions/ActionsManager.h"
#include "diagram/tools/Tool.h"

#include <vector>

namespace dravlo::diagram {

class DiagramSprite;

/// Shows a sprite's shape-editing knobs while the pointer is over it. It serves the sprites that exist when it is
/// activated.
class TransformTool final : public Tool {
public:
    QString id() const override { return ActionsManager::TRANSFORM_TOOL_ID; }
    void abort() override { deactivate(); }

    void handleSpriteRollOver(const runtime::MouseEvent& event);
    void handleSpriteRollOut(const runtime::MouseEvent& event);

private:
    void started() override;
    void stopped() override;

    std::vector<runtime::Weak<DiagramSprite>> m_sprites;
};

} // namespace dravlo::diagram
