#pragma once

#include "components/PointerDrag.h"
#include "diagram/tools/Carrier.h"
#include "diagram/tools/Tool.h"

#include <optional>

namespace dravlo::diagram {

class DiagramObject;
class DragRectangleUI;

/// The default tool. A press selects the object under it (Shift adds, Control toggles, both take what is anchored to
/// it along) and a move then drags the selection; over empty ground a drag pulls open a selection rectangle.
///
/// A gesture that is under way runs on to its release when the tool is switched off.
class SelectTool final : public Tool {
public:
    ~SelectTool() override;

    /// Ends the gesture under way: what is being dragged is dropped where it is.
    void abort() override;
    QString id() const override { return QStringLiteral("__reserved__"); }
    /// The selection rectangle was released.
    void uiCompleted() override;

private:
    void started() override;
    void mouseDownHandler(runtime::MouseEvent& event);
    DiagramObject* candidateFor(const runtime::MouseEvent& event) const;
    void startRubberBand(runtime::MouseEvent& event);
    void changeSelection(DiagramObject& candidate, const runtime::MouseEvent& event);
    void selectAnchoredLike(DiagramObject& candidate);

    void dragStep(runtime::MouseEvent& event, QPointF pressedAt);
    void finishDrag(runtime::MouseEvent* event);

    components::PointerDrag m_drag;
    std::optional<Carrier> m_carrier;
    runtime::Weak<DiagramObject> m_pressed;
    std::shared_ptr<DragRectangleUI> m_rubberBand;
};

} // namespace dravlo::diagram
