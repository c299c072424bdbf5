/*
 * Keeps a YxObject record for the diagram's elements in a shared list and answers whether an edit,
 * a removal or a link may go ahead. The id that createDataObject returns is the key by which later
 * calls find the record, read back through the element's dataobjectid. The two source checks for
 * links swap their arguments and hand over to the target checks, so each rule stands in one place.
 * Without a list the records are neither kept nor updated, but the accept rules still hold.
 */
#include "widgets/proxies/YxObjectProxy.h"

#include "diagram/DiagramFactory.h"
#include "diagram/view/DiagramSprite.h"

namespace yorvex {

using namespace dravlo::diagram;

namespace {

const QString commentSymbol = QStringLiteral("comment");

QString symbolOf(const IDiagramElement* element)
{
    // An element that is no DiagramSprite has an empty symbol id, which differs from "comment", so
    // acceptLinkTarget lets it pass.
    const auto* sprite = dynamic_cast<const DiagramSprite*>(element);
    return sprite ? sprite->spriteid() : QString();
}

IDiagramElement* masterOf(const IDiagramElement* element)
{
    const auto* sprite = dynamic_cast<const DiagramSprite*>(element);
    return sprite ? sprite->masterobject() : nullptr;
}

bool fitsLinkBar(const QString& spriteid)
{
    // The marker counts anywhere in the id: "disk-composed-2" is refused just like
    // "disk-composed".
    return spriteid != commentSymbol && !spriteid.contains("-composed");
}

} // namespace

QString YxObjectProxy::createDataObject(Element* element)
{
    const auto record = std::make_shared<YxObject>();
    record->uid.set(DiagramFactory::createUID());
    record->type.set(element->getTagName());
    record->did.set(element->did());
    record->spriteid.set(symbolOf(element));
    record->data.set(data::Value::map());
    // The id is returned with or without a list; without one, propertyModified later leaves early.
    if (_objects)
        _objects->add(record);
    return record->uid.get();
}

void YxObjectProxy::removeDataObject(Element* element)
{
    if (_objects)
        _objects->remove(element->dataobjectid());
}

void YxObjectProxy::removeDataObjects(const std::vector<Element*>& elements)
{
    if (_objects)
        _objects->removeAll(elements);
}

void YxObjectProxy::propertyModified(Element* element, const QString& name, const PropertyValue& value, const QString&)
{
    YxObject* record = _objects ? _objects->find(element->dataobjectid()) : nullptr;
    if (!record)
        return;
    if (name == property::text)
        record->name.set(textOf(value));
    else if (name == property::compositionElement)
        record->compositions.set(record->compositions.get() + 1);
    else if (name == property::compositionElementRemove)
        record->compositions.set(record->compositions.get() - 1);
}

bool YxObjectProxy::acceptPropertyModification(Element* element, const QString& name, const PropertyValue& value,
                                               const QString&)
{
    // Only a change of the master can be refused. With master A, setting A again passes and
    // setting B does not; an element without a master takes any value.
    return name != property::compositionMaster || !masterOf(element) || masterOf(element) == elementOf(value);
}

bool YxObjectProxy::acceptRemoveObject(Element* element)
{
    return !masterOf(element);
}

bool YxObjectProxy::preAcceptLinkSource(const QString& targetSpriteid, const QString& sourceSpriteid, Element* source)
{
    return preAcceptLinkTarget(sourceSpriteid, targetSpriteid, source);
}

bool YxObjectProxy::preAcceptLinkTarget(const QString& sourceSpriteid, const QString& targetSpriteid, Element*)
{
    return fitsLinkBar(sourceSpriteid) && fitsLinkBar(targetSpriteid);
}

bool YxObjectProxy::acceptLinkSource(Element* target, Element* source)
{
    return acceptLinkTarget(source, target);
}

bool YxObjectProxy::acceptLinkTarget(Element* source, Element* target)
{
    // Only comments are refused here; the "-composed" test belongs to the pre-checks.
    return symbolOf(source) != commentSymbol && symbolOf(target) != commentSymbol;
}

} // namespace yorvex
