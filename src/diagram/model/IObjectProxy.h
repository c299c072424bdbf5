#pragma once

#include "diagram/PropertyValue.h"

#include <QString>

#include <vector>

namespace dravlo::diagram {

/// How an application ties its own data objects to elements. The DiagramModel asks a proxy before a change (the
/// `accept...` operations) and tells it afterwards. The defaults agree to everything and ignore every notice.
class IObjectProxy {
public:
    virtual ~IObjectProxy() = default;

    /// Called once for each element of a document that was read.
    virtual void dataObjectLoaded(IDiagramElement* /*element*/) {}
    /// A non-empty answer becomes the new element's data-object id.
    virtual QString createDataObject(IDiagramElement* /*element*/) { return {}; }
    /// For the application's own use; the diagram never calls it.
    virtual void dataObjectRemoved(const QString& /*dataobjectid*/) {}
    /// For the application's own use; the diagram never calls it.
    virtual void dataObjectPropertyModified(const QString& /*dataobjectid*/, const QString& /*property*/,
                                            const PropertyValue& /*value*/)
    {
    }
    virtual bool acceptPropertyModification(IDiagramElement* /*element*/, const QString& /*property*/,
                                            const PropertyValue& /*value*/, const QString& /*shapeid*/)
    {
        return true;
    }
    virtual bool acceptRemoveObject(IDiagramElement* /*element*/) { return true; }
    /// Not called for annotations, whose removal is a "text" change of their object.
    virtual void removeDataObject(IDiagramElement* /*element*/) {}
    /// The same for many elements at once, as when a whole drawing goes; a proxy that keeps records may drop them all
    /// in one pass.
    virtual void removeDataObjects(const std::vector<IDiagramElement*>& elements)
    {
        for (IDiagramElement* element : elements)
            removeDataObject(element);
    }
    virtual void propertyModified(IDiagramElement* /*element*/, const QString& /*property*/,
                                  const PropertyValue& /*value*/, const QString& /*shapeid*/)
    {
    }
};

} // namespace dravlo::diagram
