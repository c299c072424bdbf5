#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace runtime {

/// Counts the casts that had to search the class tree, so that a test can see the answers being remembered.
inline thread_local std::size_t castSearches = 0;

/// What `dynamic_cast<T*>(object)` answers, for the walks that ask it of every node of a large tree.
///
/// A cast between our classes, with their several bases each, searches the object's class tree and compares type
/// names all the way; the answer depends only on the object's dynamic type and on where the source part lies in it.
/// So each thread remembers, for each source and target type, the answers for the first 64 dynamic types it meets
/// (and after them for the latest), and searches only for a type that it has not met. An object still being made or
/// destroyed counts as the class whose constructor or destructor runs, as for `dynamic_cast`; this holds for classes
/// without virtual bases, which are the only ones it is for.
template <class T, class S>
T* fastCast(S* object)
{
    static_assert(std::is_polymorphic_v<S> && std::is_polymorphic_v<T>);
    static_assert(std::is_const_v<T> || !std::is_const_v<S>, "a cast may not drop const");
    if constexpr (std::is_convertible_v<S*, T*>) {
        return object;
    } else {
        if (!object)
            return nullptr;
        using Void = std::conditional_t<std::is_const_v<T>, const void, void>;
        constexpr std::ptrdiff_t none = PTRDIFF_MIN;
        constexpr std::size_t size = 64;
        struct Answer {
            const std::type_info* type;
            std::ptrdiff_t from;
            std::ptrdiff_t to;
        };
        // Plain data, so that it needs no guard when a thread first touches it. An answer stays until the table is
        // full, which takes more dynamic types than a walk meets.
        thread_local Answer answers[size];

        const auto address = [](const void* part) { return std::intptr_t(reinterpret_cast<std::uintptr_t>(part)); };
        const std::type_info* type = &typeid(*object);
        const std::intptr_t top = address(dynamic_cast<const void*>(object));
        const std::ptrdiff_t from = address(object) - top;
        const std::uint64_t key = reinterpret_cast<std::uintptr_t>(type) ^ std::uint64_t(from);
        std::size_t index = std::size_t((key * 0x9E3779B97F4A7C15) >> 58);
        for (std::size_t probe = 0; probe < size; ++probe, index = (index + 1) % size) {
            const Answer& answer = answers[index];
            if (answer.type == type && answer.from == from)
                return answer.to == none ? nullptr : static_cast<T*>(reinterpret_cast<Void*>(top + answer.to));
            if (!answer.type)
                break;
        }
        ++castSearches;
        T* const found = dynamic_cast<T*>(object);
        answers[index] = {type, from, found ? address(found) - top : none};
        return found;
    }
}

/// `std::dynamic_pointer_cast` in the same way.
template <class T, class S>
std::shared_ptr<T> fastPointerCast(const std::shared_ptr<S>& object)
{
    T* const cast = fastCast<T>(object.get());
    return cast ? std::shared_ptr<T>(object, cast) : nullptr;
}

} // namespace runtime
