/*
 * Turns an item's picture bytes into an image of bounded size and paints it with rounded upper
 * corners. setItem() clears the old image and defers decode(), whose result goes through
 * setImage() to a repaint.
 */
#include "shell/Thumbnail.h"

#include "runtime/Trace.h"
#include "runtime/net/Picture.h"

#include <QPainter>

namespace yorvex {

namespace {

/// Larger pictures are reduced to fit this, to bound what a page of tiles holds.
constexpr QSize largestKept(1200, 2400);

} // namespace

void Thumbnail::setItem(DashboardItem* item)
{
    m_item = item;
    setImage({});
    m_decoding = runtime::answerLater([this] { decode(); });
}

void Thumbnail::decode()
{
    // The item may be deleted before the deferred call runs; the QPointer is then null.
    if (!m_item)
        return;
    const runtime::Picture picture = runtime::decodePicture(m_item->thumbnailBytes());
    if (picture.isNull())
        runtime::trace("Thumbnail", m_item->duid() + ": " + picture.error);
    const QImage& image = picture.image;
    const bool isLarge = image.width() > largestKept.width() || image.height() > largestKept.height();
    // A picture of 2400 by 2400 becomes 1200 by 1200.
    setImage(isLarge ? image.scaled(largestKept, Qt::KeepAspectRatio, Qt::SmoothTransformation) : image);
}

void Thumbnail::setImage(QImage image)
{
    m_image = std::move(image);
    update();
    Q_EMIT changed();
}

void Thumbnail::paint(QPainter* painter)
{
    if (!ready() || width() < 1)
        return;
    const double scale = width() / m_image.width();
    QBrush picture(m_image);
    picture.setTransform(QTransform::fromScale(scale, scale));

    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(picture);
    // A texture brush repeats, so the clip stops at the picture's foot: 600 high at scale 0.5 ends
    // at 300.
    painter->setClipRect(QRectF(0, 0, width(), m_image.height() * scale));
    // The added radius pushes the lower rounded corners below the item.
    painter->drawRoundedRect(QRectF(0, 0, width(), height() + m_radius), m_radius, m_radius);
}

} // namespace yorvex
