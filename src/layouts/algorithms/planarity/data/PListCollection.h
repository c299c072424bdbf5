#pragma once

#include "layouts/utils/Codes.h"

#include <vector>

namespace dravlo::diagram::layouts {

/// Any number of disjoint circular lists over the numbers from 0 up to a size. A list is named by its head, and
/// NO_INDEX is the empty list; the changing operations answer the new head.
class PListCollection final {
public:
    explicit PListCollection(int size) : m_elements(size) {}

    [[nodiscard]] int append(int head, int element)
    {
        if (head == NO_INDEX) {
            m_elements[element] = {element, element};
            return element;
        }
        const int last = m_elements[head].prev;
        m_elements[element] = {last, head};
        m_elements[last].next = element;
        m_elements[head].prev = element;
        return head;
    }

    [[nodiscard]] int prepend(int head, int element) { return m_elements[append(head, element)].prev; }

    [[nodiscard]] int remove(int head, int element)
    {
        const auto [prev, next] = m_elements[element];
        if (next == element)
            return NO_INDEX;
        m_elements[prev].next = next;
        m_elements[next].prev = prev;
        return element == head ? next : head;
    }

    /// NO_INDEX after the last element.
    int getNext(int head, int element) const
    {
        return m_elements[element].next == head ? NO_INDEX : m_elements[element].next;
    }

private:
    struct PListElement {
        int prev = NO_INDEX;
        int next = NO_INDEX;
    };

    std::vector<PListElement> m_elements;
};

} // namespace dravlo::diagram::layouts
