#pragma once

#include "data/Xml.h"
#include "diagram/Attributes.h"

#include <QString>

namespace dravlo::diagram {

class DiagramView;
class SVGAssetLibraryEvent;

/// What every element of a drawing answers: the view, its containers, the objects in them and their anchors.
///
/// A document is read in two passes. In fromXML() an element reads itself, registers its id with the view and keeps
/// the ids of other elements as text; once all exist, syncReferences() turns those ids into elements.
class IDiagramElement {
public:
    virtual ~IDiagramElement() = default;

    /// Throws INVALID_FILEFORMAT for an id that names nothing, or an element of the wrong kind.
    virtual void syncReferences() = 0;
    /// The application's key for this element (`dataid` in the document); the null text when it has none.
    virtual QString dataobjectid() const = 0;
    /// Null once the view is gone.
    virtual DiagramView* view() const = 0;
    virtual void activateUI(bool on) = 0;
    virtual void setDataobjectid(const QString& id) = 0;
    /// Throws PARSING for an element of another tag.
    virtual void fromXML(const data::XmlElement& xml) = 0;
    /// In lower case.
    virtual QString getTagName() const = 0;
    /// Reads again whatever the element takes from the symbol library's style sheets.
    virtual void libraryStylesChanged(const SVGAssetLibraryEvent& event) = 0;
    /// A null element when there is nothing to write.
    virtual data::XmlElement toXML() const = 0;
    /// Whether `xml` has this element's tag, in any case.
    virtual bool checkTagName(const data::XmlElement& xml) const { return attributes::hasTag(xml, getTagName()); }
    /// The element's own id (`id` in the document).
    virtual QString did() const = 0;
};

} // namespace dravlo::diagram
