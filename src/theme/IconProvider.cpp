/*
 * Renders a bundled SVG onto transparent pixels and recolours it. The id "FF00FF00/assets/x.svg"
 * gives the colour #FF00FF00 and the path ":/assets/x.svg".
 */
#include "theme/IconProvider.h"

#include <QPainter>
#include <QSvgRenderer>

namespace yorvex {

QImage IconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QSvgRenderer drawing(":/" + id.section(u'/', 1));
    if (!drawing.isValid())
        return {};
    *size = drawing.defaultSize();

    QImage image(requestedSize.isEmpty() ? *size : size->scaled(requestedSize, Qt::KeepAspectRatio),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter);
    // SourceIn keeps the alpha already drawn and replaces its colour, so this must follow the
    // render.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), QColor(u'#' + id.section(u'/', 0, 0)));
    return image;
}

} // namespace yorvex
