#pragma once

#include "diagram/actions/ActionsManager.h"
#include "diagram/tools/Tool.h"

namespace dravlo::diagram {

/// The tool of the manual link mode. It only shows which kind of link will be drawn; the sprites start the drawing.
class LinkTool final : public Tool {
public:
    QString id() const override { return ActionsManager::LINK_TOOL_ID; }
    void setCursorByLinkType();
    bool restoreCursor() override;

private:
    void started() override;
    void stopped() override;
};

} // namespace dravlo::diagram
