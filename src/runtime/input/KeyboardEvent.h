#pragma once

#include "runtime/events/Event.h"

#include <QString>

namespace runtime {

/// A key going down or up. It goes to the sprite that has the focus, else to the stage, and bubbles.
/// A listener calls `preventDefault` to keep the key from the window around the stage.
class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";

    KeyboardEvent(std::string_view type, int key, Qt::KeyboardModifiers modifiers = {}, QString text = {})
        : Event(type, true), key(key), modifiers(modifiers), text(std::move(text))
    {
    }

    bool ctrlKey() const { return modifiers.testFlag(Qt::ControlModifier); }
    bool shiftKey() const { return modifiers.testFlag(Qt::ShiftModifier); }
    bool altKey() const { return modifiers.testFlag(Qt::AltModifier); }

    int key; ///< A `Qt::Key`.
    Qt::KeyboardModifiers modifiers;
    QString text; ///< What the key types.
    bool autoRepeat = false;
};

} // namespace runtime
