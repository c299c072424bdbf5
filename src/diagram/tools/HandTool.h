#pragma once

#include "diagram/actions/ActionsManager.h"
#include "diagram/tools/Tool.h"

#include <QPointF>

#include <optional>

namespace dravlo::diagram {

/// Pans the view with the pointer.
class HandTool final : public Tool {
public:
    QString id() const override { return ActionsManager::HAND_TOOL_ID; }

private:
    void started() override;
    void stopped() override;
    void grab(runtime::MouseEvent& event);
    void pan(const runtime::MouseEvent& event);
    void letGo();

    /// On the stage; set while panning.
    std::optional<QPointF> m_reference;
};

} // namespace dravlo::diagram
