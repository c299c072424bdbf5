/*
 * Checks a button that unfolds into a grid of icons, and a bar of such buttons, by moving a
 * simulated pointer over a stage and advancing a simulated clock. Two things are observed: the
 * events, which the fixture collects as short texts, and the number of red pixels, which tells how
 * many icons are shown and how large they are. Taking the events also empties the list, so each
 * expectation covers just what happened since the one before.
 */
#include "support/StageTest.h"

#include "diagram/controls/GriddedButtonBar.h"
#include "diagram/controls/GriddedButtonEvent.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {
namespace {

class SquareIcon final : public GridIcon {
public:
    void setStyleName(const QString& item) override { setName(item); }
    void setActualSize(double width, double height) override
    {
        // An icon that shrinks from 20 back to 16 would otherwise keep its larger square and spoil
        // the pixel count.
        graphics().clear();
        graphics().beginFill(0xFF0000);
        graphics().drawRect(0, 0, width, height);
    }
};

std::shared_ptr<GridIcon> makeSquare()
{
    return runtime::make<SquareIcon>();
}

/// An active button of four items in cells of 20: "a" alone, then "b" and "c", then "d" beside an empty cell.
class GriddedButtonTest : public support::StageTest {
protected:
    GriddedButtonTest()
    {
        using Event = GriddedButtonEvent;
        for (const auto type : {Event::COLLAPSING, Event::COLLAPSED, Event::EXPANDING, Event::EXPANDED,
                                Event::SELECTION_CHANGED, Event::ICON_CLICKED, Event::ICON_DRAG}) {
            button->addEventListener(type, stage.get(), [this](Event& event) {
                // With nothing selected the item is empty; trimming then drops the separating
                // space, so the entry reads just "selchanged".
                m_events << (QString::fromStdString(event.type()).remove('_') + ' ' + event.selecteditem).trimmed();
            });
        }
        button->activate(true);
    }

    QString takeEvents() { return std::exchange(m_events, {}).join(", "); }
    int iconPixels() const { return support::countPixels(picture(), 0xFFFF0000); }
    void move(double x, double y) { stage->pointer().move({x, y}); }
    void finishMovement() { clock.advance(250); }

    std::shared_ptr<GriddedButton> button =
        stage->addChild(runtime::make<GriddedButton>(QStringList{"a", "b", "c", "d"}, makeSquare));

private:
    QStringList m_events;
};

TEST_F(GriddedButtonTest, HasItsFirstItemAloneAboveASquareOfTheOthers)
{
    const struct {
        int items;
        QSize grid;
    } cases[] = {{1, {1, 1}}, {2, {1, 2}}, {3, {2, 2}}, {5, {2, 3}}, {6, {3, 3}}, {10, {3, 4}}, {11, {4, 4}}};
    // The items after the first fill ceil(sqrt(n - 1)) columns: 6 items leave 5 others, in 3
    // columns and 2 rows, and the first item's own row makes it 3 by 3.
    for (const auto& [items, grid] : cases) {
        const auto made = runtime::make<GriddedButton>(QStringList(items, "x"), makeSquare);
        EXPECT_EQ(QSize(made->columns(), made->rows()), grid) << items;
    }
    EXPECT_EQ(runtime::make<GriddedButton>(QStringList{"x"}, [] { return nullptr; })->numChildren(), 0);
}

TEST_F(GriddedButtonTest, UnfoldsUnderThePointerAndHighlightsTheItemThere)
{
    move(30, 30);
    EXPECT_EQ(takeEvents(), "");
    EXPECT_NEAR(iconPixels(), 16 * 16, 8);

    move(10, 10);
    finishMovement();
    move(30, 30);
    EXPECT_EQ(takeEvents(), "expanding, selchanged a, expanded, selchanged c");
    // The highlighted "c" fills its whole cell of 20, while the other three icons keep their 16.
    EXPECT_NEAR(iconPixels(), 3 * 16 * 16 + 20 * 20, 8);

    // Both points lie in empty cells, beside "d" and beside "a", so the selection is cleared once
    // and the second move adds no event.
    move(30, 50);
    move(30, 10);
    move(90, 90);
    finishMovement();
    EXPECT_EQ(takeEvents(), "selchanged, collapsing, collapsed");
    EXPECT_NEAR(iconPixels(), 16 * 16, 8);
}

TEST_F(GriddedButtonTest, RequestsMadeDuringAMovementWaitAndCancelInPairs)
{
    for (const bool collapsed : {false, true, false})
        button->setCollapsed(collapsed);
    finishMovement();
    EXPECT_EQ(takeEvents(), "expanding, expanded");

    button->setCollapsed(true);
    button->setCollapsed(false);
    finishMovement();
    // One advance ends the folding, the other the unfolding that waited for it; no "collapsed" is
    // reported in between.
    finishMovement();
    EXPECT_EQ(takeEvents(), "collapsing, expanding, expanded");
    EXPECT_FALSE(button->collapsed());
}

TEST_F(GriddedButtonTest, APressedIconIsDraggedThenClickedAndKeepsThePointerToItself)
{
    int heardByStage = 0;
    for (const auto type : {runtime::MouseEvent::MOUSE_DOWN, runtime::MouseEvent::MOUSE_UP})
        stage->addEventListener(type, stage.get(), [&] { ++heardByStage; });

    stage->pointer().press({10, 10});
    move(11, 11);
    move(12, 12);
    stage->pointer().release({12, 12});
    EXPECT_EQ(takeEvents(), "expanding, selchanged a, icondrag a, icondrag a, iconclicked a");
    EXPECT_EQ(heardByStage, 0);

    stage->pointer().press({10, 10});
    move(90, 90);
    // Leaving with the icon pressed counts as a click. "collapsing" is absent because the clock
    // has stood still since "expanding".
    EXPECT_EQ(takeEvents(), "iconclicked a, selchanged");
    // No icon is pressed any more, so the release belongs to whatever else follows the pointer.
    stage->pointer().release({10, 10});
    EXPECT_EQ(heardByStage, 1);
}

TEST_F(GriddedButtonTest, ABarSkipsEmptyListsAndMayBeRebuiltInsideItsOwnEvent)
{
    const auto bar = stage->addChild(runtime::make<GriddedButtonBar>());
    bar->setPosition({100, 100});
    bar->setCellmargin(12);
    EXPECT_EQ(bar->cellmargin(), 9);
    bar->setCellmargin(2);
    bar->setIcon(makeSquare);
    bar->setData({{"a"}, {}, {"b", "c"}});
    bar->setActivated(true);
    EXPECT_EQ(bar->measuredWidth(), 44);

    QStringList dragged;
    bar->addEventListener(GriddedButtonEvent::ICON_DRAG, stage.get(), [&](GriddedButtonEvent& event) {
        // Replaces the buttons while one of them is still dispatching, so the event has to outlast
        // the rebuild for the next line to read it.
        bar->setData({{"z"}});
        dragged << event.selecteditem + QString::number(event.index);
    });
    drag({135, 110}, {137, 112});
    finishMovement();
    // The index counts buttons, not lists: "b" stands in the third list, but the empty second one
    // gets no button, which makes it 1.
    EXPECT_EQ(dragged, QStringList{"b1"});
    EXPECT_EQ(bar->buttons().size(), 1U);
}

} // namespace
} // namespace dravlo::diagram
