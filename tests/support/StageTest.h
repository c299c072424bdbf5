#pragma once

#include "runtime/ManualClock.h"
#include "runtime/display/Stage.h"
#include "support/Matchers.h"

namespace support {

/// A stage without a window, on a clock that the test advances, with a user's hands. Points are global.
class StageTest : public testing::Test {
protected:
    void click(QPointF point, Qt::KeyboardModifiers modifiers = {});
    void doubleClick(QPointF point);
    /// Presses, moves in a few steps with a frame after each, and releases.
    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {});
    /// Presses and releases a key.
    void pressKey(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {});
    void type(const QString& text);

    /// Runs enough frames for validation and deferred calls to finish.
    void settle() { clock.advanceFrames(8); }
    /// The whole stage on white.
    QImage picture() const;

    runtime::ManualClock clock;
    std::shared_ptr<runtime::Stage> stage = runtime::make<runtime::Stage>(QSizeF(1024, 768));
};

} // namespace support
