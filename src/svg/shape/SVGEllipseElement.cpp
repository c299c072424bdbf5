/*
 * Reads, writes, copies, draws and maps an ellipse given by a centre and two radii. Drawing works
 * on the wholePx values, while simplify builds its path from the pixel values of the getters,
 * which need not be whole.
 */
#include "svg/shape/SVGEllipseElement.h"

#include "svg/graphics/ExtendedGraphics.h"
#include "svg/graphics/SVGGraphicUtils.h"
#include "svg/path/PathData.h"

namespace dravlo::svg {

std::shared_ptr<SVGElement> SVGEllipseElement::createEmpty(DisplayObject* parent) const
{
    return runtime::make<SVGEllipseElement>(parent);
}

void SVGEllipseElement::copyFrom(const SVGElement& source)
{
    SVGShapeElement::copyFrom(source);
    // Unchecked, so the source has to be an ellipse.
    const auto& ellipse = static_cast<const SVGEllipseElement&>(source);
    m_cx = ellipse.m_cx;
    m_cy = ellipse.m_cy;
    m_rx = ellipse.m_rx;
    m_ry = ellipse.m_ry;
}

void SVGEllipseElement::buildFromSVG(const data::XmlElement& xml)
{
    SVGShapeElement::buildFromSVG(xml);
    m_cx.init(SVGLength::TYPE_X, xml.attribute(QStringLiteral("cx")));
    m_cy.init(SVGLength::TYPE_Y, xml.attribute(QStringLiteral("cy")));
    m_rx.init(SVGLength::TYPE_X, xml.attribute(QStringLiteral("rx")));
    m_ry.init(SVGLength::TYPE_Y, xml.attribute(QStringLiteral("ry")));
}

void SVGEllipseElement::writeGeometry(data::XmlElement& xml) const
{
    xml.setAttribute("cx", m_cx.toString());
    xml.setAttribute("cy", m_cy.toString());
    xml.setAttribute("rx", m_rx.toString());
    xml.setAttribute("ry", m_ry.toString());
}

void SVGEllipseElement::traceOutline(ExtendedGraphics& pen) const
{
    const double radiusX = wholePx(m_rx);
    const double radiusY = wholePx(m_ry);
    // drawEllipse wants the top left corner and the full size: centre (50, 40) with radii 20 and
    // 10 gives 30, 30, 40, 20.
    if (radiusX != 0 && radiusY != 0)
        pen.drawEllipse(wholePx(m_cx) - radiusX, wholePx(m_cy) - radiusY, 2 * radiusX, 2 * radiusY);
}

void SVGEllipseElement::transformGeometry(const QTransform& matrix)
{
    mapPoint(matrix, m_cx, m_cy);
    // Radii are distances, so the shift is left out. Scaling by 2 across and 3 down turns radii of
    // 10 and 10 into 20 and 30.
    mapPoint(SVGGraphicUtils::linearPart(matrix), m_rx, m_ry);
}

void SVGEllipseElement::simplify()
{
    replaceByPath(ellipsePathData({x(), y()}, rx(), ry()));
}

} // namespace dravlo::svg
