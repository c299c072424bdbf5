#pragma once

#include "widgets/PictureCanvas.h"

namespace yorvex {

/// The background of a tab. Its picture is moved by the position styles, then turned and scaled, and covers the whole
/// canvas.
class YxBackgroundViewer final : public PictureCanvas {
protected:
    Placement placePicture(QSizeF canvasSize) override
    {
        const QTransform move =
            QTransform::fromTranslate(styleNumber("backgroundPositionX"), styleNumber("backgroundPositionY"));
        return {move * turnAndScale(), QRectF({0, 0}, canvasSize)};
    }
};

} // namespace yorvex
