/*
 * Paints a picture, and when it shrinks far below its own pixels, scales it down smoothly first
 * and keeps that copy for the next painting at the same size.
 */
#include "runtime/display/Bitmap.h"

#include "runtime/display/Fingerprint.h"

#include <QPainter>

#include <utility>

namespace runtime {

void Bitmap::setImage(QImage image)
{
    m_image = std::move(image);
    // The copy is recognised by its size alone, so one of the old picture could pass for the new.
    m_reduced = {};
    invalidateContent();
}

void Bitmap::setSmoothing(bool smoothing)
{
    if (std::exchange(m_smoothing, smoothing) != smoothing)
        invalidateContent();
}

Bounds Bitmap::contentBounds() const
{
    return m_image.isNull() ? Bounds() : QRectF(QPointF(), m_image.deviceIndependentSize());
}

void Bitmap::paintContent(QPainter& painter) const
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_smoothing);
    // Needs a picture: for a null one `contentBounds` holds no value.
    painter.drawImage(*contentBounds(), imageFor(painter.transform()));
}

std::size_t Bitmap::contentFingerprint() const
{
    return (Fingerprint() << m_image.cacheKey() << m_smoothing).value();
}

const QImage& Bitmap::imageFor(const QTransform& toDevice) const
{
    // The painter samples four pixels at most, which turns a picture grainy once it shrinks much.
    constexpr double grainyBelow = 0.7;
    const QSizeF size = m_image.deviceIndependentSize();
    // The length of the transformed x axis gives the scale along it, even under rotation.
    const double width = size.width() * std::hypot(toDevice.m11(), toDevice.m12());
    const double height = size.height() * std::hypot(toDevice.m21(), toDevice.m22());
    // A picture 1000 pixels wide is reduced when painted 600 wide, not at 800, and only if its
    // height shrinks as much. The negated test makes NaN choose the picture itself.
    if (!m_smoothing || !(width < m_image.width() * grainyBelow && height < m_image.height() * grainyBelow))
        return m_image;

    const QSize wanted = QSizeF(width, height).toSize().expandedTo({1, 1});
    if (m_reduced.size() != wanted)
        m_reduced = m_image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_reduced;
}

} // namespace runtime
