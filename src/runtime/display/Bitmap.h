#pragma once

#include "runtime/display/DisplayObject.h"

#include <QImage>

namespace runtime {

/// A node that shows a picture at its origin, one unit to a pixel (divided by the picture's device pixel ratio).
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(QImage image = {}) : m_image(std::move(image)) {}

    const QImage& image() const { return m_image; }
    void setImage(QImage image);

    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool smoothing);

protected:
    Bounds contentBounds() const override;
    void paintContent(QPainter& painter) const override;
    std::size_t contentFingerprint() const override;

private:
    const QImage& imageFor(const QTransform& toDevice) const;

    QImage m_image;
    /// A copy at the size last painted, kept when that is far below the picture's own.
    mutable QImage m_reduced;
    bool m_smoothing = true;
};

} // namespace runtime
