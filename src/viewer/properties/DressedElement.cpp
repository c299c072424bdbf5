#include "viewer/properties/DressedElement.h"

#include "diagram/view/DiagramObject.h"
#include "runtime/Cast.h"
#include "widgets/charts/YxCartesianChart.h"
#include "widgets/charts/YxPieChart.h"

namespace yorvex {

DressedElement::DressedElement(runtime::DisplayObject& node)
    : object(runtime::fastCast<dravlo::diagram::DiagramObject>(&node)),
      component(runtime::fastCast<components::UIComponent>(&node)), serialChart(nullptr), pie(nullptr)
{
    // Most elements of a dashboard are symbols and links, which are no components.
    if (!component)
        return;
    serialChart = runtime::fastCast<YxCartesianChart>(component);
    pie = runtime::fastCast<YxPieChart>(component);
    if (const auto* widget = runtime::fastCast<const Widget>(component))
        widgetClass = widget->className();
}

} // namespace yorvex
