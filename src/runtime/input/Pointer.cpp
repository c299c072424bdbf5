/*
 * Moves, presses, releases and wheel turns go through arriveAt, which stores the position, finds
 * the sprite there and has hover send the out and over events before the event itself goes out. A
 * press remembers its target, and a release on the same one becomes a click. Listeners run inside
 * these calls and may remove sprites, so the state kept between calls refers to sprites through
 * weak links.
 */
#include "runtime/input/Pointer.h"

#include "runtime/Clock.h"
#include "runtime/display/Stage.h"
#include "runtime/input/MouseEvent.h"

#include <QLineF>

#include <algorithm>
#include <utility>

namespace runtime {
namespace {

std::vector<Weak<Sprite>> withAncestors(Sprite* sprite)
{
    std::vector<Weak<Sprite>> chain;
    // Parents that are not sprites are left out, but the walk goes on through them. A null sprite
    // gives an empty chain.
    for (DisplayObject* node = sprite; node; node = node->parent()) {
        if (auto* link = dynamic_cast<Sprite*>(node))
            chain.emplace_back(link);
    }
    return chain;
}

bool holds(const std::vector<Weak<Sprite>>& chain, const Sprite* sprite)
{
    return std::any_of(chain.begin(), chain.end(), [&](const auto& link) { return link.get() == sprite; });
}

} // namespace

void Pointer::move(QPointF position, Qt::KeyboardModifiers modifiers)
{
    send(*arriveAt(position, modifiers), MouseEvent::MOUSE_MOVE);
}

void Pointer::press(QPointF position, Qt::KeyboardModifiers modifiers)
{
    const auto target = arriveAt(position, modifiers);
    // Set after arriveAt, so the over and out events of the arrival still carry the button state
    // from before the press.
    m_isDown = true;
    m_pressed = target;
    m_stage.setFocus(target->focusOwner());
    send(*target, MouseEvent::MOUSE_DOWN);
}

void Pointer::release(QPointF position, Qt::KeyboardModifiers modifiers)
{
    const auto target = arriveAt(position, modifiers);
    m_isDown = false;
    // Without a press, or once the pressed sprite is gone, this compares null with a target that
    // is not null, so nothing is clicked.
    const bool isClick = std::exchange(m_pressed, nullptr).get() == target.get();
    send(*target, MouseEvent::MOUSE_UP);
    if (isClick)
        click(*target);
}

bool Pointer::wheel(QPointF position, double notches, Qt::KeyboardModifiers modifiers)
{
    MouseEvent event(MouseEvent::MOUSE_WHEEL, position, modifiers);
    event.delta = notches;
    return !arriveAt(position, modifiers)->dispatchEvent(event);
}

void Pointer::cancel()
{
    m_pressed = nullptr;
    if (std::exchange(m_isDown, false))
        send(m_stage, MouseEvent::MOUSE_UP);
    hover(nullptr);
}

void Pointer::leave()
{
    hover(nullptr);
    m_stage.dispatchEvent(Event(Event::MOUSE_LEAVE));
}

Sprite* Pointer::hovered() const
{
    return m_hoverChain.empty() ? nullptr : m_hoverChain.front().get();
}

std::shared_ptr<Sprite> Pointer::arriveAt(QPointF position, Qt::KeyboardModifiers modifiers)
{
    m_position = position;
    m_modifiers = modifiers;
    const auto target = share(m_stage.pointerTargetAt(position));
    hover(target.get());
    // A listener may have removed the target, and the stage must still hear of the move or release.
    return target->stage() == &m_stage ? target : share<Sprite>(&m_stage);
}

void Pointer::hover(Sprite* target)
{
    const auto left = share(hovered());
    // When the hovered sprite is gone, left is null although the chain is not empty. A null target
    // must then go on, so that the remaining ancestors get their ROLL_OUT.
    if (left.get() == target && (target || m_hoverChain.empty()))
        return;
    const auto after = withAncestors(target);
    // Replaced before any event goes out, so a listener that asks for hovered() gets the new
    // sprite.
    const auto before = std::exchange(m_hoverChain, after);

    if (left && left.get() != &m_stage)
        send(*left, MouseEvent::MOUSE_OUT, target);
    // Between two children of one parent, the parent is in both chains and gets neither roll
    // event. Roll-outs run innermost first, roll-overs outermost first.
    for (const auto& sprite : before) {
        if (sprite && sprite->mouseEnabled() && !holds(after, sprite))
            send(*sprite, MouseEvent::ROLL_OUT, target);
    }
    for (auto sprite = after.rbegin(); sprite != after.rend(); ++sprite) {
        if (const auto entered = sprite->lock(); entered && entered->mouseEnabled() && !holds(before, entered.get())) {
            entered->pointerEntered();
            send(*entered, MouseEvent::ROLL_OVER, left.get());
        }
    }
    if (target && target != &m_stage)
        send(*target, MouseEvent::MOUSE_OVER, left.get());
    m_stage.dispatchEvent(Event(Stage::POINTER_LOOK_CHANGED));
}

void Pointer::click(Sprite& target)
{
    const double now = Clock::current().now();
    const bool isDouble = target.doubleClickEnabled() && m_lastClick.target.get() == &target
                          && now - m_lastClick.time <= doubleClickTime
                          && QLineF(m_lastClick.position, m_position).length() <= doubleClickDistance;
    // A double click clears the target, so quick clicks at times 0, 300 and 500 on a sprite with
    // double clicks enabled give CLICK, DOUBLE_CLICK, CLICK.
    m_lastClick = {isDouble ? nullptr : &target, m_position, now};
    send(target, isDouble ? MouseEvent::DOUBLE_CLICK : MouseEvent::CLICK);
}

void Pointer::send(Sprite& target, std::string_view type, Sprite* related) const
{
    MouseEvent event(type, m_position, m_modifiers);
    event.buttonDown = m_isDown;
    event.relatedObject = related;
    target.dispatchEvent(event);
}

} // namespace runtime
