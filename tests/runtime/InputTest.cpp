/*
 * Sends pointer, key and touch input to a stage of filled boxes and compares the log of events
 * that results, then checks the picture of such a stage in a real window. The first fixture builds
 * the boxes and the log; the second adds the window and the item that shows the stage. Grabbing
 * the window is what draws a frame, so counts of painted nodes and sent pixels mean something only
 * after a grab. Those counts run on, and the tests therefore compare them with an earlier reading.
 */
#include "runtime/display/Renderer.h"
#include "runtime/input/KeyboardEvent.h"
#include "runtime/input/MouseEvent.h"
#include "runtime/quick/StageItem.h"
#include "support/StageTest.h"

#include <QQuickWindow>
#include <QTest>

using namespace runtime;
using namespace support;
using testing::ElementsAre;

namespace {

class Input : public StageTest {
protected:
    // The rectangle is drawn in a child shape while the sprite keeps its default position, so the
    // rectangles of nested boxes share one coordinate system. The fill is the blue that the window
    // tests count as 0xFF0000FF.
    std::shared_ptr<Sprite> addBox(DisplayObject& parent, const QString& name, const QRectF& rect)
    {
        auto sprite = parent.addChild(make<Sprite>());
        sprite->setName(name);
        Graphics& graphics = sprite->addChild(make<Shape>())->graphics();
        graphics.beginFill(0x0000FF);
        graphics.drawRect(rect);
        return sprite;
    }

    // Logs the target of the event rather than the sprite that listens, so an event that bubbled
    // up shows the name of the child it came from. The stage is given no name, which leaves
    // nothing after the space.
    void record(Sprite& sprite, std::initializer_list<std::string_view> types)
    {
        for (const std::string_view type : types) {
            sprite.addEventListener(type, &sprite, [this](Event& event) {
                log.push_back(event.type() + " " + event.targetAs<Sprite>()->name().toStdString());
            });
        }
    }

    std::vector<std::string> log;
};

TEST_F(Input, OverAndOutBubbleWhileRollEventsFollowTheWholeSubtree)
{
    const auto outer = addBox(*stage, "outer", {0, 0, 100, 100});
    addBox(*outer, "inner", {40, 40, 20, 20});
    record(*outer, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});
    // The inner box spans 40 to 60 both ways. At x 10 the pointer enters outer, at 50 it passes to
    // inner, which gives an out and an over but no roll since inner lies within outer, and at 200
    // it leaves both.
    for (const double x : {10, 50, 200})
        stage->pointer().move({x, 50});
    EXPECT_THAT(log, ElementsAre("rollOver outer", "mouseOver outer", "mouseOut outer", "mouseOver inner",
                                 "mouseOut inner", "rollOut outer"));
}

TEST_F(Input, DisabledSpritesLetThePointerPass)
{
    const auto parent = stage->addChild(make<Sprite>());
    const auto behind = addBox(*parent, "behind", {0, 0, 50, 50});
    const auto front = addBox(*parent, "front", {0, 0, 100, 100});
    EXPECT_EQ(stage->pointerTargetAt({10, 10}), front.get());
    front->setMouseEnabled(false);
    EXPECT_EQ(stage->pointerTargetAt({10, 10}), behind.get());
    // The box behind ends at 50, so at 70 there is just the disabled front one, and the hit falls
    // to their parent.
    EXPECT_EQ(stage->pointerTargetAt({70, 70}), parent.get());
    parent->setMouseChildren(false);
    EXPECT_EQ(stage->pointerTargetAt({10, 10}), parent.get());
}

