/*
 * Drives a media canvas by handing it paths as data, while a demo server in the same process
 * answers its fetches. A typical test registers bytes under a number, plays a path whose file name
 * starts with that number, then reads screen pixels, the canvas's media and sound count, or the
 * server's request log. The bitmap test at the end needs neither canvas nor server.
 */
#include "components/controls/Image.h"
#include "widgets/ServedWidgetTest.h"
#include "widgets/media/SavingBitmap.h"
#include "widgets/media/YxCanvas.h"

namespace yorvex {
namespace {

using data::Value;
using support::IsColor;

constexpr QRgb black = 0xFF000000;

class MediaCanvasTest : public ServedWidgetTest {
protected:
    void play(const QString& path)
    {
        canvas->setData(Value::map({{"dataresult", Value::map({{"data", path}})}}));
        settle();
    }

    bool comesToShow(QRgb color)
    {
        return support::waitUntil([&] {
            clock.advanceFrames();
            return testing::Value(pixelAt({100, 50}), IsColor(color, 40));
        });
    }

    std::shared_ptr<YxCanvas> canvas = show<YxCanvas>(200, 100);
};

TEST_F(MediaCanvasTest, APictureIsReloadedWithoutBlinking)
{
    // At 20 by 10 the picture has the canvas's own 2:1 shape, so it can reach the corner that is
    // checked below.
    server.data().addResource("1", plainPng({20, 10}, 0xFF00FF00));
    play("/media/1-camera.png");
    EXPECT_TRUE(comesToShow(0xFF00FF00));
    EXPECT_THAT(pixelAt({197, 97}), IsColor(0xFF00FF00));

    server.data().addResource("1", plainPng({20, 10}, 0xFFFF00FF));
    play("/media/1-camera.png");
    // Right after the second play the old green must still stand; a canvas that cleared itself
    // while loading would be black here.
    EXPECT_THAT(pixelAt({100, 50}), IsColor(0xFF00FF00));
    EXPECT_TRUE(comesToShow(0xFFFF00FF));

    play("");
    EXPECT_THAT(pixelAt({100, 50}), IsColor(black));
}

TEST_F(MediaCanvasTest, AVideoShowsItsFramesKeepsTheLastAndIsFetchedOnlyForANewAddress)
{
    const QByteArray video = support::readFixture("widgets/fixtures/red-then-blue.avi");
    server.data().addResource("2", video);
    server.data().addResource("5", video);
    play("/media/2-door.avi");
    EXPECT_TRUE(comesToShow(0xFF0000FF));
    const components::Image* shown = canvas->media();
    for (int refresh = 0; refresh < 3; ++refresh)
        play("/media/2-door.avi");
    EXPECT_EQ(canvas->media(), shown);
    EXPECT_THAT(pixelAt({100, 50}), IsColor(0xFF0000FF, 40));

    play("/media/5-gate.avi");
    EXPECT_TRUE(canvas->media()->picture().isNull());
    EXPECT_TRUE(support::waitUntil([&] { return !canvas->media()->picture().isNull(); }));
    // Five plays of two addresses make two requests, so the three repeats fetched nothing.
    EXPECT_EQ(server.requests().size(), 2U);
}

TEST_F(MediaCanvasTest, SoundsLeaveTheCanvasBlackAndDoNotPileUp)
{
    server.data().addResource("4", support::readFixture("widgets/fixtures/beep.wav"));
    for (std::size_t round = 1; round <= 8; ++round) {
        play("/media/4-beep.wav");
        EXPECT_TRUE(support::waitUntil([&] { return server.requests().size() == round; }));
        EXPECT_LE(canvas->soundCount(), 4);
    }
    EXPECT_THAT(pixelAt({100, 50}), IsColor(black));
}

TEST_F(MediaCanvasTest, APlayListNeverReachesTheDecoder)
{
    // The list names a further sound on this same server, so a decoder that followed it would show
    // up as a second request.
    server.data().addResource("3", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://" + server.host().toUtf8()
                                       + "/media/4-next.mp3\n");
    play("/media/3-alarm.mp3");
    EXPECT_EQ(canvas->soundCount(), 1);
    EXPECT_TRUE(support::waitUntil([&] { return canvas->soundCount() == 0; }));
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST_F(MediaCanvasTest, APathCannotLeadToAnotherServer)
{
    YxFlexLib::defaultHostServiceProvider = "monitor.invalid";
    // Put straight after the host, these would change who is addressed: the first turns
    // monitor.invalid into a user name at other.invalid, the second lengthens the host name, the
    // third picks a port and the fourth adds a password.
    for (const char* path : {"@other.invalid/x.png", ".other.invalid/x.mp4", ":81/x.png", ":x@monitor.invalid/x.wav"}) {
        play(path);
        EXPECT_EQ(canvas->media(), nullptr) << path;
        EXPECT_EQ(canvas->soundCount(), 0) << path;
    }
    EXPECT_EQ(serverResource("/a b/@c.png?d=1").toEncoded(), "http://monitor.invalid/a%20b/@c.png?d=1");
}

TEST(SavingBitmapTest, OffersItselfInTheChosenEncoding)
{
    QImage image(32, 32, QImage::Format_RGB32);
    // The largest product, 1023 * 7919 = 8101137, stays below 2^24, so the opaque alpha is
    // untouched.
    for (int index = 0; index < 32 * 32; ++index)
        image.setPixel(index % 32, index / 32, 0xFF000000 | index * 7919U);
    const auto bitmap = runtime::make<SavingBitmap>(image);
    EXPECT_FALSE(bitmap->save("capture.png"));

    SavingBitmap::setFileSaveDialog([&](const QByteArray& bytes, const QString& name) {
        EXPECT_EQ(name, "capture.png");
        EXPECT_EQ(QImage::fromData(bytes, "png"), image);
    });
    EXPECT_TRUE(bitmap->save("capture.png"));
    // The dialog is static and refers to this test's locals, so it must not outlast them.
    SavingBitmap::setFileSaveDialog({});

    bitmap->setEncoderType(SavingBitmap::JPEG);
    const QByteArray fine = bitmap->dump();
    bitmap->setJpegQuality(10);
    EXPECT_TRUE(fine.startsWith("\xFF\xD8"));
    EXPECT_LT(bitmap->dump().size(), fine.size());
}

} // namespace
} // namespace yorvex
