/*
 * Lays out, scrolls, drags and animates containers on a test stage and compares the resulting
 * boxes, events and pixels. Changes to a component are followed by settle() before its geometry is
 * read, while effects are driven by advancing the clock by hand. Solid coloured blocks serve as
 * content, so a single pixel tells which component is visible at a point. The expected numbers
 * follow from the sizes, gaps and paddings set in each test.
 */
#include "components/Canvas.h"
#include "components/DividedBox.h"
#include "components/controls/ScrollBar.h"
#include "components/effects/MaskEffect.h"
#include "components/effects/ResizeEffect.h"
#include "support/StageTest.h"

using namespace components;
using runtime::make;
using support::IsColor;

namespace {

class ContainersTest : public support::StageTest {
protected:
    // The size set here is explicit, so a block keeps it unless its container shares out room. Red
    // is the default so that it stands out from the white stage and the blue canvas.
    static std::shared_ptr<Canvas> block(double width, double height, runtime::Rgb color = 0xFF0000)
    {
        auto canvas = make<Canvas>();
        canvas->setSize(width, height);
        canvas->setStyle("backgroundColor", color);
        return canvas;
    }
    // The position is in the parent's coordinates and the size leaves out the component's own
    // scale.
    static QRectF boxOf(const std::shared_ptr<UIComponent>& component)
    {
        return {component->position(), component->size()};
    }
};

TEST_F(ContainersTest, ABoxMeasuresStacksAlignsAndSharesOutItsRoom)
{
    const auto box = stage->addChild(make<HBox>());
    box->setStyle("paddingLeft", 10);
    box->setStyle("horizontalGap", 5);
    box->setStyle("verticalAlign", "bottom");
    const auto first = box->addContent(block(40, 20));
    const auto second = box->addContent(block(60, 50));
    // addChild() bypasses the layout: this block neither enlarges the box nor gets moved, unlike
    // those added with addContent().
    const auto raw = box->addChild(block(500, 500));
    settle();
    // The width is 10 + 40 + 5 + 60 = 115 and the height that of the tallest content. Bottom
    // alignment then puts the first block at y = 50 - 20 = 30.
    EXPECT_EQ(box->size(), QSizeF(115, 50));
    EXPECT_EQ(boxOf(first), QRectF(10, 30, 40, 20));
    EXPECT_EQ(boxOf(raw), QRectF(0, 0, 500, 500));

    box->setWidth(215);
    // The second block gets what is left: 215 - 10 - 40 - 5 = 160.
    second->setPercentWidth(100);
    settle();
    EXPECT_EQ(boxOf(second), QRectF(55, 0, 160, 50));

    // Adding a component to another parent takes it out of the old one. The box drops the gap as
    // well, so the second block grows to 215 - 10 = 205.
    stage->addChild(first);
    settle();
    EXPECT_EQ(box->numContent(), 1);
    EXPECT_EQ(boxOf(second), QRectF(10, 0, 205, 50));
}

TEST_F(ContainersTest, ACanvasClipsAndScrollsItsScaledContent)
{
    const auto canvas = stage->addChild(block(100, 100, 0x0000FF));
    const auto content = canvas->addContent(block(100, 20));
    content->setPosition({50, 0});
    content->setScale(2);
    settle();
    // Scaled content counts with its shown size: it ends at 50 + 2 * 100 = 250, which is 150
    // beyond the canvas. Its height of 40 fits, so there is no vertical bar.
    EXPECT_EQ(canvas->maxHorizontalScrollPosition(), 150);
    EXPECT_EQ(canvas->verticalScrollBar(), nullptr);
    EXPECT_THAT(picture().pixel(10, 10), IsColor(0xFF0000FF));
    // Unclipped content would cover this pixel; white shows that it is cut off at the canvas edge.
    EXPECT_THAT(picture().pixel(110, 10), IsColor(0xFFFFFFFF));

    int scrolls = 0;
    canvas->addEventListener(Canvas::SCROLL, stage.get(), [&] { ++scrolls; });
    // The pointer grabs the bar along the bottom edge and goes far past its end, so the position
    // must stop at the maximum.
    drag({10, 95}, {400, 95});
    EXPECT_EQ(canvas->horizontalScrollPosition(), 150);
    EXPECT_GT(scrolls, 0);
    // Scrolling shifts the picture but leaves the content's own x alone. It now shows from -100 to
    // 100, so pixel 10 has turned red.
    EXPECT_EQ(content->x(), 50);
    EXPECT_THAT(picture().pixel(10, 10), IsColor(0xFFFF0000));

    // With nothing left to scroll, the old position must fall back to 0 and the bar must go.
    content->removeFromParent();
    settle();
    EXPECT_EQ(canvas->horizontalScrollPosition(), 0);
    EXPECT_EQ(canvas->horizontalScrollBar(), nullptr);
}

TEST_F(ContainersTest, DividersShareRoomBetweenNeighboursLiveOrOnRelease)
{
    for (const bool live : {true, false}) {
        const auto box = stage->addChild(make<VDividedBox>());
        box->setLiveDragging(live);
        box->setStyle("verticalGap", 4);
        box->setSize(100, 304);
        const auto upper = box->addContent(block(100, 100));
        const auto lower = box->addContent(block(100, 50));
        lower->setMinHeight(24);
        int releases = 0;
        box->addEventListener(DividedBox::DIVIDER_RELEASE, stage.get(), [&] { ++releases; });
        settle();
        // The lower block fills the rest, 304 - 100 - 4 = 200, while its explicit height of 50 is
        // kept.
        EXPECT_EQ(boxOf(lower), QRectF(0, 104, 100, 200));
        EXPECT_EQ(lower->explicitHeight(), 50);

        // The divider lies in the gap from y = 100 to 104. Moving it by 30 resizes the neighbours
        // at once when live, otherwise not before the release.
        stage->pointer().press({50, 102});
        stage->pointer().move({50, 132});
        settle();
        EXPECT_EQ(upper->height(), live ? 130 : 100);
        stage->pointer().release({50, 700});
        settle();
        // The release far below is held back by the minimum height: the lower block keeps 24 and
        // starts at 304 - 24 = 280.
        EXPECT_EQ(boxOf(lower), QRectF(0, 280, 100, 24));
        EXPECT_EQ(releases, 1);
        box->removeFromParent();
    }
}

TEST_F(ContainersTest, AResizeEffectEndsOnceAndDiesWithItsTarget)
{
    const auto target = stage->addChild(block(10, 100));
    int ends = 0;
    // The effect is a temporary that is gone after this line, so a running animation must not
    // depend on it.
    ResizeEffect{.to = 200, .onEnd = [&] { ++ends; }}.play(*target);
    // Nothing else owns this block, so it dies with the statement. Its effect must stop without
    // calling onEnd, which is why one end is counted below.
    ResizeEffect{.to = 200, .onEnd = [&] { ++ends; }}.play(*block(10, 10));
    clock.advance(125);
    EXPECT_NEAR(target->height(), 150, 12);
    clock.advance(1000);
    EXPECT_EQ(target->explicitHeight(), 200);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(clock.hasPendingWork());
}

TEST_F(ContainersTest, AMaskEffectUncoversItsTargetAndCanBeReplayedFromItsEnd)
{
    const auto target = stage->addChild(block(100, 100));
    MaskEffect effect(target.get());
    effect.from = {-100, 0};
    effect.duration = 200;
    // The mask is as large as the target and starts 100 to its left, so it uncovers from the left:
    // halfway through, pixel 10 shows and pixel 90 does not.
    effect.createMask = [] {
        auto shape = make<runtime::Shape>();
        shape->graphics().beginFill(0);
        shape->graphics().drawRect(0, 0, 100, 100);
        return shape;
    };
    int ends = 0;
    // Replaying from within the end event must work while the effect is still finishing. The
    // counter stops it after the second run.
    effect.addEventListener(MaskEffect::EFFECT_END, stage.get(), [&] {
        if (++ends == 1)
            effect.play();
    });

    effect.play();
    clock.advance(100);
    EXPECT_THAT(picture().pixel(10, 50), IsColor(0xFFFF0000));
    EXPECT_THAT(picture().pixel(90, 50), IsColor(0xFFFFFFFF));
    clock.advance(1000);
    EXPECT_EQ(ends, 2);
    // The effect must take its mask shape off the target again, not just stop using it.
    EXPECT_EQ(target->mask(), nullptr);
    EXPECT_EQ(target->numChildren(), 0);
}

} // namespace
