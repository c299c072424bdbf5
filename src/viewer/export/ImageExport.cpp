/*
 * Draws a tab or a single display node into images, and passes images on to the file dialog or
 * into memory as PNG. A node's thumbnail takes two steps: the node is drawn on the fill colour,
 * then the image version of raster() crops to the pixels that differ from that colour and fits
 * them into the wanted size. Both steps must use the same fill colour and transparency, or the
 * crop would take the ground for content.
 */
#include "viewer/export/ImageExport.h"

#include "diagram/view/DiagramObject.h"
#include "diagram/view/DiagramView.h"
#include "runtime/display/Renderer.h"
#include "viewer/ViewerContext.h"
#include "viewer/status/StatusLook.h"
#include "viewer/tabs/DashboardTab.h"
#include "viewer/tabs/TabSnapshots.h"
#include "widgets/GradientCanvas.h"
#include "widgets/media/SavingBitmap.h"

#include <QPainter>

#include <span>

namespace yorvex {

namespace {

constexpr double largestRasterSource = 2800;

// An opaque ground gets full alpha, so 0x00FFFFFF becomes 0xFFFFFFFF; a transparent one keeps the
// alpha it came with.
QRgb groundOf(QRgb fillColor, bool transparent)
{
    return transparent ? fillColor : fillColor | 0xFF000000;
}

/// The smallest rectangle around all pixels that differ from `ground`.
QRect contentOf(const QImage& source, QRgb ground)
{
    // Compared in premultiplied form, where all fully transparent pixels are 0 whatever colour
    // they carried.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto differs = [ground = qPremultiply(ground)](QRgb pixel) { return pixel != ground; };

    QRect content;
    for (int y = 0; y < image.height(); ++y) {
        const std::span row(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width());
        // `first` is the first differing pixel and `end` is one past the last. If pixels 3 to 7
        // differ, they are 3 and 8, which gives a strip 5 wide. In a row of pure ground `first` is
        // the row's end and `end` its beginning, so the row adds nothing.
        const auto first = std::find_if(row.begin(), row.end(), differs);
        const auto end = std::find_if(row.rbegin(), row.rend(), differs).base();
        if (first < end)
            content |= QRect(int(first - row.begin()), y, int(end - first), 1);
    }
    return content;
}

} // namespace

QImage exportImage(DashboardTab& tab, bool asBitmap, bool clean, int width)
{
    if (!asBitmap) {
        saveBitmap(tab, scaledSnapshot(tab, 1));
        return {};
    }
    if (clean) {
        tab.view().deselectAll();
        for (dravlo::diagram::DiagramObject* element : tab.getDiagramObjects())
            clearFilters(*element);
    }
    return scaledSnapshot(tab, width / tab.canvas().width());
}

void saveBitmap(DashboardTab& tab, const QImage& picture)
{
    const auto bitmap = runtime::make<SavingBitmap>(picture, true);
    bitmap->setEncoderType(SavingBitmap::PNG);
    bitmap->save("capture.png");
    tab.context().removeLoadingPopUp();
}

QByteArray bitmapToByteArray(const QImage& picture)
{
    return runtime::make<SavingBitmap>(picture)->dump();
}

QImage raster(const QImage& source, QSize size, bool transparent, QRgb fillColor)
{
    const QRgb ground = groundOf(fillColor, transparent);
    const QRect content = contentOf(source, ground);
    // A source of nothing but ground has no content to scale.
    if (content.isEmpty() || size.isEmpty())
        return {};

    const QImage fitted = source.copy(content).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage thumbnail(size, QImage::Format_ARGB32_Premultiplied);
    thumbnail.fill(QColor::fromRgba(ground));
    // Keeping the aspect ratio can leave a margin: content of 200 by 100 in a 300 by 300 thumbnail
    // becomes 300 by 150 and is drawn at (0, 75). The painter is a temporary, so it has finished
    // before the thumbnail is returned.
    QPainter(&thumbnail).drawImage((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2, fitted);
    return thumbnail;
}

QImage raster(const runtime::DisplayObject& source, QSize size, bool transparent, QRgb fillColor)
{
    // Measured under the node's own matrix, so its scale and rotation count towards the size
    // limit. A node without bounds gets an empty rectangle and is turned away below.
    const QRectF bounds = source.boundsUnder(source.matrix(), true).value_or(QRectF());
    if (!runtime::isFinite(bounds) || bounds.isEmpty()
        || std::max(bounds.width(), bounds.height()) > largestRasterSource)
        return {};

    // The node's matrix applies first, then the shift: bounds that start at (40, 25) move by (-40,
    // -25), so the drawing begins at the image's corner.
    const QTransform toOrigin = source.matrix() * QTransform::fromTranslate(-bounds.left(), -bounds.top());
    const QImage drawn = runtime::snapshot(source, QRectF({0, 0}, bounds.size()).toAlignedRect().size(), toOrigin,
                                           QColor::fromRgba(groundOf(fillColor, transparent)));
    return raster(drawn, size, transparent, fillColor);
}

QString alphaToPercent(double alpha)
{
    return data::toString(data::roundHalfUp(alpha * 100)) + " %";
}

std::optional<QRectF> getVisibleRectangle(const components::UIComponent& container,
                                          const runtime::DisplayObject& component)
{
    // Each side gives up the frame and its own padding: a frame of 1 and a left padding of 4 move
    // the left edge in by 5.
    const auto inset = [&](const char* padding) {
        return components::frameThickness(container) + container.styleNumber(padding);
    };
    const QRectF area =
        QRectF(container.localToGlobal({0, 0}), container.size())
        - QMarginsF(inset("paddingLeft"), inset("paddingTop"), inset("paddingRight"), inset("paddingBottom"));
    const QRectF visible = area & component.getBounds(nullptr);
    return visible.isEmpty() ? std::nullopt : std::optional(visible);
}

} // namespace yorvex
