#pragma once

#include "diagram/model/ISpriteProxy.h"
#include "widgets/proxies/DataObject.h"

namespace dravlo::diagram {
class DiagramView;
}

namespace yorvex {

/// The application's proxy for symbols. It gives a new symbol its data-object id and a YxObject, and holds the rules
/// of dashboards: comments take no links, and a composed symbol stays with its master.
class YxObjectProxy final : public dravlo::diagram::ISpriteProxy {
public:
    using Element = dravlo::diagram::IDiagramElement;
    using PropertyValue = dravlo::diagram::PropertyValue;

    /// Where the proxies of all views keep their records. Without it they keep none.
    static inline DataObjectList<YxObject>* _objects = nullptr;

    explicit YxObjectProxy(dravlo::diagram::DiagramView*) {}

    QString createDataObject(Element* element) override;
    void removeDataObject(Element* element) override;
    void removeDataObjects(const std::vector<Element*>& elements) override;
    void propertyModified(Element* element, const QString& name, const PropertyValue& value,
                          const QString& shapeid) override;
    bool acceptPropertyModification(Element* element, const QString& name, const PropertyValue& value,
                                    const QString& shapeid) override;
    bool acceptRemoveObject(Element* element) override;

    bool preAcceptLinkSource(const QString& targetSpriteid, const QString& sourceSpriteid, Element* source) override;
    bool preAcceptLinkTarget(const QString& sourceSpriteid, const QString& targetSpriteid, Element* source) override;
    bool acceptLinkSource(Element* target, Element* source) override;
    bool acceptLinkTarget(Element* source, Element* target) override;
};

} // namespace yorvex
