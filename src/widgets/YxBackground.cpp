/*
 * Centres or tiles the picture and remembers the resulting offset, which getStyle then reports in
 * place of the stored position styles.
 */
#include "widgets/YxBackground.h"

#include "runtime/Trace.h"

namespace yorvex {

data::Value YxBackground::getStyle(const QString& name) const
{
    if (m_translate && name == "backgroundPositionX")
        return m_translate->x();
    if (m_translate && name == "backgroundPositionY")
        return m_translate->y();
    return PictureCanvas::getStyle(name);
}

void YxBackground::setStyle(const QString& name, const data::Value& value)
{
    runtime::trace("setStyle", name + ": " + value.toString());
    PictureCanvas::setStyle(name, value);
}

PictureCanvas::Placement YxBackground::placePicture(QSizeF canvasSize)
{
    const bool tiled = styleText("backgroundRepeat") == "repeat-y repeat-x";
    const QSizeF pictureSize = QSizeF(backgroundImage().size()) * styleNumber("backgroundScale", 1);
    // A picture of 100 by 100 at scale 2 on a canvas of 400 by 300 paints 200 by 200, with margins
    // of 100 and 50. A larger one is cut to the canvas, and its margin is 0, as it is for tiles.
    const QSizeF painted = tiled ? canvasSize : pictureSize.boundedTo(canvasSize);
    const QSizeF margin = (canvasSize - painted) / 2;

    m_translate = QPointF(margin.width(), margin.height());
    return {
        turnAndScale() * QTransform::fromTranslate(margin.width(), margin.height()), {*m_translate, painted}, tiled};
}

} // namespace yorvex