TEST_F(Input, ClicksNeedOneTargetAndDoubleClicksLittleTime)
{
    const auto button = addBox(*stage, "a", {0, 0, 50, 50});
    button->setDoubleClickEnabled(true);
    record(*stage, {MouseEvent::CLICK, MouseEvent::DOUBLE_CLICK});
    doubleClick({10, 10});
    // Follows the double click at once, yet must not pair with it into another. The click after
    // the clock has moved on by 1000 comes too late to pair with this one.
    click({10, 10});
    clock.advance(1000);
    click({10, 10});
    EXPECT_THAT(log, ElementsAre("click a", "doubleClick a", "click a", "click a"));

    log.clear();
    record(*stage, {MouseEvent::MOUSE_UP});
    // Released away from the box it was pressed on, this gives a mouseUp on the stage and no
    // click. The cancelled press below must end the same way, though the pointer has not left the
    // box.
    drag({10, 10}, {-300, 10});
    stage->pointer().press({10, 10});
    stage->pointer().cancel();
    EXPECT_THAT(log, ElementsAre("mouseUp ", "mouseUp "));
}

TEST_F(Input, KeysGoToTheFocusAndCursorsByPriority)
{
    const auto field = addBox(*stage, "field", {0, 0, 50, 50});
    field->setFocusable(true);
    field->setCursor(Qt::IBeamCursor);
    addBox(*field, "part", {0, 0, 20, 20});
    record(*stage, {KeyboardEvent::KEY_UP, Event::FOCUS_OUT});
    // Hits part, which was not made focusable, so the focus goes to field around it; the cursor of
    // field holds over part too.
    click({10, 10});
    pressKey(Qt::Key_A);

    EXPECT_EQ(stage->currentCursor().shape(), Qt::IBeamCursor);
    // The wait cursor set next has a lower priority and stays hidden until this one is removed by
    // the number returned here. Both win over the cursor of the sprite under the pointer.
    const int high = stage->cursorManager().setCursor(Qt::CrossCursor, CursorManager::Priority::High);
    stage->cursorManager().setCursor(Qt::WaitCursor);
    EXPECT_EQ(stage->currentCursor().shape(), Qt::CrossCursor);
    stage->cursorManager().removeCursor(high);
    EXPECT_EQ(stage->currentCursor().shape(), Qt::WaitCursor);

    click({500, 500});
    pressKey(Qt::Key_A);
    EXPECT_THAT(log, ElementsAre("keyUp field", "focusOut field", "keyUp "));
}

