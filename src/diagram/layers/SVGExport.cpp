/*
 * Builds each shape as a small piece of XML, has the SVG factory make the element, and lets that
 * element read its attributes from the XML. One helper does this for every shape and then sets the
 * styles. Nothing is kept between calls: the growing SVG tree is the only state.
 */
#include "diagram/layers/SVGExport.h"

#include "data/Numbers.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/view/DiagramView.h"
#include "svg/SVGFactory.h"
#include "svg/SVGSVGElement.h"
#include "svg/text/SVGTextElement.h"
#include "svg/values/SVGPaint.h"

namespace dravlo::diagram::SVGExport {

namespace {

using Styles = std::initializer_list<std::pair<const char*, QString>>;

QString paintText(runtime::Rgb color)
{
    return svg::SVGPaint(svg::SVGPaint::COLOR, color).toString();
}

data::XmlElement boxElement(const QString& tag, const QRectF& box)
{
    data::XmlElement xml(tag);
    xml.setAttribute("x", box.x());
    xml.setAttribute("y", box.y());
    // A negative size is an error in SVG, so a box of width -4 is written with width 0, its x
    // unchanged.
    xml.setAttribute("width", std::max(0.0, box.width()));
    xml.setAttribute("height", std::max(0.0, box.height()));
    return xml;
}

svg::SVGElement& append(svg::SVGElement& parent, const data::XmlElement& xml, Styles styles = {})
{
    // Styles are set once the XML has been read, so reading cannot overwrite them. Callers go on
    // using the returned reference, so the element has to live on under its parent.
    const auto element = svg::SVGFactory::getInstance().createElement(xml.localName(), &parent);
    element->buildFromSVG(xml);
    for (const auto& [name, value] : styles)
        element->setStyleProperty(name, value);
    return *element;
}

} // namespace

QPointF originOf(const runtime::DisplayObject& node, const DiagramView& view)
{
    // Converting into the panels' own coordinates leaves out any transform above them. The caption
    // height then moves only y: (5, 40) with captions 20 high gives (5, 60).
    return Utils::convert(&node, view.panels(), QPointF()) + QPointF(0, view.captionInsets().height());
}

svg::SVGSVGElement* appendArea(svg::SVGSVGElement& parent, const QRectF& box)
{
    // The cast is unchecked and rests on the factory answering the tag `svg` with this type.
    return static_cast<svg::SVGSVGElement*>(&append(parent, boxElement("svg", box)));
}

void appendBar(svg::SVGSVGElement& parent, const QRectF& box, runtime::Rgb fill, runtime::Rgb stroke,
               double strokeWidth)
{
    append(parent, boxElement("rect", box),
           {{"fill", paintText(fill)},
            {"fill-opacity", "1"},
            {"stroke-width", data::toString(strokeWidth)},
            {"stroke", paintText(stroke)},
            {"stroke-opacity", "1"}});
}

void appendLine(svg::SVGSVGElement& parent, QPointF origin, const Path& points, runtime::Rgb color, bool dashed)
{
    svg::SVGElement& group = append(parent, data::XmlElement("g"));
    group.setTransformlist(svg::SVGTransformList(QTransform::fromTranslate(origin.x(), origin.y())));

    QStringList commands;
    // The first point starts the path and the others draw to it: (0, 0) and (10, 0) give `M0 0 L10
    // 0`. Without points `d` stays empty, and nothing is drawn.
    for (const QPointF point : points)
        commands << (commands.isEmpty() ? "M" : "L") + data::toString(point.x()) + ' ' + data::toString(point.y());
    data::XmlElement xml("path");
    xml.setAttribute("d", commands.join(' '));
    svg::SVGElement& path = append(group, xml, {{"fill", "none"}, {"stroke-width", "1"}, {"stroke", paintText(color)}});
    if (dashed)
        path.setStyleProperty("stroke-dasharray", "5,5");
}

void appendText(svg::SVGSVGElement& parent, QPointF position, const QString& text, const runtime::TextFormat& format,
                bool upright)
{
    auto& element = static_cast<svg::SVGTextElement&>(append(
        parent, data::XmlElement("text"),
        {{"fill", paintText(format.color)}, {"font-family", format.font}, {"font-size", data::toString(format.size)}}));
    element.setText(text.toHtmlEscaped());
    if (upright) {
        // Qt applies the rotation first, so the text turns about its own start and is then moved.
        // A point 10 units along it lands at (x, y - 10).
        element.setTransformlist(
            svg::SVGTransformList(QTransform::fromTranslate(position.x(), position.y()).rotate(-90)));
    } else {
        element.setX(position.x());
        element.setY(position.y());
    }
}

} // namespace dravlo::diagram::SVGExport
