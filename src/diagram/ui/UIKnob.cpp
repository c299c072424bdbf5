/*
 * Keeps the look it is given and draws the circle anew from it, clearing the old one first.
 */
#include "diagram/ui/UIKnob.h"

namespace dravlo::diagram {

void UIKnob::setStyleDefinitions(const Look& look)
{
    m_look = look;
    graphics().clear();
    graphics().lineStyle(look.lineWidth, look.lineColor, look.lineOpacity);
    graphics().beginFill(look.fillColor, look.fillOpacity);
    graphics().drawCircle(0, 0, look.size / 2);
    graphics().endFill();
}

} // namespace dravlo::diagram
