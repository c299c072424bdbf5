#pragma once

#include "diagram/controls/GridIcon.h"

#include <optional>

namespace runtime {
class Bitmap;
}

namespace dravlo::diagram {

/// The icon of one library symbol, sharp at a small and a big size. It is drawn anew when a picture inside the symbol
/// arrives.
class SVGIcon final : public GridIcon {
public:
    static constexpr double ICON_SIZE = 18;
    static constexpr double ICON_BIGSIZE = 22;

    /// The symbol's id. Once a symbol is shown, further ids are ignored.
    void setStyleName(const QString& spriteid) override;
    /// The picture fills the size, whatever the symbol's proportions.
    void setActualSize(double width, double height) override;

    /// Of the small picture; 0 without one.
    double width() const override;
    double height() const override;

private:
    void init() override;
    void loadPictures();
    void showPicture();

    QString m_spriteid;
    /// None until it is set; the small picture then shows as it is.
    std::optional<QSizeF> m_size;
    std::shared_ptr<runtime::Bitmap> m_small;
    std::shared_ptr<runtime::Bitmap> m_big;
};

} // namespace dravlo::diagram
