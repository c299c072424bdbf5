/*
 * Exercises the symbol library from loading to the pixels that come out of it: sized symbol
 * instances, icons, style rules and the sprites and links drawn with them. The library is shared
 * static state, reached through current() and replaced by load() or loadBundled(), so a test that
 * needs other symbols loads them before it asks for instances. Several tests compare an instance
 * that shows a shared drawing with one that was given its own tree, which must look the same. The
 * last tests run over the bundled symbols and measure what they draw in boxes of several shapes.
 */
#include "DiagramFixture.h"

#include "diagram/controls/SVGIcon.h"
#include "diagram/library/BundledDocument.h"
#include "diagram/library/SVGAsset.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Renderer.h"
#include "svg/text/SVGTextElement.h"
#include "svg/text/SVGTextSpanElement.h"

#include <QBuffer>

namespace dravlo::diagram {
namespace {

using support::IsColor;
using support::IsNear;

class SymbolLibraryTest : public DiagramFixture {
protected:
    // Makes the assorted fixture the current library and returns it. Some tests drop the result
    // and read the rules through SelectorLook, which takes just a selector and so depends on this
    // load.
    static SVGAssetLibrary& loadAssorted()
    {
        return SVGAssetLibrary::load(data::parseXml(support::readFixture("diagram/fixtures/assorted.svg")));
    }
};

TEST_F(SymbolLibraryTest, InstancesAreSizedAndKnowTheirActions)
{
    auto& library = SVGAssetLibrary::current();
    const auto sizeOf = [](const auto& asset) { return QSizeF(asset->width(), asset->height()); };
    EXPECT_EQ(sizeOf(library.getSVGAsset("box")), QSizeF(40, 40));
    // The box is 40 by 40 and by default keeps its proportions: the smaller of 100/40 and 50/40 is
    // 1.25, which gives 50 by 50. Passing false stretches it to the full size instead.
    EXPECT_EQ(sizeOf(library.getSVGAsset("box", QSizeF(100, 50))), QSizeF(50, 50));
    EXPECT_EQ(sizeOf(library.getSVGAsset("box", QSizeF(100, 50), false)), QSizeF(100, 50));
    EXPECT_EQ(sizeOf(library.getSysSVGAsset("link-annotation")), QSizeF(100, 16));
    // The lookup answers null for this id and does not throw, so callers have to check the result.
    EXPECT_EQ(library.getSVGAsset("annotation"), nullptr);

    const auto rack = library.getSVGAsset("rack");
    EXPECT_TRUE(rack->hasActionTrigger("link"));
    EXPECT_FALSE(rack->hasActionTrigger("textedit"));
    // The bounds are given in the coordinates of the object passed in, here the rack itself.
    // ElementsAre also fixes their order.
    EXPECT_THAT(rack->acceptActionBounds("composite", rack.get()),
                testing::ElementsAre(IsNear(QRectF(10, 15, 30, 30)), IsNear(QRectF(60, 15, 30, 30))));
}

TEST_F(SymbolLibraryTest, EqualInstancesShareOneDrawingAndChangingOneLeavesTheOthers)
{
    auto& library = loadAssorted();
    const auto flag = [&] { return library.getSVGAsset("flag", QSizeF(80, 40), false); };
    const auto a = flag();
    const auto b = flag();
    const auto own = flag();
    // This lookup is more than a check. Reaching for a part by its id gives the instance its own
    // tree, which is why own has no shared content below while a and b still do.
    ASSERT_NE(own->getElementById("cloth"), nullptr);
    ASSERT_NE(a->sharedContent(), nullptr);
    EXPECT_EQ(a->sharedContent(), b->sharedContent());
    // An instance that shows a shared drawing has no children of its own, so code that walks its
    // children finds nothing there.
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(own->sharedContent(), nullptr);

    // A shared drawing looks, measures, hits and writes as a tree of the instance's own.
    const auto pictureOf = [](const auto& asset) { return runtime::snapshot(*asset, {90, 50}); };
    // Both values of the flag are compared, since a shared drawing could agree with a tree of its
    // own under one and differ under the other.
    const auto boundsOf = [](const auto& asset) {
        return std::pair(asset->boundsUnder({}, true), asset->boundsUnder({}, false));
    };
    const QImage picture = pictureOf(own);
    EXPECT_EQ(pictureOf(a), picture);
    EXPECT_EQ(boundsOf(a), boundsOf(own));
    // The last point, at x 85, lies beyond the width of 80, so the comparison takes in a place
    // outside the instance as well.
    for (const QPointF point : {QPointF(70, 5), QPointF(20, 35), QPointF(2, 30), QPointF(85, 20)})
        EXPECT_EQ(a->hitTestPoint(point, true), own->hitTestPoint(point, true)) << point.x() << "," << point.y();
    EXPECT_EQ(a->writeSVG().toString(), own->writeSVG().toString());
    EXPECT_TRUE(a->hasActionTrigger("link") == own->hasActionTrigger("link"));

    // Painted once at a scale, a drawing serves every further instance as a stamp of its bitmap.
    const auto nodesPaintedFor = [&](int instances) {
        // The instances are 60 wide and 70 apart, so three of them end at 200 and fit the 250
        // pixels of the snapshot. None may fall outside it, or it might not be counted.
        const auto holder = runtime::make<runtime::Sprite>();
        for (int index = 0; index < instances; ++index)
            holder->addChild(library.getSVGAsset("flag", QSizeF(60, 30), false))->setX(70 * index);
        // The counter is global and runs on from one snapshot to the next, so the cost of this one
        // is the difference between two readings.
        const std::uint64_t before = runtime::Renderer::paintedNodeCount();
        runtime::snapshot(*holder, {250, 40});
        return runtime::Renderer::paintedNodeCount() - before;
    };
    // Subtracting the count for two instances cancels what both runs have in common and leaves the
    // cost of the third. That is a single node, however many parts the drawing has.
    EXPECT_EQ(nodesPaintedFor(3) - nodesPaintedFor(2), 1U);
    // A stamp keeps its place between pixels, as its vectors would.
    for (const double shift : {0.5, 0.25, 0.625}) {
        // At this point a still shows the shared drawing and own its tree, so the same shift is
        // painted along both paths and compared.
        const auto moved = QTransform::fromTranslate(shift, shift);
        EXPECT_EQ(support::countDifferences(runtime::snapshot(*a, {90, 50}, moved),
                                            runtime::snapshot(*own, {90, 50}, moved), 24),
                  0)
            << shift;
    }

    // Another size shows another drawing, and the old size the first one again.
    b->setSize(40, 40);
    EXPECT_NE(b->sharedContent(), a->sharedContent());
    EXPECT_THAT(b->getBounds(b.get()), IsNear(QRectF(0, 0, 40, 40)));
    EXPECT_EQ(pictureOf(a), picture);
    b->setSize(80, 40);
    // The drawing for 80 by 40 is still shown by a, and b finds that same one again by its size
    // instead of getting an equal copy.
    EXPECT_EQ(b->sharedContent(), a->sharedContent());

    // Editing a part, or a style of the instance's own, gives it a tree of its own and leaves the others alone.
    b->getElementById("cloth")->setStyleProperty("fill", "#00ff00");
    EXPECT_EQ(b->sharedContent(), nullptr);
    EXPECT_THAT(pictureOf(b).pixel(70, 5), IsColor(0xFF00FF00));
    a->setStyleProperty("opacity", "0.5");
    EXPECT_EQ(a->sharedContent(), nullptr);
    // Both a and b have left the shared drawing by now. A fresh instance still gets the unedited
    // picture, so neither edit leaked into what the library hands out.
    EXPECT_EQ(pictureOf(flag()), picture);
    EXPECT_EQ(boundsOf(flag()), boundsOf(own));
}

TEST_F(SymbolLibraryTest, OnlyDrawingsOfASymbolsSizeArePaintedThroughABitmap)
{
    // A drawing the size of a widget's frame is shown once, and a bitmap of it would only be blended under the widget
    // at each of its frames.
    auto& library = loadAssorted();
    const auto small = library.getSVGAsset("flag", QSizeF(80, 40), false);
    const auto frame = library.getSVGAsset("flag", QSizeF(600, 300), false);
    // As high as the small one but 1200 wide, so length alone is enough to rule out the bitmap.
    const auto strip = library.getSVGAsset("flag", QSizeF(1200, 40), false);
    // All three show shared drawings, so the differences in cacheAsBitmap() below come from size
    // and not from one having its own tree.
    ASSERT_TRUE(small->sharedContent() && frame->sharedContent() && strip->sharedContent());
    EXPECT_TRUE(small->cacheAsBitmap());
    EXPECT_FALSE(frame->cacheAsBitmap());
    EXPECT_FALSE(strip->cacheAsBitmap());

    // It follows the size that the instance shows, and looks the same either way.
    const auto own = library.getSVGAsset("flag", QSizeF(600, 300), false);
    // Called for its effect, with the result dropped: it gives own a tree, so the comparison below
    // sets a shared drawing against one that is not.
    own->getElementById("cloth");
    small->setSize(600, 300);
    EXPECT_FALSE(small->cacheAsBitmap());
    EXPECT_EQ(runtime::snapshot(*small, {610, 310}), runtime::snapshot(*own, {610, 310}));
    small->setSize(80, 40);
    EXPECT_TRUE(small->cacheAsBitmap());
}

TEST_F(SymbolLibraryTest, SpritesOfOneSymbolAndSizeShareADrawingUntilOneIsResized)
{
    DiagramSprite* a = addSprite("a", {100, 100});
    DiagramSprite* b = addSprite("b", {200, 100});
    settle();
    ASSERT_NE(a->sprite()->sharedContent(), nullptr);
    EXPECT_EQ(a->sprite()->sharedContent(), b->sprite()->sharedContent());
    // Covers a, which spans 100 to 140 both ways, with 10 pixels around it. It ends short of b at
    // x 200, so a change in this cut-out can only come from a.
    const QRect aroundA(90, 90, 60, 60);
    const QImage before = picture().copy(aroundA);
    EXPECT_TRUE(a->hitTest({120, 120}, true));

    b->setPlacement(QRectF(b->innerbox().topLeft(), QSizeF(60, 60)));
    settle();
    EXPECT_NE(b->sprite()->sharedContent(), a->sprite()->sharedContent());
    EXPECT_THAT(stageBox(b), IsNear(QRectF(200, 100, 60, 60)));
    // The point (255, 155) is inside b at 60 by 60 but outside its former 40 by 40, so both the
    // hit and the colour show that the new size is in use.
    EXPECT_TRUE(b->hitTest({255, 155}, true));
    EXPECT_THAT(picture().pixel(255, 155), IsColor(0xFF3366CC));
    EXPECT_THAT(stageBox(a), IsNear(QRectF(100, 100, 40, 40)));
    // The mirror of the check on b: x 145 is past the right edge of a at 140, but would hit if a
    // had grown to 60 along with b.
    EXPECT_FALSE(a->hitTest({145, 120}, true));
    EXPECT_EQ(picture().copy(aroundA), before);
}

TEST_F(SymbolLibraryTest, IconsComeFromTheirVariantWhoseGroupIsHidden)
{
    auto& library = loadAssorted();
    EXPECT_EQ(library.groupnames(), QStringList{"Basic"});
    EXPECT_EQ(library.sysgroupnames(), QStringList{"__sys__"});
    EXPECT_EQ(library.getDefaultSpriteIDs(), QStringList({"box", "pin-icon"}));

    const auto plain = library.getSVGIcon("box", 32, 32);
    const auto variant = library.getSVGIcon("pin", 32, 32);
    EXPECT_THAT(plain->image().pixel(16, 16), IsColor(0xFF3366CC));
    EXPECT_THAT(variant->image().pixel(16, 8), IsColor(0xFFFFCC00));
    // The icon is fitted into the 32 by 32 box with its proportions kept. Its drawing is twice as
    // wide as high, so it takes only 16 of the height, and the pixel read above at (16, 8) is its
    // centre.
    EXPECT_THAT(variant->getBounds(nullptr), IsNear(QRectF(0, 0, 32, 16)));
    // Equal cache keys mean that both icons refer to the same image data, so the second request
    // was not rendered anew.
    EXPECT_EQ(library.getSVGIcon("pin", 32, 32)->image().cacheKey(), variant->image().cacheKey());
    EXPECT_EQ(library.getSVGIcon("none", 32, 32), nullptr);
}

TEST_F(SymbolLibraryTest, APictureThatArrivesRedrawsItsIcons)
{
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QBuffer png;
    red.save(&png, "PNG");
    // The picture is embedded as a data URI, so the test needs no file. The symbol itself is a
    // plain rectangle and just its icon variant holds the picture, so red can come from the
    // variant alone.
    auto& library = SVGAssetLibrary::load(data::parseXml(
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:k='urn:yorvex:svg-extension' "
        "xmlns:xlink='http://www.w3.org/1999/xlink'><g k:spriteid='photo'><rect width='9' height='9'/></g>"
        "<g k:spriteid='photo-icon'><image width='20' height='20' xlink:href='data:image/png;base64,"
        + png.data().toBase64() + "'/></g></svg>"));
    QStringList loaded;
    library.addEventListener(SVGAssetLibraryEvent::IMAGE_LOADED, stage.get(),
                             [&](SVGAssetLibraryEvent& event) { loaded << event.spriteid; });
    // Asked for straight after the load, before the picture has arrived, so the icon exists but is
    // not yet red.
    EXPECT_THAT(library.getSVGIcon("photo", 16, 16)->image().pixel(8, 8), testing::Not(IsColor(0xFFFF0000)));
    // This icon is set up before the picture arrives and not touched again. The red pixel at the
    // end therefore shows that it redrew itself.
    const auto barIcon = stage->addChild(runtime::make<SVGIcon>());
    barIcon->setStyleName("photo");
    barIcon->setActualSize(SVGIcon::ICON_BIGSIZE, SVGIcon::ICON_BIGSIZE);

    // The comma operator runs settle() before each look at the list, so pending work gets its turn
    // while waiting.
    ASSERT_TRUE(support::waitUntil([&] { return settle(), !loaded.isEmpty(); }));
    // The event names the symbol the icon was asked for, not the variant that holds the picture,
    // and it comes once.
    EXPECT_EQ(loaded, QStringList{"photo"});
    EXPECT_THAT(library.getSVGIcon("photo", 16, 16)->image().pixel(8, 8), IsColor(0xFFFF0000));
    EXPECT_THAT(picture().pixel(20, 20), IsColor(0xFFFF0000));
}

TEST_F(SymbolLibraryTest, ApplicationRulesWinOverSystemRules)
{
    loadAssorted();
    EXPECT_EQ(SelectorLook::of(".lanescope-link").lineColor(), 0xFF0000U);
    EXPECT_EQ(SelectorLook::of(".lanescope-link").lineWidth(), 2);
    EXPECT_EQ(SelectorLook::of(".viewscope-link").dashes(), std::vector<double>({2, 4, 10, 4}));
    // Reading this fill raises an error and does not fall back to some default colour.
    EXPECT_EQ(errorCodeOf([] { SelectorLook::of(".link-ui").fillColor(); }), DiagramError::INTERNAL);
}

TEST_F(SymbolLibraryTest, ANewStyleSheetRestylesWhatIsDrawn)
{
    DiagramSprite* a = addSprite("a", {100, 100});
    addLink(a, addSprite("b", {300, 100}));
    settle();
    ASSERT_TRUE(a->allowannotation());

    SVGAssetLibrary::current().setLibrarystylesheet(".lanescope-link { stroke: #ff8800; stroke-width: 6; }");
    settle();
    // The sprites' centres are at y 120, where the link runs. A width of 6 reaches 3 pixels to
    // each side and so covers y 122, which a width of 2 would not, so this pixel proves both
    // colour and width.
    EXPECT_THAT(picture().pixel(200, 122), IsColor(0xFFFF8800));
    // The new sheet holds just the link rule. The permission to annotate, true under the former
    // sheet, goes with it, so setting a sheet replaces the rules and does not add to them.
    EXPECT_FALSE(a->allowannotation());
}

TEST_F(SymbolLibraryTest, AFailedLoadKeepsTheLibraryAndNoLibraryIsAnError)
{
    const SVGAssetLibrary* before = SVGAssetLibrary::getInstance();
    EXPECT_THROW(SVGAssetLibrary::load(data::parseXml("<html/>")), svg::SVGError);
    // The same pointer as before: a document that cannot be loaded must throw before the current
    // library is given up.
    EXPECT_EQ(SVGAssetLibrary::getInstance(), before);

    SVGAssetLibrary::unload();
    EXPECT_EQ(errorCodeOf([&] { runtime::make<DiagramAnnotation>(view.get()); }),
              DiagramError::LIBRARY_NOTINSTANCIATED);
}

TEST_F(SymbolLibraryTest, EveryBundledSymbolAndLinkScopeIsMapped)
{
    const auto& library = SVGAssetLibrary::loadBundled();
    QStringList wanted{"lanelink", "panellink", "viewlink"};
    for (const QString& id : library.spritenames()) {
        if (!id.endsWith("-icon"))
            wanted << id;
    }
    QStringList mapped;
    // An entry goes by its id attribute or, where it has none, by its element name.
    for (const auto& entry : bundledDocument("mappings.xml").children())
        mapped << entry.findAttribute("id").value_or(entry.name());
    // Order is free, but the two lists must match one to one, so a leftover or repeated mapping
    // fails just as a missing one does.
    EXPECT_THAT(mapped, testing::UnorderedElementsAreArray(wanted));
}

TEST_F(SymbolLibraryTest, BundledBadgesAndLightsStayRoundInBoxesOfAnyShape)
{
    SVGAssetLibrary::loadBundled();
    // The extent of the colour's pixels within a reach of a point.
    const auto extentNear = [](const QImage& picture, QRgb color, QPointF centre, double reach) {
        // Starts as a null rectangle, which a union ignores, so the extent grows from the first
        // matching pixel and stays empty when there is none.
        QRect extent;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // The differences of the three channels are added up, so slight blending at an
                // edge still counts as the colour. Alpha is left out.
                const bool isNear = std::abs(qRed(pixel) - qRed(color)) + std::abs(qGreen(pixel) - qGreen(color))
                                        + std::abs(qBlue(pixel) - qBlue(color))
                                    < 48;
                if (isNear && QLineF(centre, QPointF(x, y)).length() <= reach)
                    extent |= QRect(x, y, 1, 1);
            }
        }
        return extent.size();
    };
    const struct {
        const char* symbol;
        QRgb color;
        QPointF where; ///< As a share of the symbol's width and height.
        int diameter;
    } cases[] = {
        {"File Server", 0xFF242B32, {44 / 61.0, 47 / 64.0}, 34},
        {"Mail Server", 0xFF242B32, {44 / 61.0, 47 / 64.0}, 34},
        {"Camera", 0xFF7CC4F0, {0.5, 27 / 64.0}, 22},
        {"Server", 0xFF8FE0A4, {33 / 44.0, 12 / 64.0}, 3},
    };
    for (const QSizeF box : {QSizeF(300, 100), QSizeF(80, 200), QSizeF(64, 64), QSizeF(240, 240)}) {
        for (const auto& [symbol, color, where, diameter] : cases) {
            SCOPED_TRACE(testing::Message() << symbol << ' ' << box.width() << 'x' << box.height());
            const auto asset = SVGAssetLibrary::current().getSVGAsset(symbol, box, false);
            const QImage picture = runtime::snapshot(*asset, box.toSize(), {}).convertToFormat(QImage::Format_ARGB32);
            // Round, and as large as the symbol grows on its shorter side.
            const auto natural = SVGAssetLibrary::current().getSVGAsset(symbol);
            // For example, a symbol of 61 by 64 in a box of 300 by 100 has the ratios 4.92 and
            // 1.56. The smaller one applies, and a diameter of 34 shows as about 53 pixels.
            const double shown = diameter * std::min(box.width() / natural->width(), box.height() / natural->height());
            // The reach ends 2 pixels beyond the expected radius. A stretched light can thus still
            // measure up to 4 too much, over the tolerance of 2, while parts of the same colour
            // farther away stay out.
            const QSize extent =
                extentNear(picture, color, {where.x() * box.width(), where.y() * box.height()}, shown / 2 + 2);
            EXPECT_NEAR(extent.width(), shown, 2);
            EXPECT_NEAR(extent.height(), shown, 2);
        }
    }
}

