#pragma once

#include "runtime/events/Event.h"

#include <QPointF>

namespace runtime {

class Sprite;

/// What the pointer (the mouse, or one finger) did. All types but roll-over and roll-out bubble up to the stage, so a
/// drag listens there for moves and for the release, which arrive even outside the window.
class MouseEvent : public Event {
public:
    static constexpr std::string_view MOUSE_DOWN = "mouseDown";
    static constexpr std::string_view MOUSE_UP = "mouseUp";
    static constexpr std::string_view MOUSE_MOVE = "mouseMove";
    static constexpr std::string_view MOUSE_OVER = "mouseOver";
    static constexpr std::string_view MOUSE_OUT = "mouseOut";
    static constexpr std::string_view MOUSE_WHEEL = "mouseWheel";
    static constexpr std::string_view ROLL_OVER = "rollOver";
    static constexpr std::string_view ROLL_OUT = "rollOut";
    static constexpr std::string_view CLICK = "click";
    /// Takes the place of the second click on a sprite that has `doubleClickEnabled`.
    static constexpr std::string_view DOUBLE_CLICK = "doubleClick";

    explicit MouseEvent(std::string_view type, QPointF stagePosition = {}, Qt::KeyboardModifiers modifiers = {})
        : Event(type, type != ROLL_OVER && type != ROLL_OUT), stagePosition(stagePosition), modifiers(modifiers)
    {
    }

    /// The position in the target's coordinates.
    QPointF localPosition() const;

    bool ctrlKey() const { return modifiers.testFlag(Qt::ControlModifier); }
    bool shiftKey() const { return modifiers.testFlag(Qt::ShiftModifier); }
    bool altKey() const { return modifiers.testFlag(Qt::AltModifier); }

    QPointF stagePosition;
    Qt::KeyboardModifiers modifiers;
    bool buttonDown = false;
    /// Wheel notches, positive away from the user. A listener that uses them calls `preventDefault`.
    double delta = 0;
    /// For over and out: the sprite that the pointer came from or goes to.
    Sprite* relatedObject = nullptr;
};

} // namespace runtime
