#pragma once

#include "runtime/Cast.h"

#include <QString>

namespace runtime {
class DisplayObject;
}

namespace dravlo::diagram {
class DiagramObject;
}

namespace yorvex {

/// The first widget inside `holder` whose class name contains `typeName`, or null. `holder` may be null.
runtime::DisplayObject* getElementChild(const dravlo::diagram::DiagramObject* holder, const QString& typeName);

/// The same for callers that know the widget's class: `getElementChild<YxComboBox>(holder, "YxComboBox")`.
template <typename WidgetClass>
WidgetClass* getElementChild(const dravlo::diagram::DiagramObject* holder, const QString& typeName)
{
    return runtime::fastCast<WidgetClass>(getElementChild(holder, typeName));
}

} // namespace yorvex
