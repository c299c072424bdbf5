#include "svg/SVGSVGElement.h"

#include "svg/SVGDefsElement.h"
#include "svg/SVGNamespaces.h"
#include "svg/SVGSharedDrawing.h"
#include "svg/graphics/SVGGraphicUtils.h"

namespace dravlo::svg {
namespace {

/// Leaves room for the strokes of shapes that fill the viewport.
constexpr double clipMargin = 2;
/// Content that was resized to nothing keeps a trace of its extent, so that it can grow again.
constexpr double vanishingExtent = 1.0 / 64;

double unscaled(double size, double scale)
{
    return scale == 0 ? size : size / scale;
}

QRectF mapCorners(const QTransform& matrix, const QRectF& rect)
{
    return {matrix.map(rect.topLeft()), matrix.map(rect.bottomRight())};
}

} // namespace

std::shared_ptr<SVGElement> SVGSVGElement::createEmpty(DisplayObject* parent) const
{
    return runtime::make<SVGSVGElement>(parent);
}

void SVGSVGElement::copyFrame(const SVGElement& source)
{
    SVGContainerElement::copyFrame(source);
    const auto& svg = static_cast<const SVGSVGElement&>(source);
    m_x = svg.m_x;
    m_y = svg.m_y;
    copySize(svg);
}

void SVGSVGElement::copySize(const SVGSVGElement& source)
{
    m_viewport.copyLengths(source.m_viewport);
    m_viewbox = source.m_viewbox;
    m_sizer = source.m_sizer;
}

void SVGSVGElement::showDrawing(std::shared_ptr<const SVGSharedDrawing> drawing)
{
    copyFrame(drawing->root());
    shareContent(std::move(drawing));
    drawFrame();
}

void SVGSVGElement::setX(double x)
{
    m_x.setPx(x);
    DisplayObject::setX(x);
}

void SVGSVGElement::setY(double y)
{
    m_y.setPx(y);
    DisplayObject::setY(y);
}

void SVGSVGElement::updatePosition()
{
    m_x.setPx(x());
    m_y.setPx(y());
}

void SVGSVGElement::setSize(double width, double height)
{
    if (const auto& shown = sharedContent()) {
        // Laid out from the same start, the drawing of that size is what the content would become here.
        if (auto drawing = shown->resized(width, height)) {
            copySize(drawing->root());
            shareContent(std::move(drawing));
            drawFrame();
            return;
        }
    }
    // The resize and the draw after it read the same styles: the rules that match each element are found once.
    const SVGStyleProperties::MatchScope matchOnce;
    if (!fitsItsContent())
        SVGContainerElement::sizing(width, height);
    resizeView(width, height);
    draw();
}

bool SVGSVGElement::fitsItsContent() const
{
    return m_viewbox.keepsAspectRatio() && !m_viewbox.isEmpty();
}

void SVGSVGElement::resizeView(double width, double height)
{
    // Content that keeps its shape is fitted anew into the viewport through the viewBox, which stays.
    if (!fitsItsContent()) {
        m_viewbox.setWidth(unscaled(width, scaleX()));
        m_viewbox.setHeight(unscaled(height, scaleY()));
    }
    m_viewport.setSize(width, height);
}

void SVGSVGElement::sizing(double width, double height)
{
    QRectF rect = viewportRect();
    if (const auto step = m_sizer.computeSize(*this, width, height))
        rect = mapCorners(*step, rect);
    setPosition(rect.topLeft());
    setSize(rect.width(), rect.height());
}

void SVGSVGElement::restartSizing()
{
    m_sizer = {};
    SVGContainerElement::restartSizing();
}

void SVGSVGElement::applyTransform(const QTransform& matrix, Bake)
{
    const QRectF rect = mapCorners(matrix, viewportRect());
    setPosition(rect.topLeft());
    resizeView(SVGGraphicUtils::wholePixels(rect.width()), SVGGraphicUtils::wholePixels(rect.height()));
}

void SVGSVGElement::simplify()
{
    SVGContainerElement::simplify();
    applyTransform(getCTM(), Bake::Yes);
}

void SVGSVGElement::optimize()
{
    draw();
    SVGContainerElement::simplify();
    removeTransformList();
    draw();
}

void SVGSVGElement::beforePaint()
{
    SVGContainerElement::beforePaint();
    updateView();
}

void SVGSVGElement::updateView()
{
    const QRectF shown(0, 0, width(), height());
    const SVGViewbox::Fit fit = m_viewbox.fitInto(shown.size());
    if (!m_viewbox.isEmpty()) {
        setScaleX(fit.scaleX);
        setScaleY(fit.scaleY);
    }
    // The corner of the viewBox lands on the element's position, whatever the scale, moved by its alignment when the
    // viewBox keeps its shape in a viewport of another.
    const QPointF corner(m_viewbox.x(), m_viewbox.y());
    const double scaleX = this->scaleX();
    const double scaleY = this->scaleY();
    DisplayObject::setX(px(m_x) + fit.offset.x() - corner.x() * scaleX);
    DisplayObject::setY(px(m_y) + fit.offset.y() - corner.y() * scaleY);
    const auto toOwnUnits = QTransform::fromScale(unscaled(1, scaleX), unscaled(1, scaleY));
    setClipRect(
        shown.isValid() ? runtime::Bounds(
            toOwnUnits.mapRect(runtime::inflated(shown, clipMargin)).translated(corner - toOwnUnits.map(fit.offset)))
                        : std::nullopt);
}

void SVGSVGElement::updateViewContext()
{
    SVGContainerElement::updateViewContext();
    viewcontext().setSize(m_viewbox.width(), m_viewbox.height());
}

void SVGSVGElement::draw()
{
    SVGContainerElement::draw();
    if (hasNoSize())
        takeContentSize();
}

QRectF SVGSVGElement::viewportRect() const
{
    return {px(m_x), px(m_y), width(), height()};
}

bool SVGSVGElement::hasNoSize() const
{
    return width() == 0 && height() == 0 && m_viewbox.width() == 0 && m_viewbox.height() == 0;
}

void SVGSVGElement::takeContentSize()
{
    const QRectF content = SVGContainerElement::computeBox(this).value_or(QRectF());
    const auto visiblePart = [](double extent) { return extent < vanishingExtent ? 0 : extent; };
    resizeView(visiblePart(content.width()), visiblePart(content.height()));
}

QRectF SVGSVGElement::getRect(const DisplayObject* space) const
{
    const QRectF rect = viewportRect();
    // For a space inside the element, whatever lies above the element cancels out.
    if (space && contains(space)) {
        // A child's way here is its own matrix, which the text of a caption asks with at every draw.
        const QTransform inside = space->parent() == this ? space->matrix() : space->matrixTo(this);
        return mapCorners((inside * matrix()).inverted(), rect);
    }
    if (parent())
        return mapCorners(parent()->matrixTo(space), rect);
    return space ? mapCorners(space->concatenatedMatrix().inverted(), rect) : rect;
}

runtime::Bounds SVGSVGElement::computeBox(const DisplayObject* space) const
{
    if (!hasNoSize())
        return getRect(space).normalized();
    const runtime::Bounds content = SVGContainerElement::computeBox(space);
    return content ? content : boundsUnder(matrixTo(space), false);
}

void SVGSVGElement::postBuildProcessing(const data::XmlElement& xml)
{
    initViewport(xml);
    m_viewbox.parse(xml.attribute(QStringLiteral("viewBox")));
    // An image's own attribute of that name tells how its picture fills it, and is not read: a picture stretches.
    if (getTagName() == u"svg")
        m_viewbox.parseAspectRatio(xml.attribute(QStringLiteral("preserveAspectRatio")));
    SVGContainerElement::postBuildProcessing(xml);
}

void SVGSVGElement::initViewport(const data::XmlElement& xml)
{
    m_x.init(SVGLength::TYPE_X, xml.attribute(QStringLiteral("x")));
    m_y.init(SVGLength::TYPE_Y, xml.attribute(QStringLiteral("y")));
    m_viewport.init(xml.attribute(QStringLiteral("width")), xml.attribute(QStringLiteral("height")));
}

data::XmlElement SVGSVGElement::writeSVG() const
{
    data::XmlElement xml = SVGContainerElement::writeSVG();
    if (svgroot() == this)
        writeDocumentHead(xml);
    xml.setAttribute("x", m_x.toString());
    xml.setAttribute("y", m_y.toString());
    xml.setAttribute("width", m_viewport.pwidth());
    xml.setAttribute("height", m_viewport.pheight());
    if (m_viewbox.width() > 0 || m_viewbox.height() > 0)
        xml.setAttribute("viewBox", m_viewbox.toString());
    if (m_viewbox.keepsAspectRatio())
        xml.setAttribute("preserveAspectRatio", m_viewbox.aspectRatioText());
    return xml;
}

void SVGSVGElement::writeDocumentHead(data::XmlElement& xml) const
{
    for (const data::XmlNamespace& space : {SVGNS, KNS, XLINK})
        xml.declareNamespace(space);
    xml.setAttribute("version", "1.1");

    // Sheets and gradients are written by a defs element, and would be lost in a tree that has none.
    if ((stylesheets() || gradients()) && !content().getElementByClass<SVGDefsElement>()) {
        data::XmlElement defs = xml.appendChild(data::XmlElement(SVGNS, "defs"));
        SVGDefsElement::writeDefinitions(*this, defs);
    }
}

} // namespace dravlo::svg
