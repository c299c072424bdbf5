/*
 * Compares points, rectangles, colours and whole pictures within a tolerance. The matchers in the
 * unnamed namespace do the work, and the public functions give them fixed types. The colour
 * matcher and both pixel counters share one measure of distance.
 */
#include "support/Matchers.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace support {
namespace {

// The largest difference in one channel, not the sum: 0xFF00FF00 and 0xFF02FE00 differ by 2 and 1,
// which gives 2.
int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Each axis has the full tolerance to itself. A NaN is near nothing.
bool isNear(QPointF a, QPointF b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

MATCHER_P2(PointNear, expected, tolerance, "is near " + testing::PrintToString(expected))
{
    return isNear(arg, expected, tolerance);
}

// Corners are compared, not sizes, so errors add up: x and width each 0.6 too large put the right
// edge 1.2 off.
MATCHER_P2(RectNear, expected, tolerance, "is near " + testing::PrintToString(expected))
{
    return isNear(arg.topLeft(), expected.topLeft(), tolerance)
           && isNear(arg.bottomRight(), expected.bottomRight(), tolerance);
}

MATCHER_P2(ColorNear, expected, tolerance, "is near #" + QString::number(expected, 16).toStdString())
{
    *result_listener << "which is #" << QString::number(arg, 16).toStdString();
    return channelDistance(arg, expected) <= tolerance;
}

} // namespace

testing::Matcher<QPointF> IsNear(QPointF expected, double tolerance)
{
    return PointNear(expected, tolerance);
}

testing::Matcher<QRectF> IsNear(const QRectF& expected, double tolerance)
{
    return RectNear(expected, tolerance);
}

testing::Matcher<QRgb> IsColor(QRgb expected, int tolerance)
{
    return ColorNear(expected, tolerance);
}

int countPixels(const QImage& image, QRgb color, int tolerance)
{
    // Not premultiplied, so that pixels compare directly with `color`. At four bytes a pixel the
    // rows have no padding and can be read as one run.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    const auto* pixels = reinterpret_cast<const QRgb*>(plain.constBits());
    return static_cast<int>(std::count_if(pixels, pixels + plain.sizeInBytes() / sizeof(QRgb),
                                          [&](QRgb pixel) { return channelDistance(pixel, color) <= tolerance; }));
}

int countDifferences(const QImage& a, const QImage& b, int tolerance)
{
    // The larger area counts, and the loop below never runs past the smaller picture.
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    // Premultiplied, so that fully transparent pixels are equal whatever colour they carry.
    const QImage first = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto* left = reinterpret_cast<const QRgb*>(first.constBits());
    const auto* right = reinterpret_cast<const QRgb*>(second.constBits());
    int count = 0;
    for (int i = 0; i < a.width() * a.height(); ++i)
        count += channelDistance(left[i], right[i]) > tolerance ? 1 : 0;
    return count;
}

void keepPicture(const QImage& image, const QString& name)
{
    if (const QString folder = qEnvironmentVariable("YORVEX_TEST_PICTURES"); !folder.isEmpty())
        image.save(QDir(folder).filePath(name + ".png"));
}

} // namespace support