class StageInAWindow : public Input {
protected:
    void SetUp() override
    {
        // The tests count pixels against this size, as in 700 * 300 for a box that fills the
        // window.
        window.resize(700, 300);
        item.setSize(window.size());
        item.setColor(Qt::white);
        item.setStage(stage);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    /// Draws a frame, and tells how many pixels it sent to the window since the last time this was asked.
    qint64 sentSince()
    {
        // Must come before the reading, or the pixels of this frame would be counted in the next
        // call. Other grabs in between add to the next result as well.
        window.grabWindow();
        return item.sentPixels() - std::exchange(m_sent, item.sentPixels());
    }

    // Declared before the item, which is built from its content item and has to be destroyed
    // first.
    QQuickWindow window;
    StageItem item{window.contentItem()};

private:
    qint64 m_sent = 0;
};

TEST_F(StageInAWindow, AClickReachesANodeUnderAScaledParentAndThePixelsFollow)
{
    const auto parent = stage->addChild(make<Sprite>());
    parent->setScale(4);
    // Scaled by 4, the box covers 480 to 560 across and 40 to 120 down in the window. A click at
    // 500, 60 is therefore 125, 15 within it, while one at 130, 20 hits the place it would have
    // unscaled and must do nothing.
    const auto button = addBox(*parent, "button", {120, 10, 20, 20});
    button->addEventListener(MouseEvent::CLICK, button.get(), [&](MouseEvent& event) {
        EXPECT_THAT(event.localPosition(), IsNear(QPointF(125, 15)));
        button->setColorTransform(ColorTransform::solid(0x00FF00));
    });
    EXPECT_EQ(countPixels(window.grabWindow(), 0xFF0000FF), 80 * 80);

    QTest::mouseClick(&window, Qt::LeftButton, {}, {130, 20});
    EXPECT_EQ(countPixels(window.grabWindow(), 0xFF00FF00), 0);
    QTest::mouseClick(&window, Qt::LeftButton, {}, {500, 60});
    EXPECT_EQ(countPixels(window.grabWindow(), 0xFF00FF00), 80 * 80);
}

TEST_F(StageInAWindow, AFingerTaps)
{
    record(*addBox(*stage, "button", {0, 0, 50, 50}), {MouseEvent::CLICK});
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    // The sequence is sent when the temporary dies at the end of the statement, so press and
    // release arrive as two events.
    QTest::touchEvent(&window, screen.get()).press(0, {20, 20});
    QTest::touchEvent(&window, screen.get()).release(0, {20, 20});
    EXPECT_THAT(log, ElementsAre("click button"));
}

TEST_F(StageInAWindow, AGestureMovesThePictureAndPaintsOnlyOnceItRests)
{
    const auto map = addBox(*stage, "map", {0, 0, 50, 50});
    window.grabWindow();
    const auto painted = Renderer::paintedNodeCount();

    item.followGesture(*map);
    map->setX(100);
    map->setScale(2);
    // Moved to 100 and doubled, the 50 pixel box reaches from 100 to 200 across and 0 to 100 down.
    // The old picture is shown there, and its former place is white, without a node painted.
    EXPECT_THAT(window.grabWindow().pixel(190, 90), IsColor(0xFF0000FF));
    EXPECT_THAT(window.grabWindow().pixel(20, 20), IsColor(0xFFFFFFFF));
    EXPECT_EQ(Renderer::paintedNodeCount(), painted);

    clock.advance(StageItem::gestureRestTime);
    EXPECT_EQ(countPixels(window.grabWindow(), 0xFF0000FF, 0), 100 * 100);
    EXPECT_GT(Renderer::paintedNodeCount(), painted);
}

TEST_F(StageInAWindow, AHeldStageKeepsThePictureItHadAndPaintsOnceWhenReleased)
{
    const auto box = addBox(*stage, "box", {0, 0, 50, 50});
    EXPECT_EQ(countPixels(window.grabWindow(), 0xFF0000FF, 0), 50 * 50);
    const auto painted = Renderer::paintedNodeCount();

    stage->setPaintingHeld(true);
    box->setScale(2);
    box->setColorTransform(ColorTransform::solid(0x00FF00));
    // Neither the new size nor the new colour may show while the stage is held.
    EXPECT_EQ(countPixels(window.grabWindow(), 0xFF0000FF, 0), 50 * 50);
    EXPECT_EQ(Renderer::paintedNodeCount(), painted);

    stage->setPaintingHeld(false);
    EXPECT_EQ(countPixels(window.grabWindow(), 0xFF00FF00, 0), 100 * 100);
    EXPECT_GT(Renderer::paintedNodeCount(), painted);
}

// A tab that is not shown keeps no picture of its dashboard, and its animations rest; shown again, it looks as before.
TEST_F(StageInAWindow, AHiddenItemHoldsNoPictureAndItsStageIsOffScreen)
{
    const auto box = addBox(*stage, "box", {0, 0, 100, 100});
    EXPECT_EQ(countPixels(window.grabWindow(), 0xFF0000FF, 0), 100 * 100);
    EXPECT_TRUE(item.holdsPicture());
    EXPECT_TRUE(box->isShown());

    item.setVisible(false);
    window.grabWindow();
    EXPECT_FALSE(item.holdsPicture());
    EXPECT_FALSE(stage->isOnScreen());
    EXPECT_FALSE(box->isShown());

    item.setVisible(true);
    EXPECT_EQ(countPixels(window.grabWindow(), 0xFF0000FF, 0), 100 * 100);
    EXPECT_TRUE(box->isShown());
}

// What the window is sent follows what changed: nothing at rest, a little for a little, and the picture stays whole.
TEST_F(StageInAWindow, TheWindowIsSentAboutThePixelsThatChanged)
{
    addBox(*stage, "ground", {0, 0, 700, 300});
    const auto blink = addBox(*stage, "blink", {300, 100, 10, 10});
    sentSince();
    EXPECT_EQ(sentSince(), 0);

    // A blinking light, many times over, sends its own few pixels each time, and no piece of a tile.
    for (const std::uint32_t color : {0x00FF00U, 0xFF0000U, 0x00FF00U, 0xFF0000U}) {
        blink->setColorTransform(ColorTransform::solid(color));
        EXPECT_LE(sentSince(), 32 * 32);
        // The grab counts toward the next sentSince, whose limit of 1024 pixels thus covers both
        // frames.
        EXPECT_EQ(countPixels(window.grabWindow(), 0xFF000000 | color, 0), 10 * 10);
    }
    EXPECT_EQ(sentSince(), 0);

    // A large change renews what lies under the light too, and the light keeps its colour over it.
    const auto cover = addBox(*stage, "cover", {200, 50, 400, 200});
    cover->setColorTransform(ColorTransform::solid(0xFFFF00));
    EXPECT_GE(sentSince(), 400 * 200);
    // The cover was added after the light and hides it, so its whole area is yellow.
    EXPECT_EQ(countPixels(window.grabWindow(), 0xFFFFFF00, 0), 400 * 200);
    cover->setVisible(false);
    blink->setColorTransform(ColorTransform::solid(0x00FF00));
    const QImage shown = window.grabWindow();
    EXPECT_EQ(countPixels(shown, 0xFF00FF00, 0), 10 * 10);
    EXPECT_EQ(countPixels(shown, 0xFF0000FF, 0), 700 * 300 - 10 * 10);
}

TEST_F(StageInAWindow, ChangesThatCameOnceLeaveRoomForAChangeThatGoesOn)
{
    addBox(*stage, "ground", {0, 0, 700, 300});
    // Each of these changes once, as a dashboard's first statuses do, and takes a patch of the picture of its own,
    // until the patches take all the room that they may.
    std::vector<std::shared_ptr<Sprite>> lamps;
    // Two rows of eight, 64 pixels apart: lamp 9 stands at 76, 236. None of them touches the light
    // at 300, 100.
    for (int index = 0; index < 16; ++index)
        lamps.push_back(addBox(*stage, "lamp", {64.0 * (index % 8) + 12, index < 8 ? 12.0 : 236.0, 8, 8}));
    const auto blink = addBox(*stage, "blink", {300, 100, 10, 10});
    window.grabWindow();
    for (const auto& lamp : lamps) {
        lamp->setColorTransform(ColorTransform::solid(0xFF0000));
        window.grabWindow();
    }
    sentSince();
    // The light goes on blinking, long after the lamps have come to rest, and then sends its own few pixels again
    // rather than a tile at every change.
    qint64 lastSent = 0;
    for (int step = 0; step < 100; ++step) {
        blink->setColorTransform(ColorTransform::solid(step % 2 ? 0xFF0000U : 0x00FF00U));
        // Just the last reading is kept, since earlier blinks may cost more until the light has
        // room of its own.
        lastSent = sentSince();
    }
    EXPECT_LE(lastSent, 32 * 32);
    const QImage shown = window.grabWindow();
    // Step 99 is odd and leaves the light red like the lamps: 16 lamps of 64 pixels and 100 of the
    // light make 1124.
    EXPECT_EQ(countPixels(shown, 0xFFFF0000, 0), 16 * 8 * 8 + 10 * 10);
    EXPECT_EQ(countPixels(shown, 0xFF0000FF, 0), 700 * 300 - 16 * 8 * 8 - 10 * 10);
}

} // namespace
