#pragma once

#include <bit>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace dravlo::diagram::layouts {

/// A list whose items never move, kept in blocks that double in size. Items made one after the other lie side by side,
/// with nothing of other lists between them, so that walks over a large graph stay in few cache lines; and a list of n
/// items costs about log n allocations rather than one for every few items.
template <typename T>
class BlockList final {
    static constexpr std::size_t FIRST_BLOCK = 16;

public:
    template <bool isConst>
    class Iterator {
        using List = std::conditional_t<isConst, const BlockList, BlockList>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<isConst, const T*, T*>;
        using reference = std::conditional_t<isConst, const T&, T&>;

        Iterator() = default;
        Iterator(List* list, std::size_t index) : m_list(list), m_index(index) { locate(); }

        reference operator*() const { return *m_item; }
        pointer operator->() const { return m_item; }
        Iterator& operator++()
        {
            ++m_index;
            if (++m_item == m_blockEnd)
                locate();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        void locate()
        {
            if (m_index >= m_list->m_size)
                return;
            const auto [block, offset] = place(m_index);
            m_item = m_list->m_blocks[block].get() + offset;
            m_blockEnd = m_list->m_blocks[block].get() + blockSize(block);
        }

        List* m_list = nullptr;
        std::size_t m_index = 0;
        pointer m_item = nullptr;
        pointer m_blockEnd = nullptr;
    };

    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    BlockList() = default;
    BlockList(const BlockList&) = delete;
    BlockList& operator=(const BlockList&) = delete;
    ~BlockList() { clear(); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    T& operator[](std::size_t index)
    {
        const auto [block, offset] = place(index);
        return m_blocks[block].get()[offset];
    }
    const T& operator[](std::size_t index) const
    {
        const auto [block, offset] = place(index);
        return m_blocks[block].get()[offset];
    }
    T& front() { return (*this)[0]; }
    T& back() { return (*this)[m_size - 1]; }

    template <typename... Arguments>
    T& emplace_back(Arguments&&... arguments)
    {
        const auto [block, offset] = place(m_size);
        if (block == m_blocks.size())
            m_blocks.emplace_back(static_cast<T*>(::operator new(blockSize(block) * sizeof(T))));
        T* item = std::construct_at(m_blocks[block].get() + offset, std::forward<Arguments>(arguments)...);
        ++m_size;
        return *item;
    }

    /// Keeps the blocks for the items that come next.
    void clear()
    {
        for (std::size_t index = 0; index < m_size; ++index)
            std::destroy_at(&(*this)[index]);
        m_size = 0;
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, m_size}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }

private:
    struct Release {
        void operator()(T* block) const { ::operator delete(block); }
    };

    static std::size_t blockSize(std::size_t block) { return FIRST_BLOCK << block; }
    /// Block b starts at FIRST_BLOCK * (2^b - 1).
    static std::pair<std::size_t, std::size_t> place(std::size_t index)
    {
        const std::size_t block = std::bit_width(index / FIRST_BLOCK + 1) - 1;
        return {block, index - FIRST_BLOCK * ((std::size_t{1} << block) - 1)};
    }

    std::vector<std::unique_ptr<T, Release>> m_blocks;
    std::size_t m_size = 0;
};

} // namespace dravlo::diagram::layouts
