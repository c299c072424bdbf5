/*
 * Shows the rectangle between a press and the pointer, and reports to the controller when the drag
 * ends. run() puts the shape's origin at the press; each move stores the pointer in local
 * coordinates as the other corner and redraws.
 */
#include "diagram/ui/DragRectangleUI.h"

#include "diagram/DiagramError.h"
#include "diagram/library/SelectorLook.h"
#include "diagram/tools/IUIController.h"
#include "diagram/ui/Utils.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

DragRectangleUI::DragRectangleUI(IUIController* controller) : m_controller(controller)
{
    if (!controller)
        throw DiagramError(DiagramError::INTERNAL);
}

void DragRectangleUI::run(const runtime::MouseEvent& event)
{
    setPosition(Utils::convert(nullptr, parent(), event.stagePosition));
    m_corner = {};
    m_drag.start(
        *this,
        [this](QPointF pointer) {
            m_corner = globalToLocal(pointer);
            draw();
        },
        [this](QPointF) {
            const auto pinned = pin();
            // Wipes the drawing but leaves m_corner, so the controller can still read rectangle()
            // in uiCompleted().
            clear();
            m_controller->uiCompleted();
        });
}

void DragRectangleUI::cancel()
{
    m_drag.stop();
    clear();
}

QRectF DragRectangleUI::rectangle() const
{
    // A drag up and to the left makes the corner negative: (-30, -20) gives a box of 30 by 20 that
    // starts there.
    return Utils::localToGlobalRectangle(this, Utils::boundingBox({{}, m_corner}));
}

void DragRectangleUI::draw()
{
    const SelectorLook& look = SelectorLook::of(".select-ui-rect");
    clear();
    graphics().lineStyle({.thickness = look.lineWidth(),
                          .brush = runtime::toColor(look.lineColor(), look.lineOpacity()),
                          .scales = false});
    graphics().beginFill(look.fillColor(), look.fillOpacity());
    graphics().drawRect(Utils::boundingBox({{}, m_corner}));
    graphics().endFill();
}

} // namespace dravlo::diagram
