/*
 * Checks what reaches the pixels: shapes, strokes, transforms, viewBoxes, gradients and dashes.
 * Most tests run a table of small documents through pictureOf() and either count the pixels of one
 * colour or probe single points. The counts are exact where edges fall on whole pixels, so the
 * expected numbers can be worked out from the geometry. The dash patterns are tried directly on an
 * ExtendedGraphics pen, without a document.
 */
#include "Documents.h"

#include "svg/gradients/SVGGradient.h"
#include "svg/graphics/ExtendedGraphics.h"

namespace dravlo::svg::test {
namespace {

using support::countPixels;
using support::IsColor;
using support::IsNear;

constexpr QRgb purple = 0xFF800080;

/// A gradient from red to blue with the id "g".
QString gradient(const QString& attributes, const QString& tag = "linearGradient")
{
    return QString("<defs><%1 id='g' %2><stop stop-color='red'/><stop offset='1' stop-color='blue'/></%1></defs>")
        .arg(tag, attributes);
}

/// The first pixels of a row, as '#' where there is paint and '.' where there is none.
QString rowOf(const QImage& picture, int y, int length)
{
    // Half-covered pixels are decided by an alpha above 128.
    QString row;
    for (int x = 0; x < length; ++x)
        row += qAlpha(picture.pixel(x, y)) > 128 ? '#' : '.';
    return row;
}

TEST(Shapes, AreDrawnOnWholePixels)
{
    // Positions and sizes lose their fractions one by one: the circle at 9.9 with radius 2.5 is
    // drawn at 9 with radius 2, so its box starts at 7 and is 4 wide. A radius of 0.9 becomes 0
    // and leaves an empty box. The points of a polygon keep their fractions.
    const std::pair<QString, QRectF> cases[] = {
        {"rect x='0.5' y='2.9' width='10.7' height='5'", {0, 2, 10, 5}},
        {"circle cx='9.9' cy='9' r='2.5'", {7, 7, 4, 4}},
        {"circle r='0.9' cx='5'", {}},
        {"ellipse cx='20' cy='20' rx='10' ry='5.5'", {10, 15, 20, 10}},
        {"line x1='1.5' x2='7.5' y2='3' stroke='red'", {1, 0, 6, 3}},
        {"polygon points='0.5,0.5 4.5,0.5 4.5,2'", {0.5, 0.5, 4, 1.5}},
    };
    for (const auto& [shape, box] : cases)
        EXPECT_THAT(boxOfIt(*drawn('<' + shape + " id='it'/>")), IsNear(box, 0.01)) << qPrintable(shape);
}

TEST(Shapes, FillByWindingAndJoinTheirClosedOutlines)
{
    // The inner square of the first figure runs the same way round as the outer one and is filled,
    // which gives 900. That of the second runs the other way and leaves a hole, 900 - 100 = 800.
    // An even-odd fill would cut both.
    EXPECT_EQ(
        countPixels(pictureOf("<path d='M0 0H30V30H0Z M10 10H20V20H10Z M40 0H70V30H40Z M50 10V20H60V10Z'/>"), black),
        900 + 800);
    // A stroke of 4 reaches 2 to either side of the square of 20, so it fills 24 by 24 less 16 by
    // 16. A corner left unjoined at the closing point would lower the count.
    EXPECT_EQ(countPixels(pictureOf("<path d='M10 10h20v20h-20z' fill='none' stroke='red' stroke-width='4'/>"), red),
              24 * 24 - 16 * 16);
    // A width of 0 means no stroke at all, not a hairline.
    EXPECT_EQ(countPixels(pictureOf("<rect width='9' height='9' fill='none' stroke='red' stroke-width='0'/>"), clear),
              100 * 100);
}

TEST(Shapes, StrokesHaveTheirCapsAndJointsInDegenerateCases)
{
    // With square caps of a 4 wide stroke, a line without length still paints 4 by 4 = 16 pixels.
    // A lone move paints nothing, and neither does a polyline of one point. The last row has no z
    // and comes back to its start only up to rounding, yet its corner must be joined like a closed
    // one.
    const std::pair<QString, int> redPixels[] = {
        {"path d='M20 20h0'", 16},
        {"path d='M20 20z m20 0c0 0 0 0 0 0 M60 20'", 2 * 16},
        {"line x1='90' y1='20' x2='90' y2='20'", 16},
        {"polyline points='20,20 20,20'", 16},
        {"polyline points='20,20'", 0},
        // The corner at which the square closes is joined, although the path goes on from there.
        {"path d='M10 10h20v20h-20z h5' style='stroke-linecap:butt'", 24 * 24 - 16 * 16},
        {"path d='M0 0h.1h.2h19.7v20h-19.7h-.3v-20z' transform='translate(9 9)' style='stroke-linecap:butt'",
         24 * 24 - 16 * 16},
    };
    for (const auto& [shape, count] : redPixels) {
        const QString styled = "<g fill='none' stroke='red' stroke-width='4' stroke-linecap='square'><%1/></g>";
        EXPECT_EQ(countPixels(pictureOf(styled.arg(shape)), red), count) << qPrintable(shape);
    }
}

TEST(Shapes, StrokesFollowAScaleOnceWhetherItIsBakedOrNot)
{
    // Length and width are both doubled by the scale, to 40 by 6. If optimize() baked the scale
    // into the path and the stroke kept it as well, the width would come out as 12.
    const auto document = drawn("<path d='M0 10H20' transform='scale(2)' stroke='red' stroke-width='3'/>");
    EXPECT_EQ(countPixels(pictureOf(*document), red), 40 * 6);
    document->optimize();
    EXPECT_EQ(countPixels(pictureOf(*document), red), 40 * 6);
    document->setSize(200, 100);
    // The resize doubles only the horizontal scale, so the line grows to 80 and its thickness
    // stays 6.
    EXPECT_EQ(countPixels(pictureOf(*document), red), 80 * 6);
}

// A document with points that must be red and points that must be clear. The tables leave the
// document empty, and the loops fill it in before the check.
struct PixelRow {
    QString document;
    std::vector<QPoint> painted;
    std::vector<QPoint> empty;
};

void expectPixels(const PixelRow& row)
{
    SCOPED_TRACE(qPrintable(row.document));
    const QImage picture = pictureOf(row.document);
    for (const QPoint point : row.painted)
        EXPECT_THAT(picture.pixel(point), IsColor(red)) << point.x() << ',' << point.y();
    for (const QPoint point : row.empty)
        EXPECT_THAT(picture.pixel(point), IsColor(clear)) << point.x() << ',' << point.y();
}

TEST(Transforms, ReadNumbersJoinedBySignsOrPointsAsPathDataDoes)
{
    const QString square = "<rect width='10' height='10' fill='red' transform='%1'/>";
    // A sign or a second decimal point starts a new number. So "60-20" is 60 and -20, and with the
    // following shift by 40 the square lands on (60, 20). "90+20+20" is a quarter turn about (20,
    // 20), which puts it at 30 to 40 across, and "2.5.5" scales by 2.5 and 0.5.
    const std::pair<QString, PixelRow> rows[] = {
        {"translate(60-20) translate(0 40)", {{}, {{61, 21}, {69, 29}}, {{5, 5}, {71, 25}}}},
        {"matrix(1 0 0 1 10-5)", {{}, {{15, 1}, {15, 4}}, {{15, 6}, {5, 1}}}},
        {"rotate(90+20+20)", {{}, {{31, 1}, {39, 9}}, {{5, 5}, {35, 11}}}},
        {"scale(2.5.5)", {{}, {{1, 1}, {24, 4}}, {{26, 2}, {5, 6}}}},
        // Two numbers: a rotation cannot use them, so the square stays where it is.
        {"rotate(45.5.5)", {{}, {{1, 1}, {9, 9}}, {{11, 5}}}},
    };
    // Taken by value because the document is written into the row.
    for (auto [transform, row] : rows) {
        row.document = square.arg(transform);
        expectPixels(row);
    }
}

TEST(Viewboxes, PutTheirCornerOnThePositionAtAnyScale)
{
    const QString nested = "<svg x='20' y='10' %1><rect x='10' y='10' width='20' height='20' fill='red'/></svg>";
    // In the first four rows the rect starts at the corner of the viewBox, so it has to start at
    // (20, 10) at any scale, even an uneven one. In the last row it lies 10 units inside, which at
    // a scale of 2 puts it at (40, 30), and the view cuts it off near x = 60. The empty points
    // keep some distance from the edges, as the clip leaves a margin.
    const std::pair<QString, PixelRow> rows[] = {
        {"width='40' height='40' viewBox='10 10 20 20'", {{}, {{21, 11}, {58, 48}}, {{18, 30}, {62, 30}, {40, 52}}}},
        {"width='20' height='40' viewBox='10 10 20 20'", {{}, {{21, 11}, {38, 48}}, {{18, 30}, {42, 30}}}},
        {"width='20' height='20' viewBox='10 10 20 20'", {{}, {{21, 11}, {38, 28}}, {{18, 20}, {42, 20}, {30, 32}}}},
        {"width='10' height='10' viewBox='10 10 20 20'", {{}, {{21, 11}, {28, 18}}, {{18, 15}, {32, 15}}}},
        {"width='40' height='40' viewBox='0 0 20 20'", {{}, {{41, 31}, {59, 49}}, {{38, 40}, {63, 40}}}},
    };
    for (auto [size, row] : rows) {
        row.document = nested.arg(size);
        expectPixels(row);
    }
}

TEST(Gradients, LieWhereTheirCoordinatesSay)
{
    const QString userSpace = "gradientUnits='userSpaceOnUse' ";
    // Each row names a point at the start, the middle and the end of the gradient. In the third,
    // the transform turns the axis downwards from y = 10 to 50; reflected beyond that, it is
    // halfway at 70 and red again at 90. In the last, the focus lies at x = 75, so the middle
    // towards the left edge is near 37.
    const struct {
        QString content;
        QPoint start;
        QPoint middle;
        QPoint end;
    } cases[] = {
        {gradient(userSpace + "x1='20' y1='20' x2='80' y2='80'") + "<rect width='99' height='99' %1/>",
         {20, 20},
         {30, 70},
         {80, 80}},
        {gradient("") + "<rect x='5' width='40' height='9' transform='scale(2)' %1/>", {10, 5}, {50, 5}, {89, 5}},
        {gradient(userSpace + "x2='40' gradientTransform='rotate(90) translate(10)' spreadMethod='reflect'")
             + "<rect width='9' height='99' %1/>",
         {5, 90},
         {5, 70},
         {5, 50}},
        {gradient("", "radialGradient") + "<rect width='100' height='60' %1/>", {50, 30}, {50, 45}, {99, 30}},
        {gradient("fx='75%'", "radialGradient") + "<rect width='100' height='100' %1/>", {74, 50}, {37, 50}, {0, 50}},
    };
    for (const auto& [content, start, middle, end] : cases) {
        SCOPED_TRACE(qPrintable(content));
        // gradient() has filled its own placeholders already, so the one left belongs to the rect.
        const QImage picture = pictureOf(QString(content).replace("%1", "fill='url(#g)'"));
        EXPECT_THAT(picture.pixel(start), IsColor(red, 10));
        EXPECT_THAT(picture.pixel(middle), IsColor(purple, 10));
        EXPECT_THAT(picture.pixel(end), IsColor(blue, 10));
    }
}

// A gradient moved this far away leaves only its last stop in view. The second transform shifts by
// 1e45 * 1e-5 = 1e40, more than a float can hold. The stroke is as wide as the picture is high, so
// it too must cover every pixel.
TEST(Gradients, PlacedBeyondReachPaintTheirLastColour)
{
    const QString userSpace = "gradientUnits='userSpaceOnUse' cx='50' cy='50' r='40' fx='60' ";
    const QString fill = "<rect width='100' height='100' fill='url(#g)'/>";
    const QString stroke = "<path d='M0 50H100' stroke='url(#g)' stroke-width='100'/>";
    for (const QString& shape : {fill, stroke}) {
        for (const QString transform : {"translate(1e300)", "scale(1e-5) translate(1e45 1e45)"}) {
            const QString content =
                gradient(userSpace + "gradientTransform='" + transform + "'", "radialGradient") + shape;
            SCOPED_TRACE(qPrintable(content));
            EXPECT_EQ(countPixels(pictureOf(content), blue), 100 * 100);
        }
    }
}

TEST(Gradients, OnAStrokeLeaveTheInsideEmptyAndColourEveryDash)
{
    // Along the top edge the dashes cover 0 to 10, 15 to 25, 30 to 40 and 45 to 55. So x = 42
    // falls into a gap and x = 50 into a dash, where the gradient of the whole box is halfway.
    const QImage picture = pictureOf(gradient("")
                                     + "<rect y='10' width='100' height='50' fill='none' stroke='url(#g)' "
                                       "stroke-width='4' stroke-dasharray='10,5'/>");
    EXPECT_THAT(picture.pixel(50, 30), IsColor(clear));
    EXPECT_THAT(picture.pixel(42, 10), IsColor(clear));
    EXPECT_THAT(picture.pixel(50, 10), IsColor(purple, 4));
}

TEST(Gradients, FollowAResizeOnceAndLeaveTheSharedOneAlone)
{
    const auto document = drawn(gradient("gradientUnits='userSpaceOnUse' x2='50'")
                                + "<rect width='50' height='50' fill='url(#g)' stroke='url(#g)'/>");
    document->setSize(200, 100);
    // The rect is now 100 wide, so its middle is at 50. A gradient that was not resized would be
    // blue there, and one resized twice would be only a quarter of the way.
    EXPECT_THAT(pictureOf(*document).pixel(50, 20), IsColor(purple, 4));
    // The definition serves both fill and stroke, so the resize must not leave a transform on it.
    EXPECT_EQ(document->getGradient("#g")->transformlist(), nullptr);
}

TEST(Gradients, InheritAlongChainsThatAreLongOrLoop)
{
    // The links lead from c0 up to c20000, on to start and from there back to c0, so the chain is
    // a loop. The only stop is in start, and the rect enters at c7, nearly 20,000 links away from
    // it.
    QString chain;
    for (int link = 0; link < 20'000; ++link)
        chain += QString("<linearGradient id='c%1' xlink:href='#c%2'/>").arg(link).arg(link + 1);
    const auto document = drawn(
        "<defs><radialGradient id='start' xlink:href='#c0'><stop stop-color='red'/></radialGradient>" + chain
        + "<linearGradient id='c20000' xlink:href='#start'/></defs>" + "<rect width='9' height='9' fill='url(#c7)'/>"
        + "<rect x='10' width='9' height='9' fill='url(#none)' fill-opacity='0.5'/>");
    for (const QImage& picture : {pictureOf(*document), pictureOf(*writtenAndRead(*document))}) {
        EXPECT_THAT(picture.pixel(4, 4), IsColor(red));
        // A reference to a missing gradient paints black, here at half opacity.
        EXPECT_THAT(picture.pixel(14, 4), IsColor(0x80000000));
    }
}

TEST(Dashes, KeepTheirPhaseAndAlwaysEnd)
{
    // The pattern goes on across the corners of the line: the stop at 7 does not restart it. Zero
    // lengths drop out, so {4, 0, 2} acts as 4 on and 2 off, and an odd list such as {4, 2, 1}
    // swaps dashes and gaps on each repeat. A line that begins 10,000,002 units to the left is 2
    // units into a dash at x = 0. Negative and vanishing lengths give a solid line, and a point at
    // infinity is left out.
    const struct {
        std::vector<double> pattern;
        std::vector<double> stops;
        QString row;
    } cases[] = {
        {{5, 5}, {0, 7, 20}, "#####.....#####....."},        {{4, 0, 2}, {0, 20}, "####..####..####..##"},
        {{4, 2, 1}, {0, 4, 20}, "####..#....##.####.."},     {{5, 5}, {-1e7 - 2, 1e7}, "###.....#####.....##"},
        {{5, -5}, {0, 20}, "####################"},          {{1e-300, 1e-300}, {0, 20}, "####################"},
        {{5, 5}, {0, 10, INFINITY}, "#####..............."},
    };
    for (const auto& [pattern, stops, row] : cases) {
        const auto node = runtime::make<runtime::Shape>();
        ExtendedGraphics pen(node->graphics());
        pen.dashedStyle(pattern);
        // Flat caps keep the dashes at their exact length, and a thickness of 2 about y = 1 fills
        // both rows of the picture.
        pen.lineStyle({.thickness = 2, .caps = Qt::FlatCap});
        pen.moveTo(stops.front(), 1);
        for (const double x : stops)
            pen.lineTo(x, 1);
        EXPECT_EQ(rowOf(runtime::snapshot(*node, {20, 2}), 0, 20), row);
    }
}

// Each dash of such a pen used to keep the rasteriser busy for seconds, and then drew nothing. A pen 1,350 wide,
// doubled by the scale, reaches every corner of the picture already, so any wider one must give the same stripes, but
// where the joins inside a dash are cut off.
TEST(Dashes, OfAPenFarWiderThanThePictureLookAsThoseOfOneThatJustSpansIt)
{
    const QString line = "<polyline points='5,70 20,90 35,70 50,90' transform='scale(2)' fill='none' stroke='red' "
                         "stroke-width='%1' stroke-dasharray='4,2'/>";
    const QString size = "width='1000' height='1000'";
    const auto spanning = static_cast<double>(countPixels(pictureOf(*drawn(line.arg(1350), size)), red));
    const auto vast = static_cast<double>(countPixels(pictureOf(*drawn(line.arg(2147483647), size)), red));
    // Rules out two empty pictures, which would agree as well.
    EXPECT_GT(spanning, 100'000);
    // One per cent is left for the joins that are cut off.
    EXPECT_NEAR(vast, spanning, spanning / 100);
}

TEST(Dashes, RunRoundAFigureThatIsStillFilled)
{
    const QString circle = "<circle cx='50' cy='50' r='40' fill='blue' stroke='red' stroke-width='6' %1/>";
    const QImage solid = pictureOf(circle.arg(""));
    const QImage dashed = pictureOf(circle.arg("stroke-dasharray='31.4'"));
    // The circumference is about 251, or 8 times 31.4. The single length serves as dash and gap
    // alike, so four of each fit and half of the solid outline remains.
    EXPECT_NEAR(countPixels(dashed, red), countPixels(solid, red) / 2.0, 30);
    EXPECT_THAT(dashed.pixel(50, 50), IsColor(blue));
    // The first dash starts at the rightmost point and runs downwards.
    EXPECT_THAT(dashed.pixel(90, 55), IsColor(red));
    // The last gap ends where the first dash begins, so just above the rightmost point there is no
    // paint.
    EXPECT_THAT(dashed.pixel(91, 45), IsColor(clear));
}

} // namespace
} // namespace dravlo::svg::test
