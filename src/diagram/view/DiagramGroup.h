#pragma once

#include "diagram/view/DiagramObject.h"
#include "diagram/view/ISVGExportable.h"

namespace dravlo::diagram {

/// An object whose children, its members, are moved, resized and selected as one.
///
/// A persistent group lies in a lane's sprites layer, marks its members as grouped, has a selection frame and is
/// written to the document. A carrier group lies in the view's UI layer for the length of one drag and does none of
/// that.
class DiagramGroup final : public DiagramObject, public ISVGExportable {
public:
    using Members = std::vector<std::shared_ptr<DiagramObject>>;

    using DiagramObject::DiagramObject;

    /// Bottom to top.
    Members members() const;
    /// Takes the object and its caption out of their layers, keeping their place on screen.
    void addDiagramObject(DiagramObject* object);
    /// Closes the group around the members it has now; with `persist` it becomes a persistent, selected group. False
    /// when there is no member, or it is persistent already.
    bool group(bool persist);
    /// Puts each member into the lane under it, removes those over no lane, and leaves the drawing.
    void ungroup();
    /// Fits position and box to members that have been moved.
    void updateBox();
    /// The links that enter or leave the group, from outside `top` (by default this group).
    std::vector<DiagramLink*> getExternalLinks(bool incoming, const DiagramGroup* top = nullptr) const;

    /// Set by the ungroup command just before it dissolves the group.
    bool ungrouped() const { return m_ungrouped; }
    void setUngrouped(bool ungrouped) { m_ungrouped = ungrouped; }

    QString getTagName() const override { return QStringLiteral("group"); }
    void fromXML(const data::XmlElement& xml) override;
    void syncReferences() override;
    data::XmlElement toXML() const override;
    void libraryStylesChanged(const SVGAssetLibraryEvent& event) override;
    void appendToSVGDocument(svg::SVGSVGElement* root) override;

    /// Around the members as they lay when it was last measured; without members, the group's position.
    QRectF innerbox() const override;
    void setPlacement(const QRectF& box, bool notify = true) override;
    /// Leaves anchored objects and the lane alone.
    void setPosition(double x, double y, bool keepAnchors = false) override;
    void updateAnchorsPlacement() override;
    void updateAnchorsPlacement(const QRectF& newBox, const QRectF& oldBox) override;
    void updateGlobalLinksPlacement() override;
    void updateLinksScope() override;
    void unlink() override;
    bool allowannotation() const override { return false; }

    void activateUI(bool on) override;
    void uiCompleted() override;
    void dragStarted(runtime::MouseEvent* event) override;
    void doDrag(runtime::MouseEvent* event) override;
    void dragStopped(runtime::MouseEvent* event) override;
    void setLayer(DiagramLayer* layer) override;

protected:
    std::shared_ptr<DiagramObjectUI> createUI() override;

private:
    void take(DiagramObject& object);
    runtime::Bounds measureMembers() const;
    /// Moves the group's origin to the members' top-left corner. Nothing moves on screen.
    void moveOriginToMembers();
    void moveMembersToLane(DiagramLane& lane);

    /// In the group's own coordinates, so that it goes along with every move.
    mutable runtime::Bounds m_box;
    bool m_persistent = false;
    bool m_ungrouped = false;
};

} // namespace dravlo::diagram
