#pragma once

#include <QImage>

#include <optional>

namespace runtime {
class DisplayObject;
}

namespace components {
class UIComponent;
}

/// Turning a dashboard, or anything else in a display tree, into pictures. What cannot be made is a null picture.
namespace yorvex {

class DashboardTab;

/// With `asBitmap`, the tab's dashboard `width` pixels wide; `clean` first takes the status looks away, until the next
/// statuses come. Otherwise the dashboard is saved at its full size, and there is no result.
QImage exportImage(DashboardTab& tab, bool asBitmap = false, bool clean = true, int width = 300);

/// Offers the picture as "capture.png" in the file dialog, and ends the loading pop-up.
void saveBitmap(DashboardTab& tab, const QImage& picture);

/// The picture as a PNG file.
QByteArray bitmapToByteArray(const QImage& picture);

/// A thumbnail of `size`: whatever in the source differs from the fill colour (0xAARRGGBB), fitted and centred.
QImage raster(const QImage& source, QSize size = {300, 300}, bool transparent = true, QRgb fillColor = 0);
/// The same for a node as it lies in its parent, unless it is larger than 2800 pixels there.
QImage raster(const runtime::DisplayObject& source, QSize size = {300, 300}, bool transparent = true,
              QRgb fillColor = 0);

/// "50 %" for 0.5.
QString alphaToPercent(double alpha);

/// The part of `component` that lies inside the borders and paddings of `container`, in global coordinates.
std::optional<QRectF> getVisibleRectangle(const components::UIComponent& container,
                                          const runtime::DisplayObject& component);

} // namespace yorvex
