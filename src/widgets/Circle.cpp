/*
 * Repaints the circle from its fields, clearing the last drawing so that none pile up.
 */
#include "widgets/Circle.h"

namespace yorvex {

void Circle::update()
{
    graphics().clear();
    graphics().lineStyle(m_borderWeight, m_borderColor);
    graphics().beginFill(m_color);
    graphics().drawCircle(0, 0, m_radius);
    graphics().endFill();
}

} // namespace yorvex
