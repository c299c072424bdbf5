#pragma once

#include "widgets/PictureCanvas.h"

namespace yorvex {

/// The background as the dashboard editor shows it: the picture is tiled, or else centred where it is smaller than the
/// canvas.
class YxBackground final : public PictureCanvas {
public:
    /// Once a picture has been drawn, the two position styles tell where it went.
    data::Value getStyle(const QString& name) const override;
    void setStyle(const QString& name, const data::Value& value) override;

protected:
    Placement placePicture(QSizeF canvasSize) override;

private:
    std::optional<QPointF> m_translate;
};

} // namespace yorvex
