#pragma once

#include <QString>

namespace runtime {
class DisplayObject;
}
namespace components {
class UIComponent;
}
namespace dravlo::diagram {
class DiagramObject;
}

namespace yorvex {

class YxCartesianChart;
class YxPieChart;

/// An element that takes a properties record, seen as each of the kinds that the rules tell apart. What it is not is
/// null.
struct DressedElement {
    explicit DressedElement(runtime::DisplayObject& node);

    dravlo::diagram::DiagramObject* object;
    components::UIComponent* component;
    YxCartesianChart* serialChart;
    YxPieChart* pie;
    QString widgetClass; ///< Empty for what is no widget.
};

} // namespace yorvex
