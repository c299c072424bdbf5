#pragma once

#include "runtime/Trackable.h"
#include "runtime/events/Event.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace runtime {

/// Sends events to listeners, synchronously: by priority (highest first), then in the order of registration.
///
/// Every listener has an owner and ends with it. A listener is a method or a lambda that takes a reference to its
/// event class, or nothing. One added during a dispatch waits for the next; one removed is not called any more.
///
///     view->addEventListener(MouseEvent::CLICK, this, &Tool::onClick);
///     view->addEventListener(Event::RESIZE, this, [this] { layOut(); });
class EventDispatcher : public Trackable {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    /// Adding the same method of the same owner again changes nothing. Each lambda is a listener of its own.
    template <class Owner, class Listener>
    void addEventListener(std::string_view type, Owner* owner, Listener listener, int priority = 0)
    {
        if constexpr (std::is_member_function_pointer_v<Listener>) {
            add(type, owner, keyOf(listener), priority,
                [owner, listener](Event& event) { deliver(event, listener, listener, owner); });
        } else {
            add(type, owner, {}, priority, [listener = std::move(listener)](Event& event) mutable {
                deliver(event, &Listener::operator(), listener);
            });
        }
    }

    template <class Method>
    void removeEventListener(std::string_view type, const Trackable* owner, Method method)
    {
        static_assert(std::is_member_function_pointer_v<Method>, "remove a lambda with removeEventListeners");
        const MethodKey key = keyOf(method);
        remove(type, owner, &key);
    }

    /// Removes the owner's listeners of one type, or of all types.
    void removeEventListeners(std::string_view type, const Trackable* owner) { remove(type, owner, nullptr); }
    void removeEventListeners(const Trackable* owner);

    /// Asked before every event that a node of a tree sends of itself, which mostly has no listener at all.
    bool hasEventListener(std::string_view type) const
    {
        return m_types != 0 && (m_types & typeBit(type)) != 0 && hasListener(type);
    }

    /// Answers false when a listener prevented the default. What a listener throws reaches the caller.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

protected:
    /// Where a bubbling event goes next.
    virtual EventDispatcher* eventParent() const { return nullptr; }
    /// Called when a listener of this type has been added.
    virtual void listenerAdded(std::string_view /*type*/) {}

private:
    class Channel;
    /// The bytes of a method pointer; all zero for a lambda.
    using MethodKey = std::array<std::uintptr_t, 2>;

    template <class Method>
    static MethodKey keyOf(Method method)
    {
        static_assert(sizeof(Method) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }

    template <class Result, class Class, class Parameter>
    static std::remove_cvref_t<Parameter>* eventClassOf(Result (Class::*)(Parameter));
    template <class Result, class Class, class Parameter>
    static std::remove_cvref_t<Parameter>* eventClassOf(Result (Class::*)(Parameter) const);

    template <class Signature, class... Callable>
    static void deliver(Event& event, [[maybe_unused]] Signature signature, Callable&... callable)
    {
        if constexpr (std::is_invocable_v<Callable&...>)
            std::invoke(callable...);
        else if (auto* typed = dynamic_cast<decltype(eventClassOf(signature))>(&event))
            std::invoke(callable..., *typed);
    }

    void add(std::string_view type, const Trackable* owner, MethodKey key, int priority,
             std::function<void(Event&)> callback);
    void remove(std::string_view type, const Trackable* owner, const MethodKey* key);
    Channel* channel(std::string_view type) const;
    bool hasListener(std::string_view type) const;
    void notifyListeners(Event& event);

    /// A bit for a type, shared by the few types alike in their ends and length.
    static constexpr std::uint64_t typeBit(std::string_view type)
    {
        if (type.empty())
            return 1;
        const auto mix = std::size_t(type.front()) + 7 * std::size_t(type.back()) + 3 * type.size();
        return std::uint64_t(1) << (mix & 63);
    }

    /// Made by the first listener: most nodes of a tree never have one.
    std::unique_ptr<std::vector<std::unique_ptr<Channel>>> m_channels;
    /// The bits of the types that have ever had a listener here. A dispatcher that listens for some events is asked
    /// about others far more often, and most of those questions end here.
    std::uint64_t m_types = 0;
};

} // namespace runtime
