#include "diagram/view/DiagramAnnotation.h"

#include "diagram/library/SVGAsset.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "svg/text/SVGTextElement.h"

namespace dravlo::diagram {

void DiagramAnnotation::init()
{
    DiagramSprite::init();
    showAsset(SVGAssetLibrary::current().getSysSVGAsset(systemSymbol()));
}

void DiagramAnnotation::createSprite(const QString&)
{
    // Whatever symbol a document names, a caption shows the one it was made with.
}

svg::SVGTextElement* DiagramAnnotation::textElement() const
{
    return sprite() ? sprite()->getElementByClass<svg::SVGTextElement>() : nullptr;
}

QString DiagramAnnotation::text() const
{
    const auto* element = textElement();
    return element ? element->text() : QString();
}

void DiagramAnnotation::setText(const QString& text)
{
    if (auto* element = textElement(); element && element->text() != text)
        element->setText(text);
}

bool DiagramAnnotation::allowgrouping() const
{
    return !(masterobject() && masterobject()->selected());
}

void DiagramAnnotation::fromXML(const data::XmlElement& xml)
{
    const QSizeF natural = sprite() ? QSizeF(sprite()->width(), sprite()->height()) : QSizeF();
    DiagramSprite::fromXML(xml);
    // The text was only taken, so that the symbol, which a new size draws again, lays it out once.
    if (sprite() && QSizeF(sprite()->width(), sprite()->height()) == natural)
        sprite()->draw();
}

void DiagramAnnotation::readContent(const data::XmlElement& xml)
{
    DiagramSprite::readContent(xml);
    auto* element = textElement();
    if (const auto content = firstText(xml); element && content && element->text() != *content)
        element->takeText(*content);
}

data::XmlElement DiagramAnnotation::toXML() const
{
    data::XmlElement xml = DiagramSprite::toXML();
    if (const QString content = text(); !content.isEmpty()) {
        xml.removeAllNodes();
        xml.appendCData(content);
    }
    return xml;
}

} // namespace dravlo::diagram
