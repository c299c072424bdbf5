#include "widgets/media/VideoFrames.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <gtest/gtest.h>

#include <cstdlib>

namespace yorvex {
namespace {

using Format = QVideoFrameFormat::PixelFormat;

/// A frame of that format whose every byte is some value or other.
QVideoFrame frameOf(Format format, QSize size)
{
    QVideoFrame frame(QVideoFrameFormat(size, format));
    EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
    for (int plane = 0; plane < frame.planeCount(); ++plane) {
        for (int i = 0; i < frame.mappedBytes(plane); ++i)
            frame.bits(plane)[i] = static_cast<uchar>(i * 37 + plane * 91 + (i / 7) * 13);
    }
    frame.unmap();
    return frame;
}

/// In premultiplied channels, where a colour that is nearly transparent cannot differ much.
int largestDifference(const QImage& picture, const QImage& other)
{
    const QImage one = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage two = other.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = reinterpret_cast<const QRgb*>(one.constScanLine(y))[x];
            const QRgb b = reinterpret_cast<const QRgb*>(two.constScanLine(y))[x];
            for (const int difference :
                 {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b), qAlpha(a) - qAlpha(b)})
                largest = std::max(largest, std::abs(difference));
        }
    }
    return largest;
}

// Qt lays out its own frames of YUV422P with half the chroma rows they need, so that one is left out.
TEST(VideoFramesTest, TheFormatsOfDecodersLookAsQtWouldShowThem)
{
    // Qt's own converters write past rows whose width is not a multiple of a few pixels.
    constexpr QSize size(16, 8);
    for (const Format format : {Format::Format_YUV420P, Format::Format_YV12, Format::Format_NV12, Format::Format_NV21,
                                Format::Format_UYVY, Format::Format_YUYV}) {
        SCOPED_TRACE(QVideoFrameFormat::pixelFormatToString(format).toStdString());
        const QVideoFrame frame = frameOf(format, size);
        const QImage image = imageOfVideoFrame(frame);
        ASSERT_EQ(image.size(), size);
        EXPECT_LE(largestDifference(image, frame.toImage()), 3);
    }
}

TEST(VideoFramesTest, TheRangeAndColoursOfTheFrameAreHonoured)
{
    // Pure red in each of the three ways of writing it.
    struct Case {
        QVideoFrameFormat::ColorSpace space;
        QVideoFrameFormat::ColorRange range;
        uchar y, cb, cr;
    };
    for (const Case& red :
         {Case{QVideoFrameFormat::ColorSpace_BT601, QVideoFrameFormat::ColorRange_Video, 81, 90, 240},
          Case{QVideoFrameFormat::ColorSpace_BT601, QVideoFrameFormat::ColorRange_Full, 76, 85, 255},
          Case{QVideoFrameFormat::ColorSpace_BT709, QVideoFrameFormat::ColorRange_Video, 63, 102, 240}}) {
        QVideoFrameFormat format(QSize(2, 2), Format::Format_YUV420P);
        format.setColorSpace(red.space);
        format.setColorRange(red.range);
        QVideoFrame frame(format);
        ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
        std::fill_n(frame.bits(0), frame.mappedBytes(0), red.y);
        std::fill_n(frame.bits(1), frame.mappedBytes(1), red.cb);
        std::fill_n(frame.bits(2), frame.mappedBytes(2), red.cr);
        frame.unmap();

        const QRgb shown = imageOfVideoFrame(frame).pixel(1, 1);
        EXPECT_NEAR(qRed(shown), 255, 3);
        EXPECT_NEAR(qGreen(shown), 0, 3);
        EXPECT_NEAR(qBlue(shown), 0, 3);
    }
}

TEST(VideoFramesTest, NoFrameGivesNoPicture)
{
    EXPECT_TRUE(imageOfVideoFrame(QVideoFrame()).isNull());
}

} // namespace
} // namespace yorvex
