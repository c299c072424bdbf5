#pragma once

#include "layouts/model/GraphItem.h"

#include <algorithm>
#include <vector>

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
            release(*item);
    }

    const std::vector<Item*>& items() const { return m_items; }
    bool contains(const Item* item) const { return item && placeOf(*item); }

    int indexOf(const Item* item) const
    {
        const int* place = item ? placeOf(*item) : nullptr;
        if (!place)
            return NO_INDEX;
        if (m_needsRenumbering)
            renumber();
        return *place;
    }

    void reserve(std::size_t count) { m_items.reserve(count); }

    /// Answers false for null and for an item that is listed already.
    bool add(Item* item)
    {
        if (!item || contains(item))
            return false;
        passPlace(*item, nullptr, this);
        *placeOf(*item) = static_cast<int>(m_items.size());
        m_items.push_back(item);
        if (!item->m_hold)
            item->m_hold = item->shared_from_this();
        return true;
    }

    /// The item must be listed.
    void remove(Item& item)
    {
        m_items.erase(std::find(m_items.begin(), m_items.end(), &item));
        m_needsRenumbering = true;
        release(item);
    }

private:
    /// May destroy the item.
    void release(GraphItem& item)
    {
        passPlace(item, this, nullptr);
        if (item.m_places.isEmpty())
            item.m_hold.reset();
    }

    int* placeOf(const GraphItem& item) const
    {
        for (GraphItem::Places* places = &item.m_places; places; places = places->more.get()) {
            for (std::size_t i = 0; i < places->lists.size(); ++i) {
                if (places->lists[i] == this)
                    return &places->indexes[i];
            }
        }
        return nullptr;
    }

    /// Hands the item's note for one list to another. Null stands for a free note.
    static void passPlace(const GraphItem& item, const ItemList* from, const ItemList* to)
    {
        for (GraphItem::Places* places = &item.m_places;; places = places->more.get()) {
            for (const void*& list : places->lists) {
                if (list == from) {
                    list = to;
                    return;
                }
            }
            if (!places->more)
                places->more = std::make_unique<GraphItem::Places>();
        }
    }

    void renumber() const
    {
        int index = 0;
        for (const Item* item : m_items)
            *placeOf(*item) = index++;
        m_needsRenumbering = false;
    }

    std::vector<Item*> m_items;
    mutable bool m_needsRenumbering = false;
};

} // namespace dravlo::diagram::layouts
