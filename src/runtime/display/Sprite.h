#pragma once

#include "runtime/display/DisplayObject.h"

namespace runtime {

/// A node that takes input: it is the target of the `MouseEvent`s on its own drawing and on that of the plain nodes
/// beneath it, and it can have the keyboard focus.
class Sprite : public DisplayObject {
public:
    /// When false, the pointer passes through its drawing to a sprite behind it, else to its parent.
    /// Its children still take the pointer.
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool enabled) { m_mouseEnabled = enabled; }

    /// When false, the sprite is the target for everything beneath it.
    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool enabled) { m_mouseChildren = enabled; }

    bool doubleClickEnabled() const { return m_doubleClickEnabled; }
    void setDoubleClickEnabled(bool enabled) { m_doubleClickEnabled = enabled; }

    /// A press gives the focus to the nearest focusable sprite at or above its target, or takes it away.
    bool focusable() const { return m_focusable; }
    void setFocusable(bool focusable) { m_focusable = focusable; }
    Sprite* focusOwner();
    bool hasFocus() const;

    /// Shown over the sprite and over those beneath it that name none, such as `Qt::PointingHandCursor`.
    std::optional<Qt::CursorShape> cursor() const
    {
        return m_cursor < 0 ? std::nullopt : std::optional(static_cast<Qt::CursorShape>(m_cursor));
    }
    void setCursor(std::optional<Qt::CursorShape> cursor);

    /// Plain text that the window shows while the pointer rests on the sprite.
    const QString& toolTip() const;
    void setToolTip(const QString& text);

protected:
    /// The target for a point in this sprite's coordinates, topmost first; null when the pointer passes through.
    Sprite* findPointerTarget(QPointF point);
    /// Called as the pointer comes over the sprite, just before its `MouseEvent::ROLL_OVER`. Thousands of sprites
    /// that only wait for the pointer to make their hover look need no listener of their own for that.
    virtual void pointerEntered() {}

private:
    friend class Pointer;

    /// Answers the sprite beneath `node` that takes the point, or `owner` when plain paint does.
    static Sprite* findAmongChildren(DisplayObject& node, QPointF point, Sprite* owner);
    void announceLook() const;

    /// A `Qt::CursorShape`, or -1 for none. With the flags, it fits in what the node leaves unused.
    std::int8_t m_cursor = -1;
    bool m_mouseEnabled : 1 = true;
    bool m_mouseChildren : 1 = true;
    bool m_doubleClickEnabled : 1 = false;
    bool m_focusable : 1 = false;
};

} // namespace runtime
