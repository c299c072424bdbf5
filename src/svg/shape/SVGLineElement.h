/*
 * Holds a line as four lengths, each typed with the axis it lies on, and reads and sets them in
 * pixels. The protected overrides are its part in SVGShapeElement's work: paint() has the outline
 * traced, applyTransform() has the ends moved and writeSVG() has them written.
 */
#pragma once

#include "svg/shape/SVGShapeElement.h"

namespace dravlo::svg {

/// The `line` element. It is drawn between whole pixels.
class SVGLineElement final : public SVGShapeElement {
public:
    using SVGShapeElement::SVGShapeElement;

    QStringView getTagName() const override { return u"line"; }

    // The getters give the ends as they are stored, not the whole pixels that are drawn.
    double x1() const { return px(m_x1); }
    void setX1(double pixels) { setLength(m_x1, pixels); }
    double y1() const { return px(m_y1); }
    void setY1(double pixels) { setLength(m_y1, pixels); }
    double x2() const { return px(m_x2); }
    void setX2(double pixels) { setLength(m_x2, pixels); }
    double y2() const { return px(m_y2); }
    void setY2(double pixels) { setLength(m_y2, pixels); }

    void buildFromSVG(const data::XmlElement& xml) override;

protected:
    std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const override;
    void copyFrom(const SVGElement& source) override;
    void traceOutline(ExtendedGraphics& pen) const override;
    void transformGeometry(const QTransform& matrix) override;
    void writeGeometry(data::XmlElement& xml) const override;

private:
    SVGLength m_x1{SVGLength::TYPE_X};
    SVGLength m_y1{SVGLength::TYPE_Y};
    SVGLength m_x2{SVGLength::TYPE_X};
    SVGLength m_y2{SVGLength::TYPE_Y};
};

} // namespace dravlo::svg
