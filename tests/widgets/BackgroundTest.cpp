/*
 * Paints canvases with gradients, borders and pictures on a white stage and compares single pixels
 * with worked-out colours. A canvas is shown with styles given as JSON, left to settle and then
 * sampled at points relative to its top left corner. Separate checks read the rows of a colour
 * matrix directly, with no stage involved.
 */
#include "data/Json.h"
#include "support/StageTest.h"
#include "widgets/ColorMatrix.h"
#include "widgets/YxBackground.h"
#include "widgets/YxBackgroundViewer.h"

#include <QPainter>

namespace yorvex {
namespace {

using support::IsColor;

constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb red = 0xFFFF0000;
constexpr QRgb green = 0xFF00FF00;
constexpr QRgb blue = 0xFF0000FF;

struct Sample {
    QPoint point;
    QRgb color;
};

// The canvas stands 20 pixels in from the stage's corner, so samples with negative coordinates can
// reach a border painted outside it.
class Background : public support::StageTest {
protected:
    /// A canvas of 200 x 100 with these styles, whose top left corner is at `origin`.
    template <typename Canvas>
    std::shared_ptr<Canvas> show(const char* styles)
    {
        // Removes the previous canvas, which could otherwise show through where the next one
        // paints nothing.
        stage->removeAllChildren();
        auto canvas = stage->addChild(runtime::make<Canvas>());
        canvas->setSize(200, 100);
        canvas->setPosition(origin);
        for (const auto& [name, value] : data::parseJson(styles).members())
            canvas->setStyle(name, value);
        return canvas;
    }

    void expectColors(const std::vector<Sample>& samples)
    {
        // Changed styles take effect only once the stage has settled, so the picture must come
        // after it.
        settle();
        const QImage image = picture();
        for (const Sample& sample : samples)
            EXPECT_THAT(image.pixel(origin + sample.point), IsColor(sample.color, 6)) << sample.point.x();
    }

    /// 20 x 20: red on the left and blue on the right.
    static QImage halves()
    {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(red);
        QPainter(&image).fillRect(10, 0, 10, 20, QColor(blue));
        return image;
    }

