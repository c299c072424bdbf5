/*
 * Reads, writes, copies and draws a circle given by a centre and a radius. The lengths are kept as
 * SVGLength values, and drawing takes them through wholePx. simplify turns the circle into a path
 * by treating it as an ellipse with equal radii.
 */
#include "svg/shape/SVGCircleElement.h"

#include "svg/graphics/ExtendedGraphics.h"
#include "svg/path/PathData.h"

namespace dravlo::svg {

std::shared_ptr<SVGElement> SVGCircleElement::createEmpty(DisplayObject* parent) const
{
    return runtime::make<SVGCircleElement>(parent);
}

void SVGCircleElement::copyFrom(const SVGElement& source)
{
    SVGShapeElement::copyFrom(source);
    // The cast is unchecked, so the source must be a circle, as createEmpty makes.
    const auto& circle = static_cast<const SVGCircleElement&>(source);
    m_cx = circle.m_cx;
    m_cy = circle.m_cy;
    m_r = circle.m_r;
}

void SVGCircleElement::buildFromSVG(const data::XmlElement& xml)
{
    SVGShapeElement::buildFromSVG(xml);
    m_cx.init(SVGLength::TYPE_X, xml.attribute(QStringLiteral("cx")));
    m_cy.init(SVGLength::TYPE_Y, xml.attribute(QStringLiteral("cy")));
    m_r.init(SVGLength::TYPE_X, xml.attribute(QStringLiteral("r")));
}

void SVGCircleElement::writeGeometry(data::XmlElement& xml) const
{
    xml.setAttribute("cx", m_cx.toString());
    xml.setAttribute("cy", m_cy.toString());
    xml.setAttribute("r", m_r.toString());
}

void SVGCircleElement::traceOutline(ExtendedGraphics& pen) const
{
    // The radius is tested after wholePx, so one that comes out as 0 there draws nothing.
    if (const double radius = wholePx(m_r); radius != 0)
        pen.drawCircle(wholePx(m_cx), wholePx(m_cy), radius);
}

void SVGCircleElement::transformGeometry(const QTransform& matrix)
{
    mapPoint(matrix, m_cx, m_cy);
}

void SVGCircleElement::simplify()
{
    replaceByPath(ellipsePathData({x(), y()}, r(), r()));
}

} // namespace dravlo::svg
