/*
 * Finds which sprite takes a point, and keeps a sprite's focus, cursor and tooltip state.
 * findPointerTarget and findAmongChildren call each other down the tree, mapping the point into
 * each child's coordinates. A changed cursor or tooltip is announced through the stage.
 */
#include "runtime/display/Sprite.h"

#include "runtime/display/Effects.h"
#include "runtime/display/Stage.h"

#include <utility>

namespace runtime {

Sprite* Sprite::focusOwner()
{
    Sprite* sprite = this;
    while (sprite && !sprite->m_focusable)
        sprite = sprite->ancestor<Sprite>();
    return sprite;
}

bool Sprite::hasFocus() const
{
    return stage() && stage()->focus() == this;
}

void Sprite::setCursor(std::optional<Qt::CursorShape> cursor)
{
    const std::int8_t shape = cursor ? static_cast<std::int8_t>(*cursor) : std::int8_t(-1);
    if (std::exchange(m_cursor, shape) != shape)
        announceLook();
}

const QString& Sprite::toolTip() const
{
    static const QString none;
    // The caller gets a reference, so the fallback has to be a static that outlives the call.
    return m_rare ? m_rare->toolTip : none;
}

void Sprite::setToolTip(const QString& text)
{
    if (text == toolTip())
        return;
    rare().toolTip = text;
    announceLook();
}

void Sprite::announceLook() const
{
    // Stage falls back to ancestors for a missing cursor or tooltip, so hovering a descendant
    // counts too.
    if (Stage* const root = stage(); root && contains(root->pointer().hovered()))
        root->dispatchEvent(Event(Stage::POINTER_LOOK_CHANGED));
}

Sprite* Sprite::findPointerTarget(QPointF point)
{
    if (m_mouseChildren && isInsideClip(point)) {
        // With a null owner, plain children's paint is passed over and the search goes on behind
        // it.
        if (Sprite* const target = findAmongChildren(*this, point, m_mouseEnabled ? this : nullptr))
            return target;
    }
    // This also catches the paint of sprites beneath that let the pointer pass with nothing behind them.
    return m_mouseEnabled && hitTestLocal(point) ? this : nullptr;
}

Sprite* Sprite::findAmongChildren(DisplayObject& node, QPointF point, Sprite* owner)
{
    for (int index = node.numChildren() - 1; index >= 0; --index) {
        DisplayObject& child = *node.m_children[index];
        const auto inChild = child.paintBounds().contains(point) ? child.fromParent(point) : std::nullopt;
        if (!inChild)
            continue;
        if (auto* const sprite = dynamic_cast<Sprite*>(&child)) {
            // Null does not end the loop: siblings further back are still tried.
            if (Sprite* const target = sprite->findPointerTarget(*inChild))
                return target;
        } else if (child.isInsideClip(*inChild)) {
            if (Sprite* const target = findAmongChildren(child, *inChild, owner))
                return target;
            // Tested after the node's children, which lie above its own paint.
            if (owner && child.hitsOwnPaint(*inChild))
                return owner;
        }
    }
    return nullptr;
}

} // namespace runtime
