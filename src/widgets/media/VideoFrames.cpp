/*
 * Converts YUV video frames to RGB images pixel by pixel. yuvLayout() says where a format keeps
 * its samples, yuvMatrix() derives the colour factors from the frame's colour space and range, and
 * convertYuv() combines the two. imageOfVideoFrame() maps the frame into memory around that work
 * and then applies mirroring. Pixel formats without a layout are left to QVideoFrame::toImage().
 */
#include "widgets/media/VideoFrames.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <algorithm>
#include <optional>

namespace yorvex {

namespace {

/// Where the three samples of a pixel lie: a plane, the bytes from one sample to the next along a row, and the
/// offset of the first. Chroma is sampled once every 2 to the power `chromaShift` pixels.
struct YuvLayout {
    // A sample lies at row * bytesPerLine + column * step + offset in its plane, with row and
    // column already reduced by the chroma shifts for blue and red.
    struct Samples {
        int plane = 0;
        int step = 1;
        int offset = 0;
    };
    Samples luma;
    Samples blue;
    Samples red;
    int chromaShiftX = 0;
    int chromaShiftY = 0;
};

std::optional<YuvLayout> yuvLayout(QVideoFrameFormat::PixelFormat format)
{
    using F = QVideoFrameFormat;
    switch (format) {
    case F::Format_YUV420P:
        return YuvLayout{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, 1, 1};
    // The same as YUV420P but with the two chroma planes swapped.
    case F::Format_YV12:
        return YuvLayout{{0, 1, 0}, {2, 1, 0}, {1, 1, 0}, 1, 1};
    case F::Format_YUV422P:
        return YuvLayout{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, 1, 0};
    // Both chroma samples share plane 1 in pairs, Cb first; NV21 has Cr first.
    case F::Format_NV12:
        return YuvLayout{{0, 1, 0}, {1, 2, 0}, {1, 2, 1}, 1, 1};
    case F::Format_NV21:
        return YuvLayout{{0, 1, 0}, {1, 2, 1}, {1, 2, 0}, 1, 1};
    // Four bytes U Y V Y hold two pixels. Pixel 3 has its luma at byte 7 (3 * 2 + 1) and, as
    // chroma column 1, its Cb at byte 4 and its Cr at byte 6.
    case F::Format_UYVY:
        return YuvLayout{{0, 2, 1}, {0, 4, 0}, {0, 4, 2}, 1, 0};
    case F::Format_YUYV:
        return YuvLayout{{0, 2, 0}, {0, 4, 1}, {0, 4, 3}, 1, 0};
    default:
        return std::nullopt;
    }
}

/// The matrix from Y'CbCr to R'G'B', its factors in fixed point with 16 bits of fraction.
struct YuvMatrix {
    int lumaScale;
    int lumaOffset;
    int redFromCr;
    // Both green factors are stored as positive numbers; rgbOf() subtracts them.
    int greenFromCb;
    int greenFromCr;
    int blueFromCb;
};

YuvMatrix yuvMatrix(const QVideoFrameFormat& format)
{
    // The BT.601 weights, which also serve every colour space not named in the switch.
    double kr = 0.299;
    double kb = 0.114;
    switch (format.colorSpace()) {
    case QVideoFrameFormat::ColorSpace_BT709:
        kr = 0.2126;
        kb = 0.0722;
        break;
    case QVideoFrameFormat::ColorSpace_BT2020:
        kr = 0.2627;
        kb = 0.0593;
        break;
    default:
        break;
    }
    // Pictures from cameras and JPEG use the whole range of a byte; television leaves head room.
    const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
    // In the limited range luma spans 219 steps from 16 to 235 and chroma 224 steps, so both are
    // stretched to the full 255.
    const double lumaScale = full ? 1 : 255.0 / 219;
    const double chromaScale = full ? 1 : 255.0 / 224;
    const double kg = 1 - kr - kb;
    // Rounds to the nearest integer, halves away from zero: 255 / 219 becomes 76309.
    const auto fixed = [](double value) { return static_cast<int>(value * 65536 + (value < 0 ? -0.5 : 0.5)); };
    return {fixed(lumaScale),
            full ? 0 : 16,
            fixed(2 * (1 - kr) * chromaScale),
            fixed(2 * kb * (1 - kb) / kg * chromaScale),
            fixed(2 * kr * (1 - kr) / kg * chromaScale),
            fixed(2 * (1 - kb) * chromaScale)};
}

QRgb rgbOf(const YuvMatrix& m, int y, int cb, int cr)
{
    // The added half makes the later shift by 16 round instead of cut off. Limited-range white,
    // 235, gives 219 * 76309 + 32768, which shifts down to 255.
    const int luma = (y - m.lumaOffset) * m.lumaScale + (1 << 15);
    cb -= 128;
    cr -= 128;
    // Clamping is needed because samples may lie outside the nominal range: a limited-range luma
    // of 255 with neutral chroma comes to 278, and one below 16 goes negative.
    const auto channel = [](int value) { return std::clamp(value >> 16, 0, 255); };
    return qRgb(channel(luma + m.redFromCr * cr), channel(luma - m.greenFromCb * cb - m.greenFromCr * cr),
                channel(luma + m.blueFromCb * cb));
}

QImage convertYuv(const QVideoFrame& frame, const YuvLayout& layout)
{
    const int width = frame.width();
    const int height = frame.height();
    const YuvMatrix matrix = yuvMatrix(frame.surfaceFormat());
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};