TEST_F(SymbolLibraryTest, BundledGlyphsScaleEvenlyAndStayInsideTheirSymbolInBoxesOfAnyShape)
{
    SVGAssetLibrary& library = SVGAssetLibrary::loadBundled();
    // What each nested svg element of a symbol draws, in the symbol's coordinates; text frames aside, which keep
    // their letters' size.
    const auto glyphsOf = [](const SVGAsset& asset) {
        std::vector<QRectF> boxes;
        for (const auto* frame : asset.getElementsByClass<svg::SVGSVGElement>()) {
            if (!frame->getElementByClass<svg::SVGTextElement>())
                boxes.push_back(frame->SVGContainerElement::computeBox(&asset).value_or(QRectF()));
        }
        return boxes;
    };
    int glyphCount = 0;
    for (const QString& group : library.groupnames()) {
        for (const QString& symbol : library.getSpriteNamesForGroup(group)) {
            const auto natural = library.getSVGAsset(symbol);
            const std::vector<QRectF> drawn = glyphsOf(*natural);
            glyphCount += int(drawn.size());
            for (const QSizeF box : {QSizeF(24, 24), QSizeF(240, 240), QSizeF(300, 100), QSizeF(80, 200)}) {
                SCOPED_TRACE(testing::Message() << qPrintable(symbol) << ' ' << box.width() << 'x' << box.height());
                const auto asset = library.getSVGAsset(symbol, box, false);
                asset->draw();
                const std::vector<QRectF> shown = glyphsOf(*asset);
                // Must stop the test here, since the loop below uses the same index in both lists.
                ASSERT_EQ(shown.size(), drawn.size());
                const double scale = std::min(box.width() / natural->width(), box.height() / natural->height());
                for (std::size_t index = 0; index < shown.size(); ++index) {
                    const QRectF& glyph = shown[index];
                    // The tolerance grows with the scale, because a small error in the symbol's
                    // own units is enlarged with it: 0.05 at a scale of 4.
                    EXPECT_NEAR(glyph.width(), drawn[index].width() * scale, 0.01 + 0.01 * scale) << index;
                    EXPECT_NEAR(glyph.height(), drawn[index].height() * scale, 0.01 + 0.01 * scale) << index;
                    EXPECT_TRUE(QRectF(QPointF(), box).adjusted(-0.01, -0.01, 0.01, 0.01).contains(glyph))
                        << index << ": " << glyph.x() << ' ' << glyph.y() << ' ' << glyph.width() << ' '
                        << glyph.height();
                }
            }
        }
    }
    // Keeps the loops from passing on nothing, should no glyphs be found. Each symbol counts once,
    // not once per box.
    EXPECT_GE(glyphCount, 70);
}

TEST_F(SymbolLibraryTest, ThePanelsTitleStaysOneWordOnOneLineInANarrowBox)
{
    SVGAssetLibrary::loadBundled();
    for (const double width : {24, 36, 48, 120}) {
        const auto panel = SVGAssetLibrary::current().getSVGAsset("Panel", QSizeF(width, 84), false);
        panel->draw();
        QStringList lines;
        // Each line of the title is a span of its own, so a wrapped or broken title would give
        // more than one entry.
        for (const auto* span : panel->getElementsByClass<svg::SVGTextSpanElement>())
            lines << span->content();
        EXPECT_EQ(lines, QStringList({"Title"})) << width;
    }
}

} // namespace
} // namespace dravlo::diagram
