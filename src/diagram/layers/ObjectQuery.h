#pragma once

#include <functional>
#include <vector>

namespace dravlo::diagram {

class DiagramObject;

using Objects = std::vector<DiagramObject*>;
/// An empty filter lets every object through.
using ObjectFilter = std::function<bool(DiagramObject*)>;
using ObjectAction = std::function<void(DiagramObject*)>;

/// What a class query asks for. It picks layers and tests no types, so `Sprite` and `Group` both yield everything in
/// the sprites layers. `Other` stands for the UI layers of the lanes.
enum class ObjectClass { Link, Sprite, Group, Annotation, Other };

/// Those of the objects that are a `T`, in their order.
template <class T>
std::vector<T*> objectsOfType(const Objects& objects)
{
    std::vector<T*> found;
    for (auto* object : objects) {
        if (auto* typed = dynamic_cast<T*>(object))
            found.push_back(typed);
    }
    return found;
}

} // namespace dravlo::diagram
