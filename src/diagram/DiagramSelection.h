#pragma once

#include <optional>
#include <vector>

namespace dravlo::diagram {

class DiagramObject;

/// A snapshot of the selected objects, taken before and after an operation to tell whether it changed anything.
class DiagramSelection final {
public:
    /// A snapshot without a list, which differs from one of an empty list.
    DiagramSelection() = default;
    explicit DiagramSelection(std::vector<DiagramObject*> objects);

    /// Whether both hold the same objects, in whatever order they were selected.
    bool compareTo(const DiagramSelection& other) const { return m_objects == other.m_objects; }
    int length() const { return m_objects ? static_cast<int>(m_objects->size()) : 0; }
    /// Sorted by id.
    const std::optional<std::vector<DiagramObject*>>& toArray() const { return m_objects; }

private:
    std::optional<std::vector<DiagramObject*>> m_objects;
};

} // namespace dravlo::diagram
