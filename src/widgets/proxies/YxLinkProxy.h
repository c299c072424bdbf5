#pragma once

#include "diagram/model/ILinkProxy.h"
#include "widgets/proxies/DataObject.h"

namespace dravlo::diagram {
class DiagramView;
}

namespace yorvex {

/// The application's proxy for links. It gives a new link its data-object id and a YxLinks, and agrees to everything.
class YxLinkProxy final : public dravlo::diagram::ILinkProxy {
public:
    using Element = dravlo::diagram::IDiagramElement;

    /// Where the proxies of all views keep their records. Without it they keep none.
    static inline DataObjectList<YxLinks>* _links = nullptr;

    explicit YxLinkProxy(dravlo::diagram::DiagramView*) {}

    QString createDataObject(Element* element) override;
    void removeDataObject(Element* element) override;
    void removeDataObjects(const std::vector<Element*>& elements) override;
    void propertyModified(Element* element, const QString& name, const dravlo::diagram::PropertyValue& value,
                          const QString& shapeid) override;
};

} // namespace yorvex
