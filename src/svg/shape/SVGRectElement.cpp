/*
 * Keeps a rectangle as lengths, draws it from their whole-pixel values and writes them back as
 * attributes. A matrix changes the corner and the size but not the radii, which is how rounded
 * corners survive a resize. simplify() decides whether the element can stay a rectangle or has to
 * become a path.
 */
#include "svg/shape/SVGRectElement.h"

#include "svg/graphics/ExtendedGraphics.h"
#include "svg/graphics/SVGGraphicUtils.h"
#include "svg/path/PathData.h"

namespace dravlo::svg {

std::shared_ptr<SVGElement> SVGRectElement::createEmpty(DisplayObject* parent) const
{
    return runtime::make<SVGRectElement>(parent);
}

void SVGRectElement::copyFrom(const SVGElement& source)
{
    SVGShapeElement::copyFrom(source);
    const auto& rect = static_cast<const SVGRectElement&>(source);
    m_x = rect.m_x;
    m_y = rect.m_y;
    m_rx = rect.m_rx;
    m_ry = rect.m_ry;
    m_width = rect.m_width;
    m_height = rect.m_height;
}

void SVGRectElement::buildFromSVG(const data::XmlElement& xml)
{
    SVGShapeElement::buildFromSVG(xml);
    m_x.init(SVGLength::TYPE_X, xml.attribute(QStringLiteral("x")));
    m_y.init(SVGLength::TYPE_Y, xml.attribute(QStringLiteral("y")));
    m_rx.init(SVGLength::TYPE_X, xml.attribute(QStringLiteral("rx")));
    m_ry.init(SVGLength::TYPE_Y, xml.attribute(QStringLiteral("ry")));
    m_width.init(SVGLength::TYPE_X, xml.attribute(QStringLiteral("width")));
    m_height.init(SVGLength::TYPE_Y, xml.attribute(QStringLiteral("height")));
}

void SVGRectElement::writeGeometry(data::XmlElement& xml) const
{
    xml.setAttribute("x", m_x.toString());
    xml.setAttribute("y", m_y.toString());
    xml.setAttribute("rx", m_rx.toString());
    xml.setAttribute("ry", m_ry.toString());
    xml.setAttribute("width", m_width.toString());
    xml.setAttribute("height", m_height.toString());
}

void SVGRectElement::traceOutline(ExtendedGraphics& pen) const
{
    const QRectF rect(wholePx(m_x), wholePx(m_y), wholePx(m_width), wholePx(m_height));
    // Tested after the cut to whole pixels, so a side that comes to 0 there draws nothing, not
    // even its stroke.
    if (rect.width() == 0 || rect.height() == 0)
        return;
    const double radiusX = wholePx(m_rx);
    const double radiusY = wholePx(m_ry);
    if (radiusX == 0 && radiusY == 0) {
        pen.drawRect(rect.x(), rect.y(), rect.width(), rect.height());
    } else {
        // The call takes the full width and height of the corner ellipse, hence the doubling. A
        // radius of 0 borrows the other one: rx 4 and ry 0 give 8 by 8.
        pen.drawRoundRect(rect.x(), rect.y(), rect.width(), rect.height(), 2 * (radiusX != 0 ? radiusX : radiusY),
                          2 * (radiusY != 0 ? radiusY : radiusX));
    }
}

void SVGRectElement::transformGeometry(const QTransform& matrix)
{
    mapPoint(matrix, m_x, m_y);
    // A size has no position, so the matrix is used without its translation. Scaling by 2 and
    // moving by 10 turns a width of 30 into 60, not 70.
    mapPoint(SVGGraphicUtils::linearPart(matrix), m_width, m_height);
}

// The path is built from the exact lengths, not from whole pixels. replaceByPath() may destroy
// this element, so nothing that uses it may follow that call.
void SVGRectElement::simplify()
{
    // As a path, its corners would be stretched by a resize.
    if ((rx() > 0 || ry() > 0) && SVGGraphicUtils::keepsAxes(getCTM()))
        SVGShapeElement::simplify();
    else
        replaceByPath(rectPathData({x(), y(), width(), height()}, rx(), ry()));
}

} // namespace dravlo::svg
