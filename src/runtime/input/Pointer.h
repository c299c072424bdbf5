#pragma once

#include "runtime/Trackable.h"

#include <QPointF>

#include <string_view>
#include <vector>

namespace runtime {

class Sprite;
class Stage;

/// Turns the presses, moves and releases that a window reports, in stage coordinates, into the `MouseEvent`s of a
/// stage's sprites.
class Pointer final {
public:
    static constexpr double doubleClickTime = 400;
    static constexpr double doubleClickDistance = 16;

    explicit Pointer(Stage& stage) : m_stage(stage) {}

    void move(QPointF position, Qt::KeyboardModifiers modifiers = {});
    void press(QPointF position, Qt::KeyboardModifiers modifiers = {});
    void release(QPointF position, Qt::KeyboardModifiers modifiers = {});
    /// Answers whether a listener used the notches.
    bool wheel(QPointF position, double notches, Qt::KeyboardModifiers modifiers = {});
    /// A gesture took the pointer over: the stage gets the release, and nothing is clicked.
    void cancel();
    void leave();

    QPointF position() const { return m_position; }
    bool isDown() const { return m_isDown; }
    /// The sprite under the pointer when it last moved.
    Sprite* hovered() const;

private:
    /// Moves to `position`, sends the over and out events that follow, and answers the sprite there.
    std::shared_ptr<Sprite> arriveAt(QPointF position, Qt::KeyboardModifiers modifiers);
    void hover(Sprite* target);
    void click(Sprite& target);
    void send(Sprite& target, std::string_view type, Sprite* related = nullptr) const;

    Stage& m_stage;
    QPointF m_position;
    Qt::KeyboardModifiers m_modifiers;
    bool m_isDown = false;
    Weak<Sprite> m_pressed;
    /// The hovered sprite and its ancestors, innermost first.
    std::vector<Weak<Sprite>> m_hoverChain;

    struct {
        Weak<Sprite> target;
        QPointF position;
        double time = 0;
    } m_lastClick;
};

} // namespace runtime
