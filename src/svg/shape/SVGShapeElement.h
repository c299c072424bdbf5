#pragma once

#include "runtime/display/Gradient.h"
#include "svg/path/SVGPathCommand.h"
#include "svg/shape/SVGGraphicElement.h"

#include <QList>

namespace dravlo::svg {

class ExtendedGraphics;
class SVGGradient;

/// A graphic element with an outline. It turns its styles into a fill, a line and dashes, and its subclass traces the
/// outline. When a matrix is put into the geometry, stroke widths and gradients follow it.
class SVGShapeElement : public SVGGraphicElement {
public:
    using SVGGraphicElement::SVGGraphicElement;

    /// Stroke widths and dashes are divided by this: the inverse of the least stretch that the geometry has had.
    double strokeratio() const { return std::max(m_strokeratios.x(), m_strokeratios.y()); }
    static QPointF computeStrokeRatio(QPointF ratios, const QTransform& matrix);

    /// Where resizing has put a user-space gradient for this element; none if it has not.
    std::optional<QTransform> getgradientTransformMatrix(const SVGGradient& gradient) const;
    void addgradientTransformMatrix(const SVGGradient& gradient, const QTransform& matrix);
    /// The gradient of the fill or the stroke with this element's placement built in, under an id of its own, for
    /// writing. Null if the element has no placement of its own.
    std::unique_ptr<SVGGradient> placedGradient(StyleProperty paint) const;

    void applyTransform(const QTransform& matrix, Bake bake = Bake::No) final;
    data::XmlElement writeSVG() const final;

protected:
    virtual void traceOutline(ExtendedGraphics& pen) const = 0;
    virtual void transformGeometry(const QTransform& matrix) = 0;
    virtual void writeGeometry(data::XmlElement& xml) const = 0;

    void paint() final;
    void copyFrom(const SVGElement& source) override;

    /// A length cut to whole pixels, as the basic shapes draw it.
    double wholePx(const SVGLength& length) const;
    /// Leaves the tree and puts a simplified path in its place. The element may be gone when this returns.
    void replaceByPath(SVGPathCommandList commands);

private:
    struct Placement {
        QString gradientId;
        QTransform matrix;
    };

    SVGGradient* gradientOf(StyleProperty paint) const;
    std::optional<runtime::Gradient> placeGradient(StyleProperty paint) const;
    runtime::Rgb colorOf(const SVGPaint& paint) const;
    double strokeWidth() const;
    std::vector<double> dashPattern() const;
    void setUpFill(ExtendedGraphics& pen) const;
    void setUpStroke(ExtendedGraphics& pen) const;
    void setUpDashes(ExtendedGraphics& pen) const;
    void writeEffectiveStyle(data::XmlElement& xml) const;

    QList<Placement> m_placements;
    QPointF m_strokeratios{1, 1};
};

} // namespace dravlo::svg
