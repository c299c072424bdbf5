#pragma once

#include "runtime/Cast.h"

#include <functional>
#include <vector>

namespace dravlo::diagram {

class DiagramObject;

using Objects = std::vector<DiagramObject*>;
/// An empty filter lets every object through.
using ObjectFilter = std::function<bool(DiagramObject*)>;
using ObjectAction = std::function<void(DiagramObject*)>;

/// What a class query asks for. It picks layers and tests no types, so `Sprite` and `Group` both yield everything in
/// the sprites layers. `Other` stands for the UI layers of the lanes. Panels and lanes are no objects: the panels
/// container's `getPanels` and `getLanes` list them.
enum class ObjectClass { Link, Sprite, Group, Annotation, Other };

template <class T>
void append(std::vector<T>& list, const std::vector<T>& more)
{
    list.insert(list.end(), more.begin(), more.end());
}

/// Those of the objects that are a `T`, in their order.
template <class T>
std::vector<T*> objectsOfType(const Objects& objects)
{
    std::vector<T*> found;
    for (auto* object : objects) {
        if (auto* typed = runtime::fastCast<T>(object))
            found.push_back(typed);
    }
    return found;
}

/// The content of a box that holds nothing but `T`s.
template <class T, class Box>
std::vector<T*> contentsOf(const Box& box)
{
    std::vector<T*> typed;
    typed.reserve(box.contents().size());
    for (auto* content : box.contents())
        typed.push_back(static_cast<T*>(content));
    return typed;
}

} // namespace dravlo::diagram
