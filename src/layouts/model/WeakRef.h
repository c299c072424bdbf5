#pragma once

#include <memory>

namespace dravlo::diagram::layouts {

/// A pointer to a graph item that turns null when the item goes, and is as cheap to read as a plain one.
template <typename Item>
class WeakRef final {
public:
    WeakRef(Item* item = nullptr) : m_item(item)
    {
        if (item)
            m_life = item->weak_from_this();
    }

    Item* get() const { return m_life.expired() ? nullptr : m_item; }
    std::shared_ptr<Item> lock() const
    {
        const auto life = m_life.lock();
        return life ? std::shared_ptr<Item>(life, m_item) : nullptr;
    }
    /// Also answers while the item is being destroyed.
    bool refersTo(const Item* item) const { return m_item == item; }

private:
    Item* m_item;
    std::weak_ptr<void> m_life;
};

} // namespace dravlo::diagram::layouts
