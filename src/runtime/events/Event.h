#pragma once

#include <string>
#include <string_view>

namespace runtime {

class EventDispatcher;

/// A notification with a type name. Subclasses add a payload and name their types as constants.
class Event {
public:
    static constexpr std::string_view ADDED = "added";     ///< On a node that got a parent; does not bubble.
    static constexpr std::string_view REMOVED = "removed"; ///< On a node about to lose its parent; does not bubble.
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view FOCUS_IN = "focusIn";
    static constexpr std::string_view FOCUS_OUT = "focusOut";
    static constexpr std::string_view MOUSE_LEAVE = "mouseLeave"; ///< On the stage, when the pointer leaves it.

    explicit Event(std::string_view type, bool bubbles = false) : m_type(type), m_bubbles(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    void setBubbles(bool bubbles) { m_bubbles = bubbles; }

    /// The object that the event was dispatched on.
    EventDispatcher* target() const { return m_target; }
    /// The object whose listeners are being called.
    EventDispatcher* currentTarget() const { return m_currentTarget; }

    template <class T>
    T* targetAs() const
    {
        return dynamic_cast<T*>(m_target);
    }
    template <class T>
    T* currentTargetAs() const
    {
        return dynamic_cast<T*>(m_currentTarget);
    }

    /// Ends the dispatch after the current target's listeners.
    void stopPropagation() { m_stopped = true; }
    /// Ends the dispatch after this listener.
    void stopImmediatePropagation() { m_stopped = m_stoppedAtOnce = true; }

    void preventDefault() { m_defaultPrevented = true; }
    bool isDefaultPrevented() const { return m_defaultPrevented; }

private:
    friend class EventDispatcher;

    std::string m_type;
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    bool m_bubbles;
    bool m_stopped = false;
    bool m_stoppedAtOnce = false;
    bool m_defaultPrevented = false;
};

} // namespace runtime
