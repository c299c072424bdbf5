/*
 * Keeps the list of link records in step with the links of the diagram. createDataObject() returns
 * a new id, and the other methods find the record again by the element's data-object id.
 */
#include "widgets/proxies/YxLinkProxy.h"

#include "diagram/DiagramFactory.h"
#include "diagram/view/DiagramLink.h"

namespace yorvex {

using namespace dravlo::diagram;

QString YxLinkProxy::createDataObject(Element* element)
{
    const auto record = std::make_shared<YxLinks>();
    record->uid.set(DiagramFactory::createUID());
    record->type.set(element->getTagName());
    if (const auto* link = dynamic_cast<const DiagramLink*>(element)) {
        // A link may lack an end, whose id then stays empty.
        const auto idOf = [](const DiagramObject* end) { return end ? end->dataobjectid() : QString(); };
        record->start.set(idOf(link->sourceobject()));
        record->end.set(idOf(link->targetobject()));
        // The colour is written as a decimal number: 0x0000FF becomes "255".
        record->color.set(QString::number(link->lineColor()));
    }
    // Without a list the record ends with this call, but the element still gets its id.
    if (_links)
        _links->add(record);
    return record->uid.get();
}

void YxLinkProxy::removeDataObject(Element* element)
{
    if (_links)
        _links->remove(element->dataobjectid());
}

void YxLinkProxy::removeDataObjects(const std::vector<Element*>& elements)
{
    if (_links)
        _links->removeAll(elements);
}

void YxLinkProxy::propertyModified(Element* element, const QString& name, const PropertyValue& value, const QString&)
{
    // Only a change of the text reaches the record; an element without one is passed over.
    YxLinks* record = _links ? _links->find(element->dataobjectid()) : nullptr;
    if (record && name == property::text)
        record->name.set(textOf(value));
}

} // namespace yorvex
