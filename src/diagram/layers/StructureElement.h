#pragma once

#include "diagram/IDiagramElement.h"
#include "diagram/view/ISVGExportable.h"
#include "runtime/Trackable.h"

namespace dravlo::diagram {

/// What the containers of a drawing (layers, lanes, panels, columns) have in common: their view and their two ids.
class StructureElement : public IDiagramElement, public ISVGExportable {
public:
    DiagramView* view() const final { return m_view.get(); }
    QString did() const final { return m_did; }
    void setDid(const QString& did) { m_did = did; }
    QString dataobjectid() const final { return m_dataobjectid; }
    void setDataobjectid(const QString& id) final { m_dataobjectid = id; }
    void activateUI(bool /*on*/) final {}

protected:
    /// Throws INTERNAL without a view.
    explicit StructureElement(DiagramView* view);

    /// Throws PARSING for an element of another tag; otherwise takes both ids from it.
    void readIdentity(const data::XmlElement& xml);
    /// A new element with the tag and both ids.
    data::XmlElement writeIdentity() const;
    /// A new, unread element for a child of the document; null when its tag is unknown.
    std::shared_ptr<IDiagramElement> createChildFor(const data::XmlElement& xml) const;

    /// NaN when the attribute is absent or holds no usable length.
    static double readLength(const data::XmlElement& xml, const QString& name);

    /// A numeric style of the view; 0 once the view is gone.
    double viewStyle(const QString& name) const;
    bool multipanel() const;
    bool multicolumn() const;

private:
    runtime::Weak<DiagramView> m_view;
    QString m_did;
    QString m_dataobjectid;
};

} // namespace dravlo::diagram
