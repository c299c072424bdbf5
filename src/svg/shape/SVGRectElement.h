/*
 * Declares a rectangle made of a corner, a size and two corner radii, each a length typed with its
 * axis. Position and size override accessors of the base class, so code that knows only that class
 * can move and resize the rectangle, while the radii are reached through this class alone.
 */
#pragma once

#include "svg/shape/SVGShapeElement.h"

namespace dravlo::svg {

/// The `rect` element. It is drawn on whole pixels, and keeps its corner radii when resized.
class SVGRectElement final : public SVGShapeElement {
public:
    using SVGShapeElement::SVGShapeElement;

    QStringView getTagName() const override { return u"rect"; }

    // Gives the exact position; the cut to whole pixels happens only in traceOutline().
    double x() const override { return px(m_x); }
    void setX(double pixels) override { setLength(m_x, pixels); }
    double y() const override { return px(m_y); }
    void setY(double pixels) override { setLength(m_y, pixels); }
    double rx() const { return px(m_rx); }
    void setRx(double pixels) { setLength(m_rx, pixels); }
    double ry() const { return px(m_ry); }
    void setRy(double pixels) { setLength(m_ry, pixels); }
    double width() const override { return px(m_width); }
    void setWidth(double pixels) override { setLength(m_width, pixels); }
    double height() const override { return px(m_height); }
    void setHeight(double pixels) override { setLength(m_height, pixels); }

    void buildFromSVG(const data::XmlElement& xml) override;
    // May put a path in this element's place, so a caller must not count on the element
    // afterwards.
    void simplify() override;

protected:
    std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const override;
    void copyFrom(const SVGElement& source) override;
    void traceOutline(ExtendedGraphics& pen) const override;
    void transformGeometry(const QTransform& matrix) override;
    void writeGeometry(data::XmlElement& xml) const override;

private:
    SVGLength m_x{SVGLength::TYPE_X};
    SVGLength m_y{SVGLength::TYPE_Y};
    // When just one radius is 0, drawing uses the other for both directions.
    SVGLength m_rx{SVGLength::TYPE_X};
    SVGLength m_ry{SVGLength::TYPE_Y};
    SVGLength m_width{SVGLength::TYPE_X};
    SVGLength m_height{SVGLength::TYPE_Y};
};

} // namespace dravlo::svg
