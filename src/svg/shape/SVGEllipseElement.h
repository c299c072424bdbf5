/*
 * Declares an ellipse element that stores four lengths and shows them as pixels through getters
 * and setters. The protected overrides supply the steps particular to an ellipse: copying,
 * tracing, mapping and writing its geometry.
 */
#pragma once

#include "svg/shape/SVGShapeElement.h"

namespace dravlo::svg {

/// The `ellipse` element; x and y are its centre. It is drawn on whole pixels, and its axes never turn.
class SVGEllipseElement final : public SVGShapeElement {
public:
    using SVGShapeElement::SVGShapeElement;

    QStringView getTagName() const override { return u"ellipse"; }

    // The position is the centre, not the left edge: with cx 50 and rx 20 the shape begins at 30,
    // and setX(60) moves that to 40.
    double x() const override { return px(m_cx); }
    void setX(double pixels) override { setLength(m_cx, pixels); }
    double y() const override { return px(m_cy); }
    void setY(double pixels) override { setLength(m_cy, pixels); }
    double rx() const { return px(m_rx); }
    void setRx(double pixels) { setLength(m_rx, pixels); }
    double ry() const { return px(m_ry); }
    void setRy(double pixels) { setLength(m_ry, pixels); }

    void buildFromSVG(const data::XmlElement& xml) override;
    void simplify() override;

protected:
    std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const override;
    void copyFrom(const SVGElement& source) override;
    void traceOutline(ExtendedGraphics& pen) const override;
    void transformGeometry(const QTransform& matrix) override;
    void writeGeometry(data::XmlElement& xml) const override;

private:
    // The axes match those that buildFromSVG passes to init.
    SVGLength m_cx{SVGLength::TYPE_X};
    SVGLength m_cy{SVGLength::TYPE_Y};
    SVGLength m_rx{SVGLength::TYPE_X};
    SVGLength m_ry{SVGLength::TYPE_Y};
};

} // namespace dravlo::svg
