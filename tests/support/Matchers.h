#pragma once

#include "support/Fixtures.h"

#include <QImage>
#include <QRectF>
#include <gmock/gmock.h>

namespace support {

/// `EXPECT_THAT(point, IsNear(QPointF(1, 2)))`, and the same for rectangles.
testing::Matcher<QPointF> IsNear(QPointF expected, double tolerance = 1e-6);
testing::Matcher<QRectF> IsNear(const QRectF& expected, double tolerance = 1e-6);

/// `EXPECT_THAT(image.pixel(x, y), IsColor(0xFF00FF00))`: each of the four channels within the tolerance.
testing::Matcher<QRgb> IsColor(QRgb expected, int tolerance = 2);

/// How many pixels are within the tolerance of `color` (0xAARRGGBB).
int countPixels(const QImage& image, QRgb color, int tolerance = 2);
/// How many pixels differ by more than the tolerance; all of them when the sizes differ.
int countDifferences(const QImage& a, const QImage& b, int tolerance = 2);

/// Saves the picture as `name`.png in the folder that YORVEX_TEST_PICTURES names, if it is set, to be looked at.
void keepPicture(const QImage& image, const QString& name);

} // namespace support
