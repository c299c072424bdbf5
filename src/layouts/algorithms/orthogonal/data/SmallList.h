#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace dravlo::diagram::layouts {

/// A list of plain values that keeps its first few in place and only a longer one on the heap. Nearly every node of an
/// orthogonal drawing has four edges or fewer, so their lists then cost no allocation and lie beside the node.
template <typename T, std::uint32_t INLINE>
class SmallList final {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    SmallList() = default;
    SmallList(const SmallList&) = delete;
    SmallList& operator=(const SmallList&) = delete;
    SmallList(SmallList&& other) noexcept : m_size(other.m_size), m_capacity(other.m_capacity)
    {
        std::memcpy(static_cast<void*>(&m_storage), &other.m_storage, sizeof m_storage);
        other.m_size = 0;
        other.m_capacity = INLINE;
    }
    SmallList& operator=(SmallList&& other) noexcept
    {
        if (this != &other) {
            release();
            m_size = other.m_size;
            m_capacity = other.m_capacity;
            std::memcpy(static_cast<void*>(&m_storage), &other.m_storage, sizeof m_storage);
            other.m_size = 0;
            other.m_capacity = INLINE;
        }
        return *this;
    }
    ~SmallList() { release(); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* begin() { return data(); }
    T* end() { return data() + m_size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }
    T& operator[](std::size_t index) { return data()[index]; }
    const T& operator[](std::size_t index) const { return data()[index]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }

    void push_back(T value)
    {
        if (m_size == m_capacity)
            grow();
        data()[m_size++] = value;
    }
    /// Takes out every entry equal to the value, keeping the others' order.
    void remove(T value) { m_size = static_cast<std::uint32_t>(std::remove(begin(), end(), value) - begin()); }
    void clear() { m_size = 0; }

private:
    bool isOnHeap() const { return m_capacity > INLINE; }
    T* data() { return isOnHeap() ? m_storage.heap : m_storage.local; }
    const T* data() const { return isOnHeap() ? m_storage.heap : m_storage.local; }

    void grow()
    {
        const std::uint32_t capacity = 2 * m_capacity;
        T* larger = new T[capacity];
        std::copy(begin(), end(), larger);
        release();
        m_storage.heap = larger;
        m_capacity = capacity;
    }
    void release()
    {
        if (isOnHeap())
            delete[] m_storage.heap;
    }

    union Storage {
        T local[INLINE];
        T* heap;
    } m_storage{};
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = INLINE;
};

} // namespace dravlo::diagram::layouts
