/*
 * Checks a text area's marquee, its scrolling by finger and its links. Time moves only when a test
 * advances the clock: travel() does so and returns the shift of the text, negative to the left.
 * The marquee's speed is really a delay, so a larger number is slower: at 50 the text goes 3 units
 * every 50 ms. The widget sits in a scaled holder, so pointer positions are given in the holder's
 * units and converted to the stage's.
 */
#include "runtime/input/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "widgets/WidgetTest.h"
#include "widgets/YxTextArea.h"

namespace yorvex {
namespace {

class TextAreaTest : public WidgetTest {
protected:
    void SetUp() override
    {
        area = show<YxTextArea>(100, 40);
        area->setHtmlText(
            "a line that is a good deal wider than the widget that shows it, and then goes on for a while, and on");
        settle();
    }

    /// How far the text moves to the right in that time.
    double travel(double milliseconds)
    {
        const double before = area->textField().x();
        clock.advance(milliseconds);
        return area->textField().x() - before;
    }

    void hover(double x) { stage->pointer().move(holder->localToGlobal({x, 20})); }

    std::shared_ptr<YxTextArea> area;
};

TEST_F(TextAreaTest, AMarqueeRunsOutAndComesBackFromTheOtherSide)
{
    area->setMarqueeSpeed(50);
    // 500 ms hold ten steps of 3.
    EXPECT_EQ(travel(500), -30);
    EXPECT_EQ(area->textField().layout().lines().size(), 1U);
    area->setMarqueeSpeed(50);
    EXPECT_EQ(travel(50), -3) << "a refresh must not send it back to its start";

    int steps = 0;
    while (travel(50) < 0 && steps < 1000)
        ++steps;
    // The 11 are the ten steps and the one step taken before the loop. All steps together cover
    // the text's width, so it turns up on the right, at the widget's width of 100, just when its
    // end has left on the left.
    EXPECT_NEAR((steps + 11) * 3, area->textField().textWidth(), 3);
    EXPECT_NEAR(area->textField().x(), 100, 4);

    // A negative speed ends the marquee: the text wraps into lines again and no timer is left
    // behind.
    area->setMarqueeSpeed(-1);
    settle();
    EXPECT_GT(area->textField().layout().lines().size(), 1U);
    EXPECT_FALSE(clock.hasPendingWork());
}

TEST_F(TextAreaTest, AFastMarqueeTakesFewerLargerStepsAtTheSameSpeed)
{
    // A second's travel stays shorter than the text, so that it does not come round.
    for (const double delay : {10.0, 20.0, 25.0}) {
        area->setMarqueeSpeed(delay);
        int moves = 0;
        double travelled = 0;
        for (int frame = 0; frame < 60; ++frame) {
            const double moved = travel(runtime::Clock::framePeriod);
            travelled += moved;
            moves += moved != 0;
        }
        EXPECT_LE(moves, 30) << delay;
        // A delay of 10 asks for 300 units in the second; with at most 30 moves, each must average
        // 10 or more. The tolerance is three steps of 3.
        EXPECT_NEAR(travelled, -3 * 1000 / delay, 3 * 3) << delay;
        area->setMarqueeSpeed(0);
        settle();
    }
}

TEST_F(TextAreaTest, AMarqueeOfTenThousandCharactersStaysOneLine)
{
    const QString words = "status ok ";
    area->setMarqueeSpeed(50);
    area->setText(words.repeated(10));
    settle();
    const double shortWidth = area->textField().textWidth();
    const double lineHeight = area->textField().textHeight();

    area->setText(words.repeated(1000));
    settle();
    ASSERT_EQ(area->textField().text().size(), 10'000);
    EXPECT_EQ(area->textField().layout().lines().size(), 1U);
    EXPECT_EQ(area->textField().textHeight(), lineHeight);
    // A hundred times the characters must give about a hundred times the width; the slack is one
    // short text, or 1%.
    EXPECT_NEAR(area->textField().textWidth(), 100 * shortWidth, shortWidth);
    EXPECT_EQ(travel(50), -3);
}

TEST_F(TextAreaTest, ThePointerPausesAndSteersAMarquee)
{
    area->setMarqueeSpeed(50);
    // The middle of the widget halts the text, a place near the right edge drives it to the right
    // at the usual pace, and leaving the widget lets it run left again.
    hover(50);
    EXPECT_EQ(travel(100), 0);
    hover(90);
    EXPECT_EQ(travel(100), 6);
    hover(500);
    EXPECT_EQ(travel(100), -6);
    area->setEditMode(true);
    settle();
    EXPECT_EQ(travel(100), 0);
}

TEST_F(TextAreaTest, LongTextScrollsUnderTheFinger)
{
    drag(holder->localToGlobal({50, 35}), holder->localToGlobal({50, 20}));
    // The finger moves 15 in the holder's units, which its scale makes 22.5 on the stage; the
    // scroll must come out as 15 again.
    EXPECT_NEAR(area->textField().scroll().y(), 15, 1e-6);
}

TEST_F(TextAreaTest, ALinkTakesItsClickFromTheHolderUnlessEditing)
{
    int holderClicks = 0;
    holder->addEventListener(runtime::MouseEvent::CLICK, stage.get(), [&] { ++holderClicks; });
    for (const char* target : {"event:web1", "http://example.org/", "javascript:alert(1)"}) {
        area->setHtmlText(QString("<a href='%1'>a link</a>").arg(target));
        tap({12, 9});
    }
    EXPECT_EQ(holderClicks, 0);
    // Beside the link the click does reach the holder, which shows that the zero above is the
    // links' doing.
    tap({80, 30});
    EXPECT_EQ(holderClicks, 1);

    area->setHtmlText("<a href='event:edited'>a link</a>");
    area->setEditMode(true);
    tap({12, 9});
    // The event link went to the application and the web link to the browser. The script link and
    // the one tapped while editing reached neither.
    EXPECT_EQ(application->links, QStringList("web1"));
    EXPECT_EQ(opened, QStringList("http://example.org/"));
}

// A tab that is not shown wakes nobody: its ticker's timer rests, and goes on from where it stood once the tab shows.
TEST_F(TextAreaTest, AMarqueeOffScreenRunsNoTimerAndGoesOnWhenShown)
{
    area->setMarqueeSpeed(50);
    EXPECT_EQ(travel(100), -6);
    stage->setOnScreen(false);
    EXPECT_EQ(travel(500), 0);
    EXPECT_FALSE(clock.hasPendingWork());

    stage->setOnScreen(true);
    // The 500 ms off screen are not made up for: the text moves by 6, not by 36.
    EXPECT_EQ(travel(100), -6);
}

TEST_F(TextAreaTest, AMarqueeWaitsForItsText)
{
    area->setHtmlText("");
    area->setMarqueeSpeed(50);
    settle();
    EXPECT_EQ(travel(500), 0);
}

} // namespace
} // namespace yorvex
