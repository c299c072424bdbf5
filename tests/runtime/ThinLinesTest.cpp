/*
 * Compares lines drawn by ThinLines with the same lines drawn by QPainter, and its ways of drawing
 * with one another. Seeded random walks, whole or cut into dashes, go onto white 200 x 200 images
 * under several transforms, pens and clips, and the tests count the pixels that are inked or
 * differ. drawnThinly() serves the comparisons of ThinLines with itself, while the first test sets
 * up both painters on its own. The form in use is state shared between drawings: useForm() sets it
 * and later drawings go by it. Counts of ink accompany the comparisons so that two blank images
 * cannot pass.
 */
#include "runtime/display/ThinLines.h"
#include "support/Matchers.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <random>

using namespace runtime;
using namespace support;

namespace {

/// A line that wanders over a picture of 200 x 200, crossing itself, as its segments.
std::vector<QLineF> wanderingSegments(int count)
{
    // The generator starts from the same seed at each call, so calls with the same count give
    // equal segments. The first test relies on this to dash the very line it also draws solid.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> step(-30, 30);
    std::vector<QLineF> segments;
    QPointF at(100.3, 100.7);
    for (int segment = 0; segment < count; ++segment) {
        // Clamping keeps the points 10 or more from the border: from x = 180 a step of 25 stops at
        // 190, not 205. Untransformed, the widest pen used, 12, reaches 6 beyond its line and so
        // stays inside the picture.
        const QPointF towards(std::clamp(at.x() + step(random), 10.0, 190.0),
                              std::clamp(at.y() + step(random), 10.0, 190.0));
        segments.emplace_back(at, towards);
        at = towards;
    }
    return segments;
}

/// The dashes of 2 and 10 with gaps of 4 along the segments, running on across their corners.
std::vector<QLineF> dashesOf(const std::vector<QLineF>& segments)
{
    constexpr std::array<double, 4> pattern{2, 4, 10, 4};
    std::vector<QLineF> dashes;
    // The place in the pattern outlives each segment, which is what carries a dash round a corner.
    // With segments of 5 and 20, the first gives ink from 0 to 2 and uses 3 of the gap's 4; the
    // second begins with the remaining 1, then has ink from 1 to 11 and from 15 to 17.
    std::size_t entry = 0;
    double left = pattern[0];
    for (const QLineF& segment : segments) {
        for (double done = 0; done < segment.length();) {
            const double step = std::min(left, segment.length() - done);
            // Even entries are ink and odd ones gaps. A dash that runs over a corner comes out as
            // two lines that share the corner's point.
            if (entry % 2 == 0)
                dashes.emplace_back(segment.pointAt(done / segment.length()),
                                    segment.pointAt((done + step) / segment.length()));
            done += step;
            left -= step;
            if (left <= 0)
                left = pattern[entry = (entry + 1) % pattern.size()];
        }
    }
    return dashes;
}

QImage blank()
{
    // Opaque white is the background the counts rely on: a pixel that is not 0xFFFFFFFF was inked.
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

TEST(ThinLines, LookAsQtsRoundCappedLinesDo)
{
    const std::vector<QLineF> solid = wanderingSegments(60);
    const std::vector<QLineF> dashed = dashesOf(wanderingSegments(60));
    // QTransform applies the step added last first: a point is doubled, then moved, so (100, 90)
    // lands on (100, 100).
    const QTransform zoomed = QTransform::fromTranslate(-100, -80).scale(2, 2);
    QTransform turned;
    // Read from the end: the centre goes to the origin, the picture is scaled and mirrored,
    // turned, and moved back, so (100, 100) stays in place. The determinant is 0.8 x -0.8 = -0.64.
    turned.translate(100, 100).rotate(30).scale(0.8, -0.8).translate(-100, -100);
    const struct {
        const char* name;
        QTransform matrix;
    } placements[] = {{"upright", {}}, {"zoomed", zoomed}, {"turned and mirrored", turned}};
    const QColor colors[] = {QColor(0x87, 0x87, 0xde), QColor(0x30, 0x38, 0x40), QColor(230, 71, 71, 128)};

    for (const auto& [name, matrix] : placements) {
        for (const double width : {1.5, 2.0, 3.5, 6.0, 12.0}) {
            for (const QColor& color : colors) {
                for (const auto* lines : {&solid, &dashed}) {
                    SCOPED_TRACE(testing::Message()
                                 << name << ", width " << width << ", " << color.name(QColor::HexArgb).toStdString()
                                 << (lines == &dashed ? ", dashed" : ", solid"));
                    const QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                    QImage expected = blank();
                    {
                        // A translucent line is one outline, which is not darker where it overlaps itself.
                        QPainter painter(&expected);
                        painter.setRenderHint(QPainter::Antialiasing);
                        painter.setTransform(matrix);
                        painter.setPen(pen);
                        if (color.alpha() == 255) {
                            for (const QLineF& line : *lines)
                                painter.drawLine(line);
                        } else {
                            QPainterPath path;
                            for (const QLineF& line : *lines) {
                                // A new subpath begins only where a line does not start at the end
                                // of the one before. The solid line thus becomes one stroke with
                                // joins, and the dashes separate strokes, except for pieces that
                                // meet at a corner.
                                if (path.isEmpty() || path.currentPosition() != line.p1())
                                    path.moveTo(line.p1());
                                path.lineTo(line.p2());
                            }
                            painter.strokePath(path, pen);
                        }
                    }
                    QImage drawn = blank();
                    {
                        QPainter painter(&drawn);
                        painter.setRenderHint(QPainter::Antialiasing);
                        painter.setTransform(matrix);
                        std::optional<ThinLines> thin = ThinLines::start(painter, pen);
                        // Wider pens are Qt's to draw.
                        const double onDevice = width * std::sqrt(std::abs(matrix.determinant()));
                        // The square root of the determinant's size is the scale of lengths. A
                        // width of 12 becomes 24 when zoomed, which must be refused, and 9.6 when
                        // turned, where abs() takes off the minus sign that mirroring brings.
                        ASSERT_EQ(thin.has_value(), onDevice <= 16);
                        if (!thin)
                            continue;
                        for (const QLineF& line : *lines)
                            thin->line(line.p1(), line.p2());
                    }
                    const int inked = 200 * 200 - countPixels(expected, 0xFFFFFFFF, 0);
                    // This also gives the limits below their room: 1501 inked pixels make the
                    // first bound 1501 / 50 = 30, whereas an empty picture would make it 0.
                    EXPECT_GT(inked, 1500);
                    // Within the shading of the edges: a line a quarter of a pixel off, or edges that are not
                    // shaded, differ in many more.
                    EXPECT_LT(countDifferences(drawn, expected, 32), inked / 50);
                    EXPECT_LT(countDifferences(drawn, expected, 64), 3);
                }
            }
        }
    }
}

/// Draws `lines` through one ThinLines, or each through one of its own, in the form given.
QImage drawnThinly(const std::vector<QLineF>& lines, const QPen& pen, const QTransform& matrix, bool eachAlone,
                   const QRect& clip = {})
{
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The clip is set before the transform, so it is in device pixels whatever the matrix. A null
    // rectangle stands for no clip, since setting it would leave nothing to draw on.
    if (!clip.isNull())
        painter.setClipRect(clip);
    painter.setTransform(matrix);
    std::optional<ThinLines> thin = ThinLines::start(painter, pen);
    EXPECT_TRUE(thin);
    for (const QLineF& line : lines) {
        thin->line(line.p1(), line.p2());
        // The next instance is started before emplace() destroys the present one, and no instance
        // is given more than one line.
        if (eachAlone)
            thin.emplace(*ThinLines::start(painter, pen));
    }
    return image;
}

TEST(ThinLines, ShadeDashesAlongALineTogetherAsEachAlone)
{
    // Upright and level runs of dashes, and some of every slant, each dash a few pixels long.
    std::vector<QLineF> segments{{{20.5, 10}, {20.5, 190}}, {{10, 30.25}, {190, 30.25}}, {{180, 190}, {15, 40}}};
    const std::vector<QLineF> wandering = wanderingSegments(30);
    segments.insert(segments.end(), wandering.begin(), wandering.end());
    // The pattern runs on even between segments that do not meet, so a segment may begin in the
    // middle of a dash or a gap.
    const std::vector<QLineF> dashes = dashesOf(segments);
    // Zoomed in, the gaps are wider than the pen and the dashes of a line are shaded together; zoomed out, they are
    // narrower, and the dashes are shaded one by one, which lays an opaque colour twice where two of them meet.
    for (const double scale : {1.0, 2.0, 0.7}) {
        for (const double width : {1.5, 2.0, 3.5, 6.0, 12.0}) {
            // Leaves pens of up to 4 device pixels: 1.5, 2 and 3.5 at scales 1 and 0.7, but only
            // 1.5 and 2 at scale 2, where 3.5 becomes 7. Width 6 drops out even at 0.7, being 4.2
            // there.
            if (width * scale > 4)
                continue;
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", width " << width);
            const QPen pen(QColor(0x87, 0x87, 0xde), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            const QTransform matrix = QTransform::fromTranslate(100, 100).scale(scale, scale).translate(-100, -100);
            // A clip narrower than most rows' windows, whose pixels near it go through a copy.
            for (const QRect& clip : {QRect(), QRect(61, 10, 7, 180)}) {
                const QImage together = drawnThinly(dashes, pen, matrix, false, clip);
                const QImage alone = drawnThinly(dashes, pen, matrix, true, clip);
                // The clip is a strip of only 7 x 180 = 1260 pixels, hence the lower demand on its
                // ink.
                EXPECT_GT(200 * 200 - countPixels(alone, 0xFFFFFFFF, 0), clip.isNull() ? 1000 : 20);
                // No pixel may differ by more than one level, and fewer than 20 may differ at all.
                // That leaves room for rounding, but not for a dash that is lost or shifted.
                EXPECT_EQ(countDifferences(together, alone, 1), 0);
                EXPECT_LT(countDifferences(together, alone, 0), 20);
            }
        }
    }
}

TEST(ThinLines, GiveTheSamePicturesInEveryForm)
{
    const std::vector<ThinLines::Form> forms = ThinLines::forms();
    ASSERT_FALSE(forms.empty());
    EXPECT_EQ(forms.front(), ThinLines::Form::Plain);
#if defined(__x86_64__)
    // Makes sure that on x86-64 the loop below compares more than the plain form with itself.
    EXPECT_NE(std::find(forms.begin(), forms.end(), ThinLines::Form::FourLanes), forms.end());
#endif
    const std::vector<QLineF> solid = wanderingSegments(40);
    const std::vector<QLineF> dashed = dashesOf(wanderingSegments(40));
    QTransform turned;
    turned.translate(100, 100).rotate(30).scale(0.8, -0.8).translate(-100, -100);
    const struct {
        const char* name;
        const std::vector<QLineF>* lines;
        QColor color;
        QTransform matrix;
        QRect clip;
    } drawings[] = {
        {"solid", &solid, QColor(0x30, 0x38, 0x40), {}, {}},
        {"dashed", &dashed, QColor(0x87, 0x87, 0xde), turned, {}},
        {"translucent", &dashed, QColor(230, 71, 71, 128), {}, {}},
        // Narrower than the windows of most rows, and of a width that is no multiple of four.
        {"clipped", &solid, QColor(0x30, 0x38, 0x40), QTransform::fromScale(1.2, 1.2), QRect(61, 20, 7, 150)},
        {"clipped translucent", &dashed, QColor(230, 71, 71, 128), {}, QRect(93, 20, 5, 150)},
    };
    for (const auto& [name, lines, color, matrix, clip] : drawings) {
        SCOPED_TRACE(name);
        const QPen pen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // drawnThinly() takes no form, so the one chosen here decides how the reference is drawn.
        // It has to be chosen anew for each drawing, because the inner loop ends with the last
        // form of the list in use.
        ASSERT_TRUE(ThinLines::useForm(ThinLines::Form::Plain));
        const QImage plain = drawnThinly(*lines, pen, matrix, false, clip);
        // The clipped strips hold 7 x 150 = 1050 and 5 x 150 = 750 pixels, so they could never
        // reach 1500.
        EXPECT_GT(200 * 200 - countPixels(plain, 0xFFFFFFFF, 0), clip.isNull() ? 1500 : 20);
        for (const ThinLines::Form form : forms) {
            SCOPED_TRACE(static_cast<int>(form));
            ASSERT_TRUE(ThinLines::useForm(form));
            // Whole images are compared for equality, without tolerance. The plain form is in the
            // list as well, so it is also checked to repeat its own picture.
            EXPECT_EQ(drawnThinly(*lines, pen, matrix, false, clip), plain);
        }
    }
    // The choice outlives this test: tests that run later in the same process draw in the last
    // form listed.
    ThinLines::useForm(forms.back());
}

TEST(ThinLines, KeepWithinTheClipAndLeaveOtherPaintersToQt)
{
    const QPen pen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QImage image = blank();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Set before the scaling, hence in device pixels, which is how deviceClip() has to report
        // it. Coordinates given to line() are doubled by the transform, whereas deviceLine() takes
        // pixels as they are.
        painter.setClipRect(QRect(50, 50, 100, 100));
        painter.scale(2, 2);
        std::optional<ThinLines> thin = ThinLines::start(painter, pen);
        ASSERT_TRUE(thin);
        EXPECT_EQ(thin->deviceClip(), QRect(50, 50, 100, 100));
        thin->line({0, 0}, {100, 100});
        thin->line({0, 37.5}, {100, 37.5});
        // Near the picture this line is at y = 60.15, which is 120.3 on the device. The pen is 4
        // pixels wide there and covers pixel (60, 120), checked below.
        thin->line({-1e9, 60}, {1e9, 60.3});
        // Nothing that cannot be counted or seen.
        thin->deviceLine({-1e300, 20}, {1e300, 30});
        thin->deviceLine({std::nan(""), 20}, {100, 30});
        thin->deviceLine({1e12, 1e12}, {1e12, 1e12});
        // Passes through the clip at x = 130.25, so its distant ends must not keep it from being
        // drawn. Pixel (130, 80) shows it, and (130, 50) shows that the clip's first row is
        // reached.
        thin->deviceLine({130, -1e15}, {130.5, 1e15});
        // A line of no length is a dot.
        thin->line({70, 50}, {70, 50});
    }
    // Of all the lines only the dot covers this pixel: (70, 50) doubled is (140, 100), and a
    // radius of 2 reaches past the pixel's far corner, which is 1.42 away.
    EXPECT_EQ(image.pixel(140, 100), 0xFF000000);
    EXPECT_EQ(image.pixel(130, 80), 0xFF000000);
    EXPECT_NE(image.pixel(130, 50), 0xFFFFFFFF);
    EXPECT_EQ(countPixels(image.copy(0, 0, 200, 50), 0xFFFFFFFF, 0), 200 * 50);
    EXPECT_EQ(countPixels(image.copy(0, 150, 200, 50), 0xFFFFFFFF, 0), 200 * 50);
    EXPECT_EQ(countPixels(image.copy(0, 0, 50, 200), 0xFFFFFFFF, 0), 50 * 200);
    EXPECT_EQ(image.pixel(100, 100), 0xFF000000);
    EXPECT_EQ(image.pixel(60, 75), 0xFF000000);
    EXPECT_EQ(image.pixel(60, 120), 0xFF000000);

    // A clip narrower than the run of a row, and of a width that is no multiple of the pixels shaded at once.
    for (const QColor& color : {QColor(Qt::black), QColor(230, 71, 71, 128)}) {
        SCOPED_TRACE(color.name(QColor::HexArgb).toStdString());
        const QRect narrow(41, 30, 7, 140);
        const QPen shaded(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        const std::vector<QLineF> lines{{{0, 40.3}, {200, 42}}, {{44.6, 60}, {45.2, 160}}, {{10, 100}, {90, 140}}};
        QImage expected = blank();
        QImage drawn = blank();
        for (QImage* picture : {&expected, &drawn}) {
            QPainter painter(picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setClipRect(narrow);
            painter.setPen(shaded);
            std::optional<ThinLines> thin = picture == &drawn ? ThinLines::start(painter, shaded) : std::nullopt;
            // The optional stays empty for the expected picture, which sends its lines to
            // QPainter. Without this assertion a refusal would turn the test into QPainter
            // compared with itself.
            ASSERT_EQ(thin.has_value(), picture == &drawn);
            for (const QLineF& line : lines)
                thin ? thin->line(line.p1(), line.p2()) : painter.drawLine(line);
        }
        EXPECT_EQ(countPixels(drawn.copy(0, 0, 41, 200), 0xFFFFFFFF, 0), 41 * 200);
        // The clip covers columns 41 to 47, so the untouched part on its right begins at 48 and is
        // 152 wide.
        EXPECT_EQ(countPixels(drawn.copy(48, 0, 152, 200), 0xFFFFFFFF, 0), 152 * 200);
        EXPECT_EQ(countPixels(drawn.copy(0, 0, 200, 30), 0xFFFFFFFF, 0), 200 * 30);
        EXPECT_GT(200 * 200 - countPixels(drawn, 0xFFFFFFFF, 0), 250);
        EXPECT_LT(countDifferences(drawn, expected, 64), 3);
    }

    // Starts from a painter and a pen that are accepted and applies one change, so that a refusal
    // has that change as its cause. The first call, which changes nothing, proves the starting
    // point.
    const auto refuses = [&](const std::function<void(QPainter&, QPen&)>& change) {
        QImage other = blank();
        QPainter painter(&other);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen changed = pen;
        change(painter, changed);
        return !ThinLines::start(painter, changed);
    };
    EXPECT_FALSE(refuses([](QPainter&, QPen&) {}));
    // This matrix slants and stretches unevenly, so a round pen would become an ellipse on the
    // device. Its determinant of 1.5 makes the width about 2.45, within the accepted range, so the
    // width is not what is refused.
    EXPECT_TRUE(refuses([](QPainter& painter, QPen&) { painter.setTransform(QTransform(1, 0.3, 0, 1.5, 0, 0)); }));
    EXPECT_TRUE(refuses([](QPainter&, QPen& wide) { wide.setWidthF(17); }));
    // A width of exactly 1 is too thin, whereas 1.5 at a scale of 0.7, which is 1.05, is accepted
    // in the test of dashes.
    EXPECT_TRUE(refuses([](QPainter&, QPen& thin) { thin.setWidthF(1); }));
    EXPECT_TRUE(refuses([](QPainter&, QPen& shaded) { shaded.setBrush(QLinearGradient(0, 0, 10, 10)); }));
    EXPECT_TRUE(refuses([](QPainter& painter, QPen&) { painter.setRenderHint(QPainter::Antialiasing, false); }));
    EXPECT_TRUE(refuses([](QPainter& painter, QPen&) { painter.setCompositionMode(QPainter::CompositionMode_Xor); }));
    EXPECT_TRUE(refuses([](QPainter& painter, QPen&) {
        QPainterPath round;
        round.addEllipse(10, 10, 100, 100);
        painter.setClipPath(round);
    }));
    QImage indexed(20, 20, QImage::Format_RGB16);
    QPainter painter(&indexed);
    // Antialiasing and the pen are as in the accepted case; what is refused is an image of 16-bit
    // pixels.
    painter.setRenderHint(QPainter::Antialiasing);
    EXPECT_FALSE(ThinLines::start(painter, pen));
}

} // namespace
