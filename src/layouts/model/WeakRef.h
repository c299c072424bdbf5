#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace dravlo::diagram::layouts {

class Graph;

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

/// What a graph leaves to the references to it: whether it still lives. It stays as long as the graph or any of them.
class Lifeline final {
public:
    explicit Lifeline(Graph* graph) : m_graph(graph) {}

    Graph* graph() const { return m_isAlive.load(std::memory_order_acquire) ? m_graph : nullptr; }
    Graph* identity() const { return m_graph; }
    void end() { m_isAlive.store(false, std::memory_order_release); }

    static void hold(Lifeline* line)
    {
        if (line)
            line->m_holds.fetch_add(1, std::memory_order_relaxed);
    }
    static void release(Lifeline* line)
    {
        if (line && line->m_holds.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete line;
    }

private:
    Graph* const m_graph;
    std::atomic<int> m_holds{1};
    std::atomic<bool> m_isAlive{true};
};

/// Every item refers to its graph and its connected set, so this reference takes a single pointer: to the graph's
/// lifeline, which the graph ends as its destruction starts.
template <>
class WeakRef<Graph> final {
public:
    WeakRef(Graph* graph = nullptr);
    WeakRef(const WeakRef& other) : m_line(other.m_line) { Lifeline::hold(m_line); }
    WeakRef(WeakRef&& other) noexcept : m_line(std::exchange(other.m_line, nullptr)) {}
    WeakRef& operator=(WeakRef other) noexcept
    {
        std::swap(m_line, other.m_line);
        return *this;
    }
    ~WeakRef() { Lifeline::release(m_line); }

    Graph* get() const { return m_line ? m_line->graph() : nullptr; }
    std::shared_ptr<Graph> lock() const;
    /// Also answers while the graph is being destroyed.
    bool refersTo(const Graph* graph) const { return (m_line ? m_line->identity() : nullptr) == graph; }

private:
    Lifeline* m_line;
};

} // namespace dravlo::diagram::layouts
