#include "diagram/layers/DiagramLaneBorder.h"

namespace dravlo::diagram {

DiagramLaneBorder::DiagramLaneBorder(double width, double height, double lineWidth, runtime::Rgb color)
    : m_lineWidth(lineWidth), m_color(color)
{
    setMouseEnabled(false);
    setSize(width, height);
}

void DiagramLaneBorder::updateDisplayList(double width, double height)
{
    // The owner clips at its edges, so the whole line must lie inside them.
    const double inset = std::max(m_lineWidth, 1.0) / 2;
    graphics().clear();
    graphics().lineStyle(m_lineWidth, m_color);
    graphics().drawRect(runtime::inflated({0, 0, width, height}, -inset));
}

} // namespace dravlo::diagram