    const auto sample = [&](const YuvLayout::Samples& samples, int column, int row) {
        return frame.bits(
            samples.plane)[row * frame.bytesPerLine(samples.plane) + column * samples.step + samples.offset];
    };
    // A plane too short for the picture (a damaged or odd frame) must not be read past its end.
    const auto fits = [&](const YuvLayout::Samples& samples, int columns, int rows) {
        // The index of the last byte that will be read, computed in qsizetype so that large
        // dimensions do not overflow an int.
        const qsizetype last = qsizetype(rows - 1) * frame.bytesPerLine(samples.plane)
                               + qsizetype(columns - 1) * samples.step + samples.offset;
        return samples.plane < frame.planeCount() && frame.bits(samples.plane)
               && last < frame.mappedBytes(samples.plane);
    };
    // Rounded up, since an odd last column has a chroma sample too: a width of 5 gives 3 chroma
    // columns, and pixel 4 reads column 2.
    const int chromaColumns = (width + (1 << layout.chromaShiftX) - 1) >> layout.chromaShiftX;
    const int chromaRows = (height + (1 << layout.chromaShiftY) - 1) >> layout.chromaShiftY;
    if (!fits(layout.luma, width, height) || !fits(layout.blue, chromaColumns, chromaRows)
        || !fits(layout.red, chromaColumns, chromaRows))
        return {};

    for (int row = 0; row < height; ++row) {
        auto* const line = reinterpret_cast<QRgb*>(image.scanLine(row));
        const int chromaRow = row >> layout.chromaShiftY;
        for (int column = 0; column < width; ++column) {
            const int chromaColumn = column >> layout.chromaShiftX;
            line[column] = rgbOf(matrix, sample(layout.luma, column, row), sample(layout.blue, chromaColumn, chromaRow),
                                 sample(layout.red, chromaColumn, chromaRow));
        }
    }
    return image;
}

} // namespace

QImage imageOfVideoFrame(const QVideoFrame& frame)
{
    if (!frame.isValid() || frame.size().isEmpty())
        return {};
    const QVideoFrameFormat::PixelFormat pixelFormat = frame.pixelFormat();
    const std::optional<YuvLayout> layout = yuvLayout(pixelFormat);
    if (!layout)
        return frame.toImage();

    // map() is not const, so it needs a copy; the copy shares the frame's data. The planes can be
    // read only while it is mapped.
    QVideoFrame mapped = frame;
    if (!mapped.map(QVideoFrame::ReadOnly))
        return {};
    QImage image = convertYuv(mapped, *layout);
    // The image owns its pixels, so it outlives the mapping. This line is reached for a null image
    // as well.
    mapped.unmap();

    const QVideoFrameFormat surface = frame.surfaceFormat();
    const bool upsideDown = surface.scanLineDirection() == QVideoFrameFormat::BottomToTop;
    // Mirrors horizontally and vertically in a single pass; frames that went through toImage()
    // have returned before this.
    if (surface.isMirrored() || upsideDown)
        image = image.mirrored(surface.isMirrored(), upsideDown);
    return image;
}

} // namespace yorvex
