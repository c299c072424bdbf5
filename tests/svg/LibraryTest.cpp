/*
 * Checks that a library lists its symbols by group and hands out copies that work without it. One
 * fixture document holds the sheet, the gradients and the groups.
 */
#include "Documents.h"

#include "svg/XSVGLibrary.h"

namespace dravlo::svg::test {
namespace {

class LibraryTest : public testing::Test {
protected:
    std::shared_ptr<XSVGLibrary> library = runtime::make<XSVGLibrary>(documentXml(R"(
        <defs>
          <style>.lit { fill: url(#placed) }</style>
          <linearGradient id='stops'><stop stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>
          <linearGradient id='placed' xlink:href='#stops' gradientUnits='userSpaceOnUse' x1='5' x2='45'/>
          <linearGradient id='unused'/>
        </defs>
        <g k:groupid='People' transform='translate(300,120)'>
          <g k:spriteid='b' transform='scale(2)'><rect class='lit' x='5' y='5' width='40' height='10'/></g>
          <svg k:spriteid='a' x='0.1' y='70' width='100' height='16'/>
        </g>
        <rect k:spriteid='c' k:groupid='basic' width='9' height='9'/>
        <rect k:spriteid='c' k:groupid='__sys__' width='7' height='7'/>
        <g k:groupid='Empty'/>)"));
};

TEST_F(LibraryTest, ListsSymbolsByGroup)
{
    // The names are sorted by character code, P before the underscore before b, and the group
    // without sprites is left out. Sprites within a group keep the order of the document.
    EXPECT_EQ(library->groupnames(), QStringList({"People", "__sys__", "basic"}));
    EXPECT_EQ(library->getSpriteNamesForGroup("People"), QStringList({"b", "a"}));
    EXPECT_EQ(library->spritenames().size(), 3);
    // Two sprites are called c; the one in __sys__, which also comes later, is found.
    EXPECT_EQ(library->cloneSprite("c")->width(), 7);
    EXPECT_EQ(library->cloneSprite("missing"), nullptr);
    EXPECT_NE(library->getGradient("stops"), nullptr);
    EXPECT_EQ(library->getGradient("unused"), nullptr);
}

TEST_F(LibraryTest, CopiesStandAtTheOriginWithTheirGradientsAndOutliveIt)
{
    const auto copy = library->cloneSprite("b");
    const auto frame = library->cloneSprite("a");
    // The library is dropped before the copy is drawn, so the copy must already hold its style and
    // gradient.
    library.reset();
    copy->draw();

    EXPECT_EQ(copy->id(), "b");
    // The rect of 40 by 10 is doubled, while its own offset and the group's shift are gone.
    EXPECT_THAT(copy->getBounds(nullptr), support::IsNear(QRectF(0, 0, 80, 20)));
    EXPECT_THAT(frame->getRect(nullptr), support::IsNear(QRectF(0, 0, 100, 16)));
    for (const QImage& picture : {pictureOf(*copy), pictureOf(*writtenAndRead(*copy))}) {
        // The gradient runs from 5 to 45, just the span of the rect, so the copy goes from red at
        // its left edge to blue at its right.
        EXPECT_THAT(picture.pixel(0, 10), support::IsColor(red, 4));
        EXPECT_THAT(picture.pixel(79, 10), support::IsColor(blue, 4));
    }
}

} // namespace
} // namespace dravlo::svg::test
