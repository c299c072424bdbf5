/*
 * Checks that an asset made from an icon's path fills itself later, not in its constructor. Until
 * the stage settles it is empty; then it holds one SVG drawing and has sent COMPLETE once, or,
 * when the icon cannot be read, stays empty and leaves a trace. The tests get their assets from
 * place(), which pairs each with a counter of its completions.
 */
#include "widgets/SwfAsset.h"
#include "runtime/Trace.h"
#include "runtime/events/Event.h"
#include "support/StageTest.h"
#include "svg/SVGSVGElement.h"

#include <QTemporaryFile>

namespace yorvex {
namespace {

using dravlo::svg::SVGSVGElement;

// Global because a Qt message handler is a plain function pointer, so the lambda that fills this
// list cannot capture anything.
QStringList traced;

class SwfAssetTest : public support::StageTest {
protected:
    /// The asset on the stage, and how often it said that its icon is there.
    std::pair<std::shared_ptr<SwfAsset>, std::shared_ptr<int>> place(const QString& icon)
    {
        auto asset = stage->addChild(runtime::make<SwfAsset>(icon));
        auto completed = std::make_shared<int>(0);
        // The listener shares ownership of the counter, so the count stays valid whichever of
        // asset and caller goes first.
        asset->addEventListener(runtime::Event::COMPLETE, asset.get(), [completed] { ++*completed; });
        return {asset, completed};
    }
};

TEST_F(SwfAssetTest, IsEmptyUntilItsIconIsDecodedAndThenHoldsJustThat)
{
    const std::pair<QString, QSizeF> icons[] = {
        {SwfAsset::zoomOut, {30, 30}}, {SwfAsset::legendSwitchOn, {16, 16}}, {SwfAsset::legendSwitchOff, {16, 16}}};
    for (const auto& [icon, size] : icons) {
        SCOPED_TRACE(icon.toStdString());
        const auto [asset, completed] = place(icon);
        EXPECT_EQ(asset->numChildren(), 0);
        EXPECT_EQ(*completed, 0);

        settle();
        ASSERT_EQ(asset->numChildren(), 1);
        EXPECT_EQ(*completed, 1);
        const auto* drawing = dynamic_cast<const SVGSVGElement*>(asset->getChildAt(0));
        ASSERT_TRUE(drawing);
        EXPECT_EQ(QSizeF(drawing->width(), drawing->height()), size);
        EXPECT_EQ(drawing->position(), QPointF());
        int inked = 0;
        const QImage shown = picture();
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                inked += shown.pixelColor(x, y) != Qt::white;
        }
        EXPECT_GT(inked, 20);
        // The next icon is drawn at the same place, and leftovers of this one would count as its
        // ink.
        stage->removeChild(asset.get());
    }
}

TEST_F(SwfAssetTest, AnIconStaysSharpWhenItIsZoomed)
{
    const auto asset = place(SwfAsset::zoomOut).first;
    settle();
    asset->setScale(10);
    const QImage zoomed = picture();
    // Down through the lens and its minus, inside the plate: six edges, each a pixel or two of grey at any zoom, where
    // a picture that is scaled up would blur each over ten.
    int between = 0;
    int ink = 0;
    // At ten times the size, column 135 is 13.5 in the icon's units and the rows run from 4 to 23.
    for (int y = 40; y < 230; ++y) {
        const int lightness = qGray(zoomed.pixel(135, y));
        between += lightness > 100 && lightness < 230;
        ink += lightness <= 100;
    }
    // Without a least amount of ink, a blank picture would pass the check for grey. Six edges of
    // two grey pixels make 12, within the 14 allowed; blurred over ten each they would make about
    // 60.
    EXPECT_GT(ink, 40);
    EXPECT_LE(between, 14);
}

TEST_F(SwfAssetTest, AnUnreadableIconLeavesItEmptyAndIsTraced)
{
    // Three ways to fail: a resource that does not exist, well-formed XML with bad path data, and
    // XML that breaks off. The temporary files are closed to flush them, but the objects must live
    // on, since their destructors delete the files.
    QTemporaryFile broken;
    ASSERT_TRUE(broken.open());
    broken.write(R"(<svg xmlns="http://www.w3.org/2000/svg"><path d="M0 0 L x"/></svg>)");
    broken.close();
    QTemporaryFile notXml;
    ASSERT_TRUE(notXml.open());
    notXml.write("<svg");
    notXml.close();

    runtime::setTraceEnabled(true);
    const auto handler =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) { traced.append(line); });
    for (const QString& icon :
         {QString(":/assets/widgets/icons/no-such-icon.svg"), broken.fileName(), notXml.fileName()}) {
        traced.clear();
        const auto [asset, completed] = place(icon);
        settle();
        EXPECT_EQ(asset->numChildren(), 0) << icon.toStdString();
        EXPECT_EQ(*completed, 0);
        EXPECT_TRUE(traced.filter("SwfAsset").join('\n').contains(icon)) << traced.join('\n').toStdString();
    }
    qInstallMessageHandler(handler);
    runtime::setTraceEnabled(false);

    // One that goes before its icon is decoded is never filled.
    std::weak_ptr<SwfAsset> gone = place(SwfAsset::zoomOut).first;
    // The pair from place() is already gone, so a decoding that still held the asset would keep it
    // from expiring.
    stage->removeAllChildren();
    settle();
    EXPECT_TRUE(gone.expired());
}

} // namespace
} // namespace yorvex
