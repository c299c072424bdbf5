/*
 * Moves gradients and style sheets between XML and the root container. Reading builds a gradient
 * for each child with a gradient tag and hands it to the root's registry; writing goes the other
 * way, with the sheets first, then the registry's gradients, then those that shapes have placed
 * for themselves. All of it hangs on svgroot(), so reading gradients needs an element that already
 * has a root.
 */
#include "svg/SVGDefsElement.h"

#include "svg/SVGNamespaces.h"
#include "svg/gradients/SVGGradientRegistry.h"
#include "svg/gradients/SVGLinearGradient.h"
#include "svg/gradients/SVGRadialGradient.h"
#include "svg/shape/SVGShapeElement.h"
#include "svg/style/SVGStylesheet.h"

#include <QSet>

namespace dravlo::svg {
namespace {

std::shared_ptr<SVGGradient> createGradient(const QString& tag)
{
    if (tag.compare(u"linearGradient", Qt::CaseInsensitive) == 0)
        return std::make_shared<SVGLinearGradient>();
    if (tag.compare(u"radialGradient", Qt::CaseInsensitive) == 0)
        return std::make_shared<SVGRadialGradient>();
    return nullptr;
}

data::XmlElement writeStylesheets(const SVGStylesheetList& sheets)
{
    QString text;
    for (const auto& sheet : sheets)
        text += sheet->toString() + u'\n';
    data::XmlElement style(SVGNS, "style");
    style.setAttribute("type", "text/css");
    style.appendCData(text);
    return style;
}

} // namespace

std::shared_ptr<SVGElement> SVGDefsElement::createEmpty(DisplayObject* parent) const
{
    return runtime::make<SVGDefsElement>(parent);
}

void SVGDefsElement::buildFromSVG(const data::XmlElement& xml)
{
    SVGContainerElement::buildFromSVG(xml);
    // A second pass over the same children, after the base class has read them. A child whose tag
    // is no gradient gives null here and is passed over.
    for (const data::XmlElement& child : xml.children()) {
        if (auto gradient = createGradient(child.localName())) {
            gradient->buildFromSVG(child);
            // The gradient is filled before it is handed over, since the move leaves nothing here
            // to fill.
            svgroot()->addGradient(std::move(gradient));
        }
    }
}

data::XmlElement SVGDefsElement::writeSVG() const
{
    data::XmlElement xml = SVGContainerElement::writeSVG();
    // One copy of the definitions serves the whole document.
    if (const SVGContainerElement* root = svgroot();
        root && (root == this || root->getElementByClass<SVGDefsElement>() == this))
        writeDefinitions(*root, xml);
    return xml;
}

// Static and given its root, so it can fill a `defs` node without an element of this class. Absent
// or empty style sheets add no child.
void SVGDefsElement::writeDefinitions(const SVGContainerElement& root, data::XmlElement& defs)
{
    if (root.stylesheets() && !root.stylesheets()->empty())
        defs.appendChild(writeStylesheets(*root.stylesheets()));
    if (!root.gradients())
        return;
    for (const auto& gradient : root.gradients()->all())
        defs.appendChild(gradient->writeSVG());

    // Keeps ids unique among the placed gradients: a shape whose fill and stroke both give id "a"
    // adds one child, and a later shape with "a" adds none.
    QSet<QString> written;
    for (const SVGShapeElement* shape : root.getElementsByClass<SVGShapeElement>()) {
        for (const StyleProperty paint : {StyleProperty::Fill, StyleProperty::Stroke}) {
            if (const auto placed = shape->placedGradient(paint); placed && !written.contains(placed->id())) {
                written.insert(placed->id());
                defs.appendChild(placed->writeSVG());
            }
        }
    }
}

} // namespace dravlo::svg
