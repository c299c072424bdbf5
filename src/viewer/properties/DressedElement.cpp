#include "viewer/properties/DressedElement.h"

#include "diagram/view/DiagramObject.h"
#include "widgets/charts/YxCartesianChart.h"
#include "widgets/charts/YxPieChart.h"

namespace yorvex {

DressedElement::DressedElement(runtime::DisplayObject& node)
    : object(dynamic_cast<dravlo::diagram::DiagramObject*>(&node)),
      component(dynamic_cast<components::UIComponent*>(&node)), serialChart(dynamic_cast<YxCartesianChart*>(component)),
      pie(dynamic_cast<YxPieChart*>(component))
{
    if (const auto* widget = dynamic_cast<const Widget*>(component))
        widgetClass = widget->className();
}

} // namespace yorvex
