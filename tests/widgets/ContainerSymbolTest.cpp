/*
 * Draws the container symbol at several sizes and checks the numbers of its circle and caption,
 * then reads single pixels to see which lower corner each badge fills.
 */
#include "components/controls/Label.h"
#include "widgets/Circle.h"
#include "widgets/WidgetTest.h"
#include "widgets/YxContainer.h"

namespace yorvex {
namespace {

using ContainerSymbolTest = WidgetTest;

TEST_F(ContainerSymbolTest, CircleAndCaptionFollowTheSize)
{
    const auto symbol = show<YxContainer>(120, 120);
    symbol->setProperty("borderWeight", 2);
    // The numbers fit centre = (width + height) / 4, radius = centre - border and font = width /
    // 5, with the border scaled by width / 120: for 240 by 60, 300 / 4 = 75 and 75 - 4 = 71.
    const struct {
        QSizeF size;
        double radius, centre, fontSize;
    } cases[] = {{{120, 120}, 58, 60, 24}, {{60, 60}, 29, 30, 12}, {{240, 60}, 71, 75, 48}};
    for (const auto& [size, radius, centre, fontSize] : cases) {
        symbol->setSize(size.width(), size.height());
        settle();
        EXPECT_EQ(symbol->container().radius(), radius);
        EXPECT_EQ(symbol->container().position(), QPointF(centre, centre));
        EXPECT_EQ(symbol->containerLabel().textFormat().size, fontSize);
    }
}

TEST_F(ContainerSymbolTest, EachBadgeHasItsCorner)
{
    const auto symbol = show<YxContainer>(240, 240);
    // Blue shows where no badge covers the symbol, so the right corner tells that the schedule
    // badge keeps to the left.
    symbol->setStyle("backgroundColor", 0x0000FF);
    symbol->setHasSchedule(true);
    settle();
    EXPECT_THAT(pixelAt({3, 224}), support::IsColor(0xFFFFFFFF));
    EXPECT_THAT(pixelAt({237, 224}), support::IsColor(0xFF0000FF));
    symbol->setHasAction(true);
    EXPECT_THAT(pixelAt({237, 224}), support::IsColor(0xFFFFFFFF));
}

} // namespace
} // namespace yorvex
