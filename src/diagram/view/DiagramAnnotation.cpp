#include "diagram/view/DiagramAnnotation.h"

#include "diagram/DiagramError.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/SVGExport.h"
#include "diagram/library/SVGAsset.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/ui/Utils.h"
#include "diagram/view/DiagramView.h"
#include "svg/SVGFactory.h"
#include "svg/text/SVGTextElement.h"

#include <QCoreApplication>

#include <map>

namespace dravlo::diagram {

namespace {

/// The drawn svg element of a caption symbol, from which captions are copied.
struct CaptionPrototype {
    runtime::Weak<SVGAssetLibrary> library;
    std::shared_ptr<SVGAsset> drawing;
};

/// The library's copy of a symbol wraps the symbol's svg element in a group and in a document of its own; a caption
/// shows that svg element alone, since there are thousands of captions and each element costs its styling, its
/// drawing and its memory. The copy is made once for each library, and laid out with the symbol's own text, so that
/// a caption that keeps that text is laid out by no one.
std::map<QString, CaptionPrototype>& prototypes()
{
    static std::map<QString, CaptionPrototype> drawings;
    // Their glyphs must go while the application still stands.
    [[maybe_unused]] static const bool endsWithApplication = (qAddPostRoutine([] { prototypes().clear(); }), true);
    return drawings;
}

/// Called after the symbol, as every caption is: its copies then share its names rather than each making its own.
std::shared_ptr<SVGAsset> prototypeOf(const std::shared_ptr<SVGAsset>& copy, const QString& symbol)
{
    auto* inner = copy ? copy->getElementByClass<SVGAsset>() : nullptr;
    if (!inner) {
        if (copy)
            copy->setId(symbol);
        return copy;
    }
    auto drawing = runtime::share(inner);
    drawing->removeFromParent();
    drawing->setStylesheets(copy->stylesheets());
    drawing->setGradients(copy->gradients());
    drawing->setId(symbol);
    drawing->draw();
    return drawing;
}

std::shared_ptr<SVGAsset> newCaptionDrawing(const QString& symbol)
{
    SVGAssetLibrary& library = SVGAssetLibrary::current();
    CaptionPrototype& prototype = prototypes()[symbol];
    if (prototype.library.get() != &library || !prototype.drawing)
        prototype = {&library, prototypeOf(library.getSysSVGAsset(symbol), symbol)};
    if (!prototype.drawing)
        return nullptr;
    // The copy shares the prototype's style sheets and gradients, and its id.
    return std::static_pointer_cast<SVGAsset>(prototype.drawing->clone(nullptr));
}

} // namespace

void DiagramAnnotation::init()
{
    // A caption that is read is drawn by the read, at its own size and with its own text; one that is made otherwise
    // is drawn when it joins a parent. No caption is then drawn first as the symbol's and at once again as its own.
    showAsset(newCaptionDrawing(systemSymbol()));
}

void DiagramAnnotation::parentChanged()
{
    DiagramSprite::parentChanged();
    if (parent())
        drawIfNeverDrawn();
}

void DiagramAnnotation::drawIfNeverDrawn()
{
    if (sprite() && !sprite()->drawn())
        sprite()->draw();
}

void DiagramAnnotation::createSprite(const QString&, std::optional<QSizeF>)
{
    // Whatever symbol a document names, a caption shows the one it was made with.
}

svg::SVGTextElement* DiagramAnnotation::textElement() const
{
    if (!sprite())
        return nullptr;
    // Asked for at every change of the text or its look; the search runs again only once the element has gone.
    if (svg::SVGTextElement* known = m_textElement; known && sprite()->contains(known))
        return known;
    m_textElement = sprite()->getElementByClass<svg::SVGTextElement>();
    return m_textElement;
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
    else
        drawIfNeverDrawn();
}

void DiagramAnnotation::readContent(const data::XmlElement& xml)
{
    DiagramSprite::readContent(xml);
    auto* element = textElement();
    if (const auto content = firstText(xml); element && content && element->text() != *content)
        element->takeText(*content);
}

void DiagramAnnotation::appendToSVGDocument(svg::SVGSVGElement* root)
{
    if (!root || !parent() || !sprite() || !view())
        throw DiagramError(DiagramError::INTERNAL);
    // The svg element goes along, for it is the room in which the text is laid out.
    const QPointF corner =
        lane() ? Utils::convert(sprite(), lane(), QPointF()) : SVGExport::originOf(*sprite(), *view());
    const auto group = svg::SVGFactory::getInstance().createElement("g", root);
    group->setTransformlist(
        svg::SVGTransformList(QTransform(sprite()->scaleX(), 0, 0, sprite()->scaleY(), corner.x(), corner.y())));
    // Every caption's element is called after the symbol; in one document, none is.
    sprite()->clone(group.get())->setId({});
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
