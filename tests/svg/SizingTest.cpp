/*
 * Resizes drawn symbols with setSize and compares element boxes and painted pixels with values
 * worked out by hand. The tests cover how locks share out the new room, that the result depends on
 * the final size and not on the way there, how often elements are matched against the sheets, and
 * how a viewBox stretches or keeps its aspect ratio. Boxes are read from the element with the id
 * "it", so a drawing whose box is checked has to carry that id.
 */
#include "Documents.h"

#include "svg/style/SVGStyleProperties.h"
#include "svg/text/SVGTextSpanElement.h"

namespace dravlo::svg::test {
namespace {

using support::IsNear;

/// A part of 80 by 20 at (10, 10) in a symbol of 100 by 50.
std::shared_ptr<SVGSVGElement> symbolWith(const QString& part)
{
    // The part needs a %1, which takes the id and the geometry.
    return drawn(part.arg("id='it' x='10' y='10' width='80' height='20'"), "width='100' height='50'");
}

TEST(Sizing, LaysAPartOutByItsLocks)
{
    // Unlocked, the part scales with the symbol: doubling turns x 10 into 20 and width 80 into
    // 160. Locking opposite edges keeps both margins, so "all" gives 200 - 10 - 10 = 180 by 100 -
    // 10 - 20 = 70. One locked edge keeps the size and that margin, a centre lock puts the part in
    // the middle at (200 - 80) / 2 = 60, and "left" wins over "hcenter".
    const struct {
        QString lock;
        QSizeF size;
        QRectF box;
    } cases[] = {
        {"none", {200, 100}, {20, 20, 160, 40}},
        {"all", {200, 100}, {10, 10, 180, 70}},
        {"left right", {200, 100}, {10, 20, 180, 20}},
        {"right bottom", {200, 100}, {110, 60, 80, 20}},
        {"left hcenter top", {200, 100}, {10, 10, 80, 20}},
        {"hcenter vcenter", {200, 100}, {60, 40, 80, 20}},
        {"left right", {10, 50}, {1, 10, 8, 20}},
        {"top bottom vcenter", {100, 25}, {10, 5, 80, 10}},
    };
    // In the last two cases the margins no longer fit and scaling takes over: a width of 10 cannot
    // hold margins of 20, so x 10 becomes 1 and width 80 becomes 8.
    for (const auto& [lock, size, box] : cases) {
        for (const char* tag : {"rect", "svg"}) {
            const auto symbol = symbolWith("<g k:lock='" + lock + "'><" + tag + " %1/></g>");
            symbol->setSize(size.width(), size.height());
            EXPECT_THAT(boxOfIt(*symbol), IsNear(box)) << tag << ' ' << qPrintable(lock);
        }
    }
}

TEST(Sizing, EndsAsOneResizeToTheLastSizeDoesEvenThroughZero)
{
    for (const char* part : {"<rect %1/>", "<rect %1 k:lock='all'/>", "<rect %1 k:lock='right vcenter'/>",
                             "<svg %1 k:lock='all'><rect width='40' height='10' fill='red'/></svg>",
                             "<path %1 d='M10 10 h40 a20 10 30 0 1 20 20 z' stroke='red' stroke-width='3'/>"}) {
        const auto direct = symbolWith(part);
        direct->setSize(150, 150);
        const auto roundabout = symbolWith(part);
        for (const double size : {300.0, 0.0, 20.0, 77.7, 150.0})
            roundabout->setSize(size, size);

        // A box worked out by scaling the previous one could not come back from zero, since any
        // factor leaves zero at zero.
        EXPECT_THAT(boxOfIt(*roundabout), IsNear(boxOfIt(*direct), 1e-4)) << part;
        EXPECT_EQ(support::countDifferences(pictureOf(*roundabout), pictureOf(*direct), 8), 0) << part;
    }
}

TEST(Sizing, MatchesEachElementAgainstTheSheetsOnceForTheResizeAndTheDrawAfterIt)
{
    const auto symbol = drawn("<style>.frame{lock:all} .caption{font-size:12px;wordwrap:true}</style>"
                              "<g class='frame'><rect width='80' height='20'/>"
                              "<text class='caption'><k:textfield>Core router</k:textfield></text></g>",
                              "width='100' height='50'");
    // The counter belongs to no single document and has already counted the first draw, so the
    // test goes by the difference.
    const std::uint64_t before = SVGStyleProperties::matchedCount();
    symbol->setSize(200, 100);
    ASSERT_EQ(symbol->getElementsByClass<SVGTextSpanElement>().size(), 1U);
    // The document, the group, the rectangle, the text and the span of its one line, each once.
    EXPECT_EQ(SVGStyleProperties::matchedCount() - before, 5U);
}

TEST(Sizing, KeepsTheRadiusOfACircleAndTheScaleOfTheView)
{
    const auto symbol =
        drawn("<circle id='it' cx='20' cy='20' r='5'/>", "width='100' height='100' viewBox='0 0 50 50'");
    symbol->setSize(200, 100);
    // The scale stays 2, so the viewBox widens from 50 to 200 / 2 = 100 units. The centre moves
    // along from 20 to 40 while the radius stays, and the box starts at 40 - 5 = 35.
    EXPECT_THAT(boxOfIt(*symbol), IsNear(QRectF(35, 15, 10, 10), 0.01));
    EXPECT_EQ(symbol->scaleX(), 2);
    EXPECT_EQ(symbol->viewbox().width(), 100);
}

/// The smallest rectangle that holds the picture's red pixels.
QRect redExtent(const QImage& picture)
{
    QRect extent;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // A pixel counts from about half coverage, so the soft rim of a circle still gives
            // whole-pixel bounds. A picture without red gives a null rectangle.
            if (qAlpha(pixel) > 127 && qRed(pixel) > 127 && qGreen(pixel) < 128)
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

TEST(Sizing, FitsAViewBoxThatKeepsItsAspectRatioIntoThePlaceItIsGiven)
{
    // A round glyph in a place of 20 by 20 at (10, 10), drawn around (50, 50) of its own coordinates.
    const QString glyph = "<svg id='it' x='10' y='10' width='20' height='20' viewBox='40 40 20 20' "
                          "preserveAspectRatio='%1'><circle cx='50' cy='50' r='10' fill='red'/></svg>";
    // The circle fills its viewBox, so its red extent shows where the viewBox lands. "meet" takes
    // the smaller factor: at 300 by 300 the place is 60 by 120, the factors are 3 and 6, and the
    // circle, 60 wide, starts at y 60 + (120 - 60) / 2 = 90. "slice" takes the larger factor, 2 in
    // the last case, which makes the circle 40 high before the cut.
    const struct {
        const char* aspect;
        QSizeF size;
        QRectF place;
        QRect circle;
    } cases[] = {
        {"none", {100, 50}, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"xMidYMid meet", {100, 50}, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"xMidYMid meet", {200, 50}, {20, 10, 40, 20}, {30, 10, 20, 20}},
        {"xMidYMid", {50, 100}, {5, 20, 10, 40}, {5, 35, 10, 10}},
        {"xMidYMid meet", {300, 300}, {30, 60, 60, 120}, {30, 90, 60, 60}},
        {"xMinYMax meet", {200, 50}, {20, 10, 40, 20}, {20, 10, 20, 20}},
        {"defer xMaxYMax", {50, 100}, {5, 20, 10, 40}, {5, 50, 10, 10}},
        // Cut two pixels outside its place, as every viewport is.
        {"xMidYMid slice", {200, 50}, {20, 10, 40, 20}, {20, 8, 40, 24}},
    };
    for (const auto& [aspect, size, place, circle] : cases) {
        SCOPED_TRACE(testing::Message() << aspect << ' ' << size.width() << 'x' << size.height());
        const auto symbol = drawn(glyph.arg(aspect), "width='100' height='50'");
        symbol->setSize(size.width(), size.height());
        EXPECT_THAT(boxOfIt(*symbol), IsNear(place, 1e-9));
        EXPECT_EQ(redExtent(pictureOf(*symbol)), circle);
        // The viewBox stays, and so does the fit through a round trip.
        const auto& it = static_cast<const SVGSVGElement&>(*symbol->getElementById("it"));
        EXPECT_EQ(it.viewbox().toString(), "40 40 20 20");
        EXPECT_EQ(redExtent(pictureOf(*writtenAndRead(*symbol))), circle);
    }
}

TEST(Sizing, ReadsOnlyTheAspectRatiosOfTheStandard)
{
    const struct {
        const char* text;
        const char* written; ///< Empty where each axis is scaled by itself.
    } cases[] = {
        {"xMidYMid meet", "xMidYMid meet"},
        {"  xMinYMax ", "xMinYMax meet"},
        {"defer xMaxYMin slice", "xMaxYMin slice"},
        {"none", ""},
        {"xmidymid", ""},
        {"xMidYMid cover", ""},
        {"xMidYMid meet x", ""},
        {"xMidYTop", ""},
        {"", ""},
    };
    // Accepted text comes back in one form: outer blanks and "defer" go, and a missing second word
    // becomes "meet". A name in the wrong case, an unknown word or a word too many discards the
    // whole text, not just the odd part.
    for (const auto& [text, written] : cases) {
        SVGViewbox viewbox;
        viewbox.parseAspectRatio(QString(text));
        EXPECT_EQ(viewbox.aspectRatioText(), written) << text;
        EXPECT_EQ(viewbox.keepsAspectRatio(), *written != 0) << text;
    }
    // Without one, a viewBox of another shape stretches as before.
    const auto stretched =
        drawn("<rect width='10' height='10' fill='red'/>", "width='100' height='50' viewBox='0 0 10 10'");
    // The scale is 10 across and 5 down; one common factor would leave part of the picture
    // unpainted.
    EXPECT_EQ(redExtent(pictureOf(*stretched)), QRect(0, 0, 100, 50));
    EXPECT_FALSE(stretched->writeSVG().findAttribute("preserveAspectRatio"));
}

} // namespace
} // namespace dravlo::svg::test
