#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/input/CursorManager.h"
#include "runtime/input/Pointer.h"

#include <QRegion>

namespace runtime {

class KeyboardEvent;

/// The root of a shown tree. It holds the pointer, the focus and the cursors, and knows which areas have changed.
/// A `StageItem` shows it in a window; tests drive `pointer()` and `sendKey` directly.
class Stage final : public Sprite {
public:
    /// Dispatched when `currentCursor` or `currentToolTip` may have changed.
    static constexpr std::string_view POINTER_LOOK_CHANGED = "pointerLookChanged";
    /// Dispatched when `isOnScreen` changes.
    static constexpr std::string_view ON_SCREEN_CHANGED = "onScreenChanged";

    explicit Stage(QSizeF size = {});
    ~Stage() override;

    QSizeF size() const { return m_size; }
    double stageWidth() const { return m_size.width(); }
    double stageHeight() const { return m_size.height(); }
    /// Dispatches `Event::RESIZE`.
    void setSize(QSizeF size);

    /// Whether a window shows the stage: true at first. A stage that is not on screen is still painted when asked.
    bool isOnScreen() const { return m_isOnScreen; }
    void setOnScreen(bool onScreen);

    Pointer& pointer() { return m_pointer; }
    const Pointer& pointer() const { return m_pointer; }
    /// The topmost sprite that takes the pointer at `position`, else the stage.
    Sprite* pointerTargetAt(QPointF position);

    CursorManager& cursorManager() { return m_cursorManager; }
    QCursor currentCursor() const;
    QString currentToolTip() const;

    /// Null once the sprite has left the stage.
    Sprite* focus() const;
    /// Dispatches `FOCUS_OUT` and `FOCUS_IN`, which bubble.
    void setFocus(Sprite* sprite);
    /// Answers whether a listener used the key.
    bool sendKey(KeyboardEvent event);

    /// Called for the first visible change after `takeDamage`. It must not touch the tree.
    void setDamageCallback(std::function<void()> callback) { m_damageCallback = std::move(callback); }
    bool hasDamage() const { return m_hasDamage; }
    /// The pixels to paint again since the last call, at `pixelRatio` pixels to a unit. Many changes come as the tiles
    /// of 32 pixels that they touch, so that a change of many small nodes far apart repaints little more than them.
    QRegion takeDamage(double pixelRatio = 1);
    /// Takes the changes as painted without saying where they were, for a picture that is painted whole anyway.
    void forgetDamage();

    /// While held, the changes wait: the picture stays as it was until the hold ends, which calls the damage callback.
    /// A picture asked for outright is still painted.
    bool isPaintingHeld() const { return m_isPaintingHeld; }
    void setPaintingHeld(bool held);

private:
    friend class DisplayObject;

    void noteDamage();
    /// Appends the changed areas at and beneath `node`, and marks them as shown. With `areas` null it only marks.
    static void collectDamage(DisplayObject& node, const QTransform& parentToDevice, std::vector<QRectF>* areas);

    QSizeF m_size;
    bool m_isOnScreen = true;
    Pointer m_pointer{*this};
    CursorManager m_cursorManager;
    Weak<Sprite> m_focus;
    std::function<void()> m_damageCallback;
    bool m_hasDamage = false;
    bool m_isPaintingHeld = false;
};

/// Lets an animation rest while its stage is off screen, where no timer of its should wake the program.
class ScreenWait final {
public:
    /// Whether the stage of `node` is off screen. If so, `resume` runs once the stage is on screen again, unless this
    /// ends or waits anew first.
    bool waitsFor(const DisplayObject& node, std::function<void()> resume);

private:
    Trackable m_listenerOwner;
};

} // namespace runtime