    static constexpr QPoint origin{20, 20};
};

// Each row is a set of styles with a few telling pixels; white means that the canvas painted
// nothing there.
TEST_F(Background, GradientsFollowTheStyles)
{
    // At 90 degrees the gradient is 200 long on a height of 100, so y = 0 lies 50/200 along it, a
    // quarter of the way from red to blue: BF0040. An offsetX of 50 percent moves the start by 100
    // pixels, which leaves the right edge halfway, at 800080. With linearRGB the middle of black
    // and white is BA, not 80. One corner with its own radius makes cornerRadius no longer count
    // for the others. A colour count far beyond the list must still paint the one colour there is.
    const struct {
        const char* styles;
        std::vector<Sample> samples;
    } cases[] = {
        {R"({"fillColors": [255]})", {{{50, 50}, white}}},
        {R"({"colorsConfiguration": 1, "fillColors": "0x00FF00,255"})", {{{0, 0}, green}, {{199, 99}, green}}},
        {R"({"colorsConfiguration": [2], "fillColors": [16711680, 255, 0, 0]})", {{{0, 50}, red}, {{199, 50}, blue}}},
        // Upright it is as long as the canvas is wide, so only its middle half shows.
        {R"({"colorsConfiguration": [2], "fillColors": [16711680, 255], "angle": 90})", {{{9, 0}, 0xFFBF0040}}},
        {R"({"colorsConfiguration": [1, 2], "fillColors": [255, 65280, 65280], "fillAlphas": [1, 0, 1], "angle": "90,0"})",
         {{{0, 50}, blue}, {{199, 50}, green}}},
        {R"({"colorsConfiguration": [2], "fillColors": [16711680, 255], "positioning": "percentage", "offsetX": 50})",
         {{{99, 50}, red}, {{199, 50}, 0xFF800080}}},
        {R"({"colorsConfiguration": [2], "fillColors": [16711680, 255], "gradientType": "radial"})",
         {{{100, 50}, red}, {{100, 0}, blue}, {{0, 50}, blue}}},
        // So far away that its colours cannot be worked out: it shows its far end.
        {R"({"colorsConfiguration": [2], "fillColors": [16711680, 255], "gradientType": "radial", "offsetX": 1e300})",
         {{{0, 0}, blue}, {{100, 50}, blue}, {{199, 99}, blue}}},
        {R"({"colorsConfiguration": [2], "fillColors": [0, 16777215], "interpolationMethod": "linearRGB"})",
         {{{100, 50}, 0xFFBABABA}}},
        {R"({"colorsConfiguration": 1, "fillColors": [255], "topLeftRadius": 20, "cornerRadius": 9})",
         {{{2, 2}, white}, {{199, 0}, blue}, {{0, 99}, blue}}},
        {R"({"borderThickness": 3, "borderColors": [16711680]})",
         {{{-4, 50}, white}, {{-3, 50}, red}, {{-1, 50}, red}, {{0, 50}, white}}},
        {R"({"colorsConfiguration": [2000000000, "x"], "fillColors": [255], "angle": "x"})", {{{50, 50}, blue}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.styles);
        show<GradientCanvas>(row.styles);
        expectColors(row.samples);
    }
}

// The move is scaled along with the picture: the red and blue halves meet at (30 + 10) * 2 = 80,
// which the samples at 76 and 84 enclose. Scaling first and moving afterwards would put the seam
// at 50.
TEST_F(Background, TheViewersPictureIsMovedThenScaledAndItsEdgesContinue)
{
    const auto canvas =
        show<YxBackgroundViewer>(R"({"backgroundPositionX": 30, "backgroundScale": 2, "fillColors": [1, 2]})");
    canvas->setBackgroundImage(halves());
    expectColors(
        {{{0, 0}, red}, {{76, 10}, red}, {{84, 10}, blue}, {{199, 99}, blue}, {{70, 99}, red}, {{201, 50}, white}});
    // The edge colours must fill the canvas completely, while the sample at x = 201 shows that
    // they stop at its border.
    EXPECT_EQ(support::countPixels(picture().copy({origin, QSize(200, 100)}), white), 0);
    EXPECT_EQ(canvas->color2(), 2U);

    canvas->setBackgroundImage({});
    expectColors({{{76, 10}, white}});
}

// The picture is centred at (200 - 20) / 2 = 90, so its seam is at 100, and vertically it ends at
// 60. The given position of 30 is overwritten by the computed 90.
TEST_F(Background, TheEditorsPictureIsCentredOrTiled)
{
    const auto canvas = show<YxBackground>(R"({"backgroundPositionX": 30})");
    canvas->setBackgroundImage(halves());
    expectColors({{{88, 50}, white}, {{92, 50}, red}, {{108, 50}, blue}, {{100, 62}, white}});
    EXPECT_EQ(canvas->getStyle("backgroundPositionX"), data::Value(90));

    // Tiles start at the canvas's corner, not at the centred 90; from there, red and blue would be
    // swapped at all three samples.
    canvas->setStyle("backgroundRepeat", "repeat-y repeat-x");
    expectColors({{{5, 5}, red}, {{185, 95}, red}, {{195, 95}, blue}});
}

TEST(ColorMatrix, PaintsGreyTowardsTheColour)
{
    // The matrix is stored flat, five numbers to a row: four channel factors and an offset.
    const auto row = [](const ColorMatrix& matrix, int index) {
        return std::vector(matrix.matrix().begin() + 5 * index, matrix.matrix().begin() + 5 * index + 5);
    };
    // The expected row always has the same three grey weights, scaled by one factor, with no share
    // of alpha.
    const auto isGrayTimes = [](double factor, double offset) {
        return testing::Pointwise(testing::DoubleNear(1e-9),
                                  std::vector{0.55 * factor, 0.2796610169491526 * factor, 1.5 * factor, 0.0, offset});
    };

    ColorMatrix matrix;
    matrix.paint(0xFFFFFF, 0);
    EXPECT_THAT(row(matrix, 1), isGrayTimes(1, 1));
    matrix.paint(0x000000, 1);
    EXPECT_THAT(row(matrix, 0), isGrayTimes(33 / 255.0, 33 / 255.0));
    // Works on the matrix that was just painted black, whose offset and factor are gone
    // afterwards, so colorize() replaces these rows instead of multiplying into them. Blue keeps 1
    // - 0.95 = 0.05 of the grey, and alpha passes unchanged.
    matrix.colorize(0xFF0000, 0.95);
    EXPECT_THAT(row(matrix, 0), isGrayTimes(1, 0));
    EXPECT_THAT(row(matrix, 2), isGrayTimes(0.05, 0));
    EXPECT_EQ(row(matrix, 3), (std::vector{0.0, 0.0, 0.0, 1.0, 0.0}));

    ColorMatrix luminance;
    luminance.ajustLuminance(0xFF0000);
    // The result's alpha is taken from the three colours, and the source's own alpha no longer
    // counts.
    EXPECT_EQ(row(luminance, 3), (std::vector{0.3, 0.3, 0.3, 0.0, 0.0}));
}

} // namespace
} // namespace yorvex
