#pragma once

#include "diagram/actions/ComplexAction.h"

namespace dravlo::diagram {

/// The action "transform": shows the knobs that reshape a sprite's symbol, until the user presses somewhere else.
class TransformAction final : public ComplexAction {
public:
    static inline const QString ID = QStringLiteral("transform");

    TransformAction() : ComplexAction(ID) {}

    /// Needs a sprite, and the pointer event that started it.
    bool execute(DiagramObject* source = nullptr, runtime::MouseEvent* event = nullptr,
                 const QStringList& args = {}) override;
    void terminate(bool success) override;

private:
    void onViewPress(const runtime::MouseEvent& event);
};

} // namespace dravlo::diagram
