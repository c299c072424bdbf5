/*
 * Searches the direct children of a symbol for a widget by part of its class name; deeper
 * descendants are not visited, and the first match in child order wins.
 */
#include "viewer/elements/ElementLookup.h"

#include "diagram/view/DiagramObject.h"
#include "runtime/Cast.h"
#include "widgets/Widget.h"

namespace yorvex {

runtime::DisplayObject* getElementChild(const dravlo::diagram::DiagramObject* holder, const QString& typeName)
{
    if (!holder)
        return nullptr;
    for (const auto& child : holder->children()) {
        const auto* widget = runtime::fastCast<const Widget>(child.get());
        if (widget && widget->className().contains(typeName))
            return child.get();
    }
    return nullptr;
}

} // namespace yorvex
