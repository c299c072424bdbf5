/*
 * Plays a user's pointer and keyboard on a stage and takes its picture. Only drag() advances the
 * clock; after the other gestures the test does so itself.
 */
#include "support/StageTest.h"

#include "runtime/display/Renderer.h"
#include "runtime/input/KeyboardEvent.h"

namespace support {

using runtime::KeyboardEvent;

void StageTest::click(QPointF point, Qt::KeyboardModifiers modifiers)
{
    stage->pointer().move(point, modifiers);
    stage->pointer().press(point, modifiers);
    stage->pointer().release(point, modifiers);
}

void StageTest::doubleClick(QPointF point)
{
    // No time passes between the two clicks, so they fall within any double-click interval.
    click(point);
    click(point);
}

void StageTest::drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers)
{
    constexpr int steps = 4;
    stage->pointer().move(from, modifiers);
    stage->pointer().press(from, modifiers);
    for (int step = 1; step <= steps; ++step) {
        // From 0 to 100 this gives 25, 50, 75 and 100, so the last move is already at the release
        // point.
        stage->pointer().move(from + (to - from) * step / steps, modifiers);
        clock.advanceFrames();
    }
    stage->pointer().release(to, modifiers);
}

void StageTest::pressKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    stage->sendKey({KeyboardEvent::KEY_DOWN, key, modifiers, text});
    stage->sendKey({KeyboardEvent::KEY_UP, key, modifiers, text});
}

void StageTest::type(const QString& text)
{
    for (const QChar character : text)
        pressKey(character.toUpper().unicode(), {}, character);
}

QImage StageTest::picture() const
{
    return runtime::snapshot(*stage, stage->size().toSize(), {}, Qt::white);
}

} // namespace support
