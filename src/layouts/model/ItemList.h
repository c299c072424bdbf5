#pragma once

#include "layouts/model/GraphItem.h"

#include <algorithm>

namespace dravlo::diagram::layouts {

/// A graph's nodes or edges: keeps them alive, in order of addition, and finds an item's position in constant time.
/// Each item notes its own position, which spares a hash table for every list.
template <typename Item>
class ItemList final {
public:
    ItemList() = default;
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;
    ~ItemList()
    {
        for (Item* item : m_items)
            forgetPlace(*item);
    }

    const std::vector<Item*>& items() const { return m_items; }
    bool contains(const Item* item) const { return item && placeOf(*item); }

    int indexOf(const Item* item) const
    {
        const GraphItem::Place* place = item ? placeOf(*item) : nullptr;
        if (!place)
            return NO_INDEX;
        if (m_needsRenumbering)
            renumber();
        return place->index;
    }

    /// Answers false for null and for an item that is listed already.
    bool add(Item* item)
    {
        if (!item || contains(item))
            return false;
        item->m_places.push_back({this, static_cast<int>(m_items.size())});
        m_items.push_back(item);
        m_owners.push_back(item->shared_from_this());
        return true;
    }

    /// The item must be listed.
    void remove(Item& item)
    {
        const auto index = std::find(m_items.begin(), m_items.end(), &item) - m_items.begin();
        forgetPlace(item);
        m_items.erase(m_items.begin() + index);
        m_owners.erase(m_owners.begin() + index);
        m_needsRenumbering = true;
    }

private:
    GraphItem::Place* placeOf(const GraphItem& item) const
    {
        // The places are this list's own notes, not part of the item's value.
        for (GraphItem::Place& place : const_cast<GraphItem&>(item).m_places) {
            if (place.list == this)
                return &place;
        }
        return nullptr;
    }

    void forgetPlace(GraphItem& item)
    {
        *placeOf(item) = item.m_places.back();
        item.m_places.pop_back();
    }

    void renumber() const
    {
        int index = 0;
        for (const Item* item : m_items)
            placeOf(*item)->index = index++;
        m_needsRenumbering = false;
    }

    std::vector<Item*> m_items;
    std::vector<std::shared_ptr<GraphItem>> m_owners;
    mutable bool m_needsRenumbering = false;
};

} // namespace dravlo::diagram::layouts
