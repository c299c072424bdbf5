/*
 * Reads, writes, copies, draws and maps a line given by its two end points. The ends are kept as
 * four lengths; drawing takes them through wholePx, while mapping changes the lengths themselves.
 */
#include "svg/shape/SVGLineElement.h"

#include "svg/graphics/ExtendedGraphics.h"
#include "svg/graphics/SVGGraphicUtils.h"

namespace dravlo::svg {

std::shared_ptr<SVGElement> SVGLineElement::createEmpty(DisplayObject* parent) const
{
    return runtime::make<SVGLineElement>(parent);
}

void SVGLineElement::copyFrom(const SVGElement& source)
{
    SVGShapeElement::copyFrom(source);
    // Unchecked, so the source has to be a line.
    const auto& line = static_cast<const SVGLineElement&>(source);
    m_x1 = line.m_x1;
    m_y1 = line.m_y1;
    m_x2 = line.m_x2;
    m_y2 = line.m_y2;
}

void SVGLineElement::buildFromSVG(const data::XmlElement& xml)
{
    SVGShapeElement::buildFromSVG(xml);
    m_x1.init(SVGLength::TYPE_X, xml.attribute(QStringLiteral("x1")));
    m_y1.init(SVGLength::TYPE_Y, xml.attribute(QStringLiteral("y1")));
    m_x2.init(SVGLength::TYPE_X, xml.attribute(QStringLiteral("x2")));
    m_y2.init(SVGLength::TYPE_Y, xml.attribute(QStringLiteral("y2")));
}

void SVGLineElement::writeGeometry(data::XmlElement& xml) const
{
    xml.setAttribute("x1", m_x1.toString());
    xml.setAttribute("y1", m_y1.toString());
    xml.setAttribute("x2", m_x2.toString());
    xml.setAttribute("y2", m_y2.toString());
}

void SVGLineElement::traceOutline(ExtendedGraphics& pen) const
{
    const QPointF start(wholePx(m_x1), wholePx(m_y1));
    const QPointF end(wholePx(m_x2), wholePx(m_y2));
    // Compared after wholePx, so a very short line whose ends fall on the same pixel also becomes
    // a dot.
    if (runtime::samePoint(start, end)) {
        SVGGraphicUtils::drawDot(pen, start);
        return;
    }
    pen.moveTo(start);
    pen.lineTo(end);
}

void SVGLineElement::transformGeometry(const QTransform& matrix)
{
    // The coordinates are mapped in pairs, since a turn mixes x and y. Scaling by 2 and shifting
    // right by 5 takes (10, 0) and (20, 0) to (25, 0) and (45, 0).
    mapPoint(matrix, m_x1, m_y1);
    mapPoint(matrix, m_x2, m_y2);
}

} // namespace dravlo::svg
