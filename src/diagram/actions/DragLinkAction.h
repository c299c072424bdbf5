#pragma once

#include "components/PointerDrag.h"
#include "diagram/actions/ComplexAction.h"
#include "diagram/tools/Carrier.h"

#include <memory>
#include <optional>

namespace dravlo::diagram {

class DiagramLink;
class DiagramSprite;

/// Drags a new symbol out of a sprite's link bar, already linked to that sprite. Both are announced at the release;
/// aborting removes them without a word.
class DragLinkAction final : public ComplexAction {
public:
    static inline const QString ID = QStringLiteral("draglink");

    DragLinkAction() : ComplexAction(ID) {}

    /// The first argument is the id of the new symbol.
    bool execute(DiagramObject* source = nullptr, runtime::MouseEvent* event = nullptr,
                 const QStringList& args = {}) override;
    void terminate(bool success) override;
    void abort() override;

private:
    bool createElements(const QString& spriteid, QPointF pointer);
    void dragStep(runtime::MouseEvent& event, QPointF createdAt);
    void release(runtime::MouseEvent& event);

    components::PointerDrag m_drag;
    std::optional<Carrier> m_carrier;
    std::shared_ptr<DiagramSprite> m_sprite;
    std::shared_ptr<DiagramLink> m_link;
};

} // namespace dravlo::diagram
