#pragma once

#include "widgets/GradientCanvas.h"

#include <QImage>

namespace runtime {
class Bitmap;
}

namespace yorvex {

/// What the two dashboard backgrounds share: a picture over the gradients, and the fields of the background record.
/// Each of them decides where the picture goes.
class PictureCanvas : public GradientCanvas {
public:
    PictureCanvas();

    /// A null image for none.
    const QImage& backgroundImage() const;
    void setBackgroundImage(const QImage& image);

    /// The first two of the fill colours, as of the last drawing.
    runtime::Rgb color() const { return m_color; }
    runtime::Rgb color2() const { return m_color2; }

protected:
    struct Placement {
        /// From the picture's pixels to the canvas.
        QTransform matrix;
        /// What is painted. Unless the picture is tiled, its edge pixels continue as far as this reaches.
        QRectF area;
        bool tiled = false;
    };

    /// Called for each drawing that has a picture.
    virtual Placement placePicture(QSizeF canvasSize) = 0;
    /// Turns the picture and then scales it, about the origin, by the styles.
    QTransform turnAndScale() const;

    void updateDisplayList(double width, double height) override;
    const components::PropertyTable& propertyTable() const override;
    runtime::Bounds contentBounds() const override;
    void paintContent(QPainter& painter) const override;

private:
    void paintStretchedEdges(QPainter& painter) const;

    /// Not a child, as it lies beneath the children and outlasts them.
    std::shared_ptr<runtime::Bitmap> m_picture;
    std::optional<Placement> m_placement;
    runtime::Rgb m_color = 0;
    runtime::Rgb m_color2 = 0;
    /// "apidata", "image", "type" and "value", which are only kept.
    data::Value m_fields = data::Value::map();
};

} // namespace yorvex
