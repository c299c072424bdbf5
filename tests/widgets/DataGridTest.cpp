/*
 * Shows a three-column grid and checks it from outside: column widths, colours, text, links,
 * scrolling and header height. SetUp() builds the grid that the tests share through a member, and
 * the tests then give it widths, rows or new columns. Cell places, pixels and renderers follow
 * from layout, so settle() has to run between a change and the reading of them.
 */
#include "data/Json.h"
#include "widgets/WidgetTest.h"
#include "widgets/grid/DataGridHtmlItemRenderer.h"
#include "widgets/grid/YxDataGrid.h"

namespace yorvex {
namespace {

using data::parseJson;
using data::Value;
using support::IsColor;
using testing::ElementsAre;

class DataGridTest : public WidgetTest {
protected:
    void SetUp() override
    {
        grid = show<YxDataGrid>(500, 200);
        grid->setSelectable(false);
        // One white ground for all rows lets the colour test read 0xFFFFFFFF as a cell without a
        // colour of its own.
        grid->setStyle("alternatingItemColors", Value::list({0xFFFFFF}));
        grid->setColumns({YxDataGridColumn("a"), YxDataGridColumn("b"), YxDataGridColumn("c")});
    }

    std::vector<double> widths()
    {
        settle();
        return {grid->cellRect(0, 0).width(), grid->cellRect(0, 1).width(), grid->cellRect(0, 2).width()};
    }

    QRgb cellColor(int row, int column) const { return pixelAt(grid->cellRect(row, column).center()); }

    std::shared_ptr<YxDataGrid> grid;
};

TEST_F(DataGridTest, ColumnsTakePixelsThenSharesOfTheRest)
{
    grid->setColumnWidths(parseJson(R"([100, "30%", "70%"])"));
    // Pixels come off first: 500 - 100 leaves 400, of which 30% is 120 and 70% is 280.
    EXPECT_THAT(widths(), ElementsAre(100, 120, 280));
    // An empty list keeps the widths in force, so at 600 wide the shares divide 500 into 150 and
    // 350. A list of two for three columns is ignored as well.
    grid->setProperty("columnWidths", Value::list());
    grid->setWidth(600);
    EXPECT_THAT(widths(), ElementsAre(100, 150, 350));
    grid->setColumnWidths(parseJson(R"([10, 20])"));
    EXPECT_THAT(widths(), ElementsAre(100, 150, 350));
    // Digits in a string count as pixels, while 0 and a word name no width and split the remaining
    // 400 evenly.
    grid->setColumnWidths(parseJson(R"(["200", 0, "wide"])"));
    EXPECT_THAT(widths(), ElementsAre(200, 200, 200));
    // These add up to 1200 in a grid of 600, so each is halved.
    grid->setColumnWidths(parseJson(R"([600, 300, 300])"));
    EXPECT_THAT(widths(), ElementsAre(300, 150, 150));
}

TEST_F(DataGridTest, RowsAndCellsBringTheirOwnColours)
{
    grid->setDataProvider(
        parseJson(R"([{"bgColor": "0xFF0000", "b_bgcolor": 65280}, {"b_bgcolor": 65280}, {"c_bgcolor": "pink"}])"));
    settle();
    // The row's bgColor wins over the cell's own b_bgcolor.
    EXPECT_THAT(cellColor(0, 1), IsColor(0xFFFF0000));
    EXPECT_THAT(cellColor(1, 0), IsColor(0xFFFFFFFF));
    EXPECT_THAT(cellColor(1, 1), IsColor(0xFF00FF00));
    EXPECT_THAT(cellColor(2, 2), IsColor(0xFF000000));

    grid->setDataProvider(parseJson(R"([{}, {}, {}])"));
    settle();
    EXPECT_THAT(cellColor(0, 1), IsColor(0xFFFFFFFF)) << "a reused cell forgets its colour";
}

TEST_F(DataGridTest, CellsShowMarkupAndPrefixNumbersOnly)
{
    YxDataGridColumn column("a");
    column.usePrefix = true;
    grid->setColumns({column});
    grid->setDataProvider(parseJson(R"([{"a": 1500000}, {"a": "1500000"}, {"a": "<b>up</b> &amp; well"}, {}])"));
    settle();
    QStringList texts;
    for (int row = 0; row < 4; ++row)
        texts << grid->cellRenderer(row, 0)->text();
    EXPECT_EQ(texts, QStringList({"1.5M", "1500000", "up & well", ""}));
}

TEST_F(DataGridTest, LinksGoToTheApplicationOrToTheWebAndNowhereElse)
{
    grid->setDataProvider(
        parseJson(R"([{"a": "<a href='event:db1'>event link</a>", "b": "<a href='https://example.org/x'>web link</a>",
                                         "c": "<a href='file:///etc/passwd'>file link</a>"}])"));
    settle();
    // Each cell is tapped near both ends, yet the first two links may be followed just once each,
    // so one of the two taps has to miss the link text and do nothing.
    for (int column = 0; column < 3; ++column) {
        const QRectF cell = grid->cellRect(0, column);
        tap({cell.left() + 20, cell.center().y()});
        tap({cell.right() - 20, cell.center().y()});
    }
    EXPECT_EQ(application->links, QStringList("db1"));
    EXPECT_EQ(opened, QStringList("https://example.org/x"));
}

TEST_F(DataGridTest, ScrollingReachesTheLastOfManyRowsWithFewNodes)
{
    Value rows = Value::list();
    for (int row = 0; row < 10'000; ++row)
        rows.append(Value::map({{"a", row}}));
    grid->setDataProvider(rows);
    settle();
    EXPECT_EQ(grid->cellRenderer(20, 0), nullptr);

    // Dragging up by 120 pixels brings row 5 to the header's lower edge, which makes a row 24
    // pixels high.
    drag(holder->localToGlobal({250, 180}), holder->localToGlobal({250, 60}));
    settle();
    EXPECT_NEAR(grid->cellRect(5, 0).top(), grid->headerHeight(), 1e-6);
    // The wheel turns much further than the list is long; scrolling has to stop with the last
    // row's bottom at the grid's lower edge, 200.
    stage->pointer().wheel(holder->localToGlobal({250, 100}), -1e6);
    settle();
    EXPECT_EQ(grid->cellRenderer(9999, 0)->text(), "9999");
    EXPECT_NEAR(grid->cellRect(9999, 0).bottom(), 200, 1e-6);

    // The grid is still scrolled to its end here, so the short list has to bring row 0 back into
    // view.
    grid->setDataProvider(parseJson(R"([{"a": "only"}])"));
    settle();
    EXPECT_EQ(grid->cellRenderer(0, 0)->text(), "only");
}

TEST_F(DataGridTest, TurnedHeadersMakeRoomForTheColumnsPresent)
{
    grid->setLabelPosition("vertical");
    grid->setColumns({YxDataGridColumn("a long column header")});
    settle();
    // The first setLabelPosition() reached only the columns present at that time, so the new
    // column's header is still upright and one row high.
    EXPECT_EQ(grid->headerHeight(), grid->rowHeight());
    grid->setLabelPosition("vertical");
    settle();
    EXPECT_GT(grid->headerHeight(), 100);
}

} // namespace
} // namespace yorvex
