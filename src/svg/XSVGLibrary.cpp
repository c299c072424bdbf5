#include "svg/XSVGLibrary.h"

#include "svg/SVGFactory.h"

#include <utility>

namespace dravlo::svg {

void XSVGLibrary::init()
{
    SVGSVGElement::init();
    if (const data::XmlElement document = std::exchange(m_document, {}))
        buildFromSVG(document);
}

void XSVGLibrary::buildFromSVG(const data::XmlElement& document)
{
    SVGSVGElement::buildFromSVG(document);
    optimize();
    for (SVGElement* element : getElements([](const SVGElement& candidate) {
             return !candidate.getStyleProperty(StyleProperty::SpriteId).toString().isEmpty();
         }))
        addSprite(element->getStyleProperty(StyleProperty::SpriteId).toString(), *element);
    removeUnusedGradients();
}

void XSVGLibrary::addSprite(const QString& id, SVGElement& sprite)
{
    sprite.draw();
    const QPointF corner = sprite.getRect(this).topLeft();
    sprite.deepTransform(QTransform(1, 0, 0, 1, -corner.x(), -corner.y()));

    m_sprites.insert(id, runtime::share(&sprite));
    if (const QString group = sprite.getStyleProperty(StyleProperty::GroupId).toString(); !group.isEmpty())
        m_groups[group].append(id);
}

QStringList XSVGLibrary::groupnames() const
{
    QStringList names = m_groups.keys();
    names.sort();
    return names;
}

std::shared_ptr<SVGSVGElement> XSVGLibrary::cloneSprite(const QString& id, DisplayObject* parent) const
{
    const SVGElement* sprite = getSprite(id);
    if (!sprite)
        return nullptr;

    std::shared_ptr<SVGSVGElement> copy;
    if (dynamic_cast<const SVGSVGElement*>(sprite)) {
        copy = std::static_pointer_cast<SVGSVGElement>(sprite->clone(parent));
    } else {
        copy = SVGFactory::getInstance().createElement<SVGSVGElement>("svg", parent);
        sprite->clone(copy.get());
    }
    copy->setStylesheets(stylesheets());
    copy->setGradients(gradients());
    copy->draw();
    copy->setId(id);

    const double width = copy->width();
    const double height = copy->height();
    if (width == 0 || height == 0)
        copy->setSize(width == 0 ? copy->originalwidth() : width, height == 0 ? copy->originalheight() : height);
    return copy;
}

} // namespace dravlo::svg
