#include "diagram/DiagramSelection.h"

#include "diagram/view/DiagramObject.h"

#include <algorithm>

namespace dravlo::diagram {

DiagramSelection::DiagramSelection(std::vector<DiagramObject*> objects) : m_objects(std::move(objects))
{
    // A document may give two objects one id; their addresses still order them the same way every time.
    std::sort(m_objects->begin(), m_objects->end(), [](DiagramObject* a, DiagramObject* b) {
        const int order = a->did().compare(b->did());
        return order != 0 ? order < 0 : std::less<>()(a, b);
    });
}

} // namespace dravlo::diagram
