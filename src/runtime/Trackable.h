#pragma once

#include <memory>
#include <type_traits>

namespace runtime {

/// Base of whatever owns listeners, delays or frame requests, or is pointed at by a `Weak`: all of those end when
/// the object does. It may live in a `shared_ptr`, on the stack or as a member.
class Trackable : public std::enable_shared_from_this<Trackable> {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    /// Expires when the object ends.
    std::weak_ptr<const void> lifetime() const;

    /// Keeps a shared object alive across a call that may drop its last owner. Empty for any other object.
    [[nodiscard]] std::shared_ptr<const void> pin() const
    {
        if (auto owner = m_shared.lock())
            return owner;
        return pinAnew();
    }

private:
    std::shared_ptr<const void> pinAnew() const;

    /// The owners' lifetime once it has been asked for: reading it again costs a fraction of making it from
    /// `weak_from_this`, which must lock the owner to give up the object's own type. Expired while the object is in
    /// no shared pointer.
    mutable std::weak_ptr<const void> m_shared;
    /// The lifetime of an object in no shared pointer.
    mutable std::shared_ptr<const void> m_token;
};

/// The owning pointer to an object that lives in one; null for null, and once the object is being destroyed.
template <class T>
std::shared_ptr<T> share(T* object)
{
    const auto owner = object ? object->pin() : nullptr;
    return owner ? std::shared_ptr<T>(owner, object) : nullptr;
}

/// A pointer to a `Trackable` that turns null when the object ends. It reads like a plain pointer.
template <class T>
class Weak final {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : m_object(object), m_lifetime(object ? object->lifetime() : std::weak_ptr<const void>()) {}
    template <class U>
    Weak(const std::shared_ptr<U>& object) : Weak(static_cast<T*>(object.get()))
    {
    }

    T* get() const { return m_lifetime.expired() ? nullptr : m_object; }
    std::shared_ptr<T> lock() const { return share(get()); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

private:
    T* m_object = nullptr;
    std::weak_ptr<const void> m_lifetime;
};

} // namespace runtime
