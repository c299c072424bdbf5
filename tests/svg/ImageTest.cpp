/*
 * Checks how an image element loads and shows its picture, using data addresses so that no file is
 * needed. Loading ends later than drawing, so the tests wait for it before they count red pixels;
 * until then a white placeholder is seen.
 */
#include "Documents.h"

#include "svg/shape/SVGImageElement.h"

#include <QBuffer>

namespace dravlo::svg::test {
namespace {

using support::countPixels;

constexpr QRgb white = 0xFFFFFFFF;

/// A red picture of 30 by 20.
QString redPictureUrl()
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(red);
    QBuffer bytes;
    picture.save(&bytes, "PNG");
    return "data:image/png;base64," + bytes.data().toBase64();
}

void waitForPicture(const SVGSVGElement& document)
{
    ASSERT_TRUE(support::waitUntil([&] { return !document.getElementByClass<SVGImageElement>()->loading(); }));
}

TEST(Image, TakesItsOwnSizeOrThePictures)
{
    // Without a size the image takes the picture's 30 by 20, which is 600 red pixels; with one it
    // is stretched to 80 by 10.
    for (const auto& [size, area] : {std::pair{"", 30 * 20}, {"width='80' height='10'", 80 * 10}}) {
        const auto document = drawn("<image xlink:href='" + redPictureUrl() + "' " + size + "/>");
        EXPECT_GT(countPixels(pictureOf(*document), white), 0);
        waitForPicture(*document);
        EXPECT_EQ(countPixels(pictureOf(*document), red), area);
        EXPECT_EQ(countPixels(pictureOf(*document), white), 0);
    }
}

TEST(Image, CopiesGetThePictureEvenWhenTheirSourceIsGone)
{
    auto source = drawn("<image width='40' height='40' xlink:href='" + redPictureUrl() + "'/>");
    const auto early = std::static_pointer_cast<SVGSVGElement>(source->clone(nullptr));
    early->draw();
    // The source goes away before anyone has waited for the picture, so the copy has to receive it
    // by itself.
    source.reset();
    waitForPicture(*early);
    EXPECT_EQ(countPixels(pictureOf(*early), red), 40 * 40);

    const auto late = std::static_pointer_cast<SVGSVGElement>(early->clone(nullptr));
    late->draw();
    late->setSize(200, 100);
    // Only the width of the document doubles, so the 40 by 40 image becomes 80 by 40.
    EXPECT_EQ(countPixels(pictureOf(*late), red), 80 * 40);
}

TEST(Image, KeepsThePlaceholderAndTheAddressForAnythingButARasterPicture)
{
    const QString url = "data:image/svg+xml,%3Csvg%20width='9'%20height='9'/%3E";
    const auto document = drawn("<image xlink:href=\"" + url + "\"/>");
    waitForPicture(*document);
    document->draw();
    // An svg picture ends the loading without replacing the placeholder of 16 by 16.
    EXPECT_EQ(countPixels(pictureOf(*document), white), 16 * 16);
    EXPECT_EQ(document->writeSVG().child("image").attribute(XLINK, "href"), url);
}

} // namespace
} // namespace dravlo::svg::test
