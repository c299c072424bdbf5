#pragma once

#include "data/Value.h"
#include "diagram/IDiagramElement.h"
#include "diagram/ui/DiagramObjectUI.h"
#include "runtime/display/Sprite.h"

#include <memory>
#include <optional>
#include <vector>

namespace runtime {
class MouseEvent;
}

namespace dravlo::diagram {

class AnchorPoint;
class DiagramAnnotation;
class DiagramColumn;
class DiagramGroup;
class DiagramLane;
class DiagramLayer;
class DiagramLink;
class DiagramObjectUI;

/// The base of everything placed on a drawing: sprites, annotations, links and groups.
///
/// It carries what they share: ids, the layer, lane and column the object lies in, the anchors by which others hang on
/// it and the one it hangs on itself, selection, the steps of a drag, and the common part of the document form.
/// Editing UIs are built when first needed, so a drawing that is only looked at has none.
///
/// Boxes and positions are in the parent's coordinates unless said otherwise.
class DiagramObject : public runtime::Sprite, public IDiagramElement {
public:
    using Anchors = std::vector<std::shared_ptr<AnchorPoint>>;

    explicit DiagramObject(DiagramView* view);
    ~DiagramObject() override;

    // ---- Identity and document ----

    QString did() const override;
    void setDid(const QString& did)
    {
        m_did = did;
        m_hasDid = true;
    }
    QString dataobjectid() const override { return m_dataobjectid; }
    void setDataobjectid(const QString& id) override;
    DiagramView* view() const override;
    /// A map that is the application's to fill.
    data::Value& data();

    QString getTagName() const override { return {}; }
    void fromXML(const data::XmlElement& xml) override;
    void syncReferences() override;
    data::XmlElement toXML() const override;
    /// True from the start of fromXML() to the end of syncReferences().
    bool loading() const { return m_pendingIds.has_value(); }
    void libraryStylesChanged(const SVGAssetLibraryEvent& event) override;
    /// Takes on the look that goes with the object's scope.
    virtual void updateStyle() {}

    // ---- Geometry ----

    /// What the object covers, without its editing UI.
    virtual QRectF innerbox() const { return {}; }
    double innerleft() const { return innerbox().left(); }
    double innertop() const { return innerbox().top(); }
    double innerwidth() const { return innerbox().width(); }
    double innerheight() const { return innerbox().height(); }
    double innerright() const { return innerbox().right(); }
    double innerbottom() const { return innerbox().bottom(); }
    double innerxcenter() const { return innercenter().x(); }
    double innerycenter() const { return innercenter().y(); }
    QPointF innercenter() const { return innerbox().center(); }

    /// Takes `box` as the inner box. With `notify`, anchored objects, the UI and the scope follow.
    virtual void setPlacement(const QRectF& /*box*/, bool /*notify*/ = true) {}
    /// Moves the object; what is anchored to it follows unless `keepAnchors`, and it may change lane.
    virtual void setPosition(double x, double y, bool keepAnchors = false);
    /// Moves the node alone, as setX() and setY() do.
    void moveTo(QPointF position) { Sprite::setPosition(position); }

    /// These three take global coordinates.
    bool isInsideRect(const QRectF& rect) const;
    virtual bool intersectsRect(const QRectF& rect) const;
    /// With `assetOnly` a sprite tests its symbol alone, without widgets and knobs.
    virtual bool hitTest(QPointF point, bool assetOnly = false, bool selectableOnly = false) const;
    /// The node whose outline links stop at: a sprite's symbol, else the object itself.
    virtual const runtime::DisplayObject* shape() const { return this; }

    // ---- Anchors, links and annotation ----

    /// The anchor, held by another object, on which this one hangs.
    AnchorPoint* master() const { return m_master.get(); }
    DiagramObject* masterobject() const;
    /// The anchors on which others hang. Walk a copy where the loop calls out.
    const Anchors& anchors() const { return m_anchors; }
    std::vector<DiagramLink*> inputlinks() const;
    std::vector<DiagramLink*> outputlinks() const;

    /// A new anchor at this object's origin. Throws INTERNAL for a null target.
    std::shared_ptr<AnchorPoint> createAnchor(DiagramObject* target);
    /// Lets go of an anchor whose target went away, and of the caption or accept zone that went with it.
    void anchorRemoved(AnchorPoint* anchor);
    /// The object that holds `anchor` went away.
    virtual void masterRemoved(AnchorPoint* anchor);
    /// The object that holds `anchor` moved, or was resized by the factors.
    virtual void masterUpdated(AnchorPoint* anchor, double scaleX = 1, double scaleY = 1);
    virtual void masterAnchorPointUpdated(AnchorPoint* /*anchor*/) {}
    /// Has everything anchored here follow a move.
    virtual void updateAnchorsPlacement();
    /// Has everything anchored here follow a resize.
    virtual void updateAnchorsPlacement(const QRectF& newBox, const QRectF& oldBox);
    /// Has the links that leave the lane follow, after the lane or its panel moved.
    virtual void updateGlobalLinksPlacement();
    virtual void updateLinksScope();

    /// Cuts the object loose before it is removed. What hangs on it removes itself.
    virtual void unlink();
    /// Lets go of the editing UI.
    virtual void cleanup();

    DiagramAnnotation* annotation() const;
    /// A new caption, centred below the object and anchored to it, for the view to put into a layer. Null when the
    /// object takes none or has one.
    virtual std::shared_ptr<DiagramAnnotation> createAnnotation();

    virtual bool allowannotation() const { return true; }
    virtual bool allowinputlinks() const { return true; }
    virtual bool allowoutputlinks() const { return true; }
    /// Whether the object has accept zones for other sprites.
    virtual bool allowcomposite() const { return false; }
    /// Whether it may itself be put into such a zone.
    virtual bool allowcomposition() const { return false; }
    /// Whether it returns to its zone when dropped outside its master.
    virtual bool stayInsideMaster() const { return m_stayInsideMaster; }
    void setStayInsideMaster(bool stay) { m_stayInsideMaster = stay; }
    /// Whether a drag holds it inside its master's box.
    bool moveInsideMaster() const { return m_moveInsideMaster; }
    void setMoveInsideMaster(bool hold) { m_moveInsideMaster = hold; }
    virtual bool scaleAsMaster() const { return true; }
    /// How many accept zones are taken.
    int compositionElements() const { return static_cast<int>(compositeBounds().size()); }
    /// The master's accept zone that this object takes, or -1.
    int compositionBoundIndex() const { return m_extras ? m_extras->compositionBoundIndex : -1; }
    void releaseActionBounds(int index);
    /// A link was drawn from or to the object.
    void linkCreated();

    // ---- Selection and editing UI ----

    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    /// Whether the UI shows because the pointer rests on the object.
    bool selectedByMouseOver() const { return m_selectedByMouseOver; }
    void setSelectedByMouseOver(bool shown);
    bool selectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }
    bool canShowLinkBar() const;
    /// For each group of the library, the symbols that may be dragged out of this object's link bar.
    virtual std::vector<QStringList> getLinkableSpriteIDs() { return {}; }

    /// Null until something has needed it. It is added above the children the object has then.
    DiagramObjectUI* ui() const { return m_extras ? m_extras->ui.get() : nullptr; }
    DiagramObjectUI* transformUI() const { return m_extras ? m_extras->transformUI.get() : nullptr; }
    void activateUI(bool on) override;
    void activateTransformUI(bool on);
    void clearUI();
    void clearTransformUI();
    /// Whether a shape-editing knob is being dragged.
    bool transformUILocked() const;
    /// A DiagramHitType code for a global point.
    int hitTestUI(QPointF point);
    /// Hands a copy of a press to the UI, so that the press which selects the object can also grab a knob.
    void redispatchEvent(const runtime::MouseEvent* event);
    /// The UI has finished a gesture.
    virtual void uiCompleted() {}

    /// Has the object and its UI drawn again in the next frame.
    void invalidateDisplayList();
    void updateUI() { invalidateDisplayList(); }
    /// Does that drawing now, if any is due.
    void validateNow();

    // ---- Dragging and scope ----

    bool dragging() const { return m_dragging; }
    void setDragging(bool dragging) { m_dragging = dragging; }
    virtual bool dragenabled() const;
    /// False too while the view allows no dragging.
    bool resizeenabled() const;
    void setResizeenabled(bool enabled) { m_resizeenabled = enabled; }

    /// The three steps of a drag. Whoever drags moves the object, or the group that carries it, before each doDrag().
    virtual void dragStarted(runtime::MouseEvent* event);
    virtual void doDrag(runtime::MouseEvent* event);
    virtual void dragStopped(runtime::MouseEvent* event);

    /// The layer the object belongs to, also while a group holds it.
    DiagramLayer* layer() const;
    /// Called by the layer that takes the object in.
    virtual void setLayer(DiagramLayer* layer);
    DiagramLane* lane() const;
    DiagramColumn* column() const;
    /// Leaves the present column's lists and enters the new one's.
    void setColumn(DiagramColumn* column);
    /// The lane under the object, which during a drag need not be its own.
    DiagramLane* currentscope() const;
    /// Whether the object travels with a lane or panel that is dragged by its caption.
    bool ridesDraggedBand() const;
    DiagramColumn* currentcolumn() const;

    /// Moves the object into the lane under it.
    virtual void updateScope();
    /// Reports the lane and column that a drag has changed.
    void notifyScopeChanged();
    /// Moves the caption into the annotations layer that goes with the object's.
    virtual void updateAnnotationScope();
    /// Registers with the column under the object; with `fit` that column then widens to its content.
    virtual void updateColumnScope(bool /*fit*/ = true) {}
    virtual void updateUILayer(DiagramLayer* /*oldLayer*/, DiagramLayer* /*newLayer*/) {}
    /// Has the column forget the object, before it is removed.
    void unregister();

    // ---- Grouping ----

    /// Whether the object is a member of a persistent group.
    bool grouped() const { return m_grouped; }
    virtual void setGrouped(bool grouped) { m_grouped = grouped; }
    DiagramGroup* parentGroup() const;
    DiagramGroup* toplevelgroup() const;
    virtual bool allowgrouping() const { return true; }
    /// Takes the group's present size as the one that groupSizing() scales from.
    void grouping(const DiagramGroup* group);
    void ungrouping(const DiagramGroup* group);
    /// The group was resized: scales position and size about its origin.
    void groupSizing(double width, double height, bool notify = true);

protected:
    virtual std::shared_ptr<DiagramObjectUI> createUI() { return nullptr; }
    virtual std::shared_ptr<DiagramObjectUI> createTransformUI() { return nullptr; }
    /// Puts a new editing UI into the tree: on top of the object's children.
    virtual void attachUI(const std::shared_ptr<DiagramObjectUI>& ui);
    /// Builds the editing UI if need be. Null for an object that has none.
    DiagramObjectUI* ensureUI();
    /// Drops the editing UI; the next need builds another.
    void discardUI();
    void discardTransformUI();
    void fitUI();

    /// Whether updateDisplayList() has more to draw than an editing UI.
    virtual bool drawsItself() const { return false; }
    virtual void updateDisplayList();
    virtual void applyTransform(const QTransform& matrix, bool notify = true);

    void setMaster(std::shared_ptr<AnchorPoint> anchor) { m_master = std::move(anchor); }
    void setAnnotation(DiagramAnnotation* annotation);
    const std::vector<int>& compositeBounds() const;
    void reserveActionBounds(int index) { extras().compositeBounds.push_back(index); }
    void setCompositionBoundIndex(int index);
    /// Has `layer` take the object in, keeping its place on screen.
    void moveInto(DiagramLayer& layer);
    /// Moves the caption into `layer`, keeping its place on screen.
    void moveAnnotationTo(DiagramLayer* layer);

private:
    friend class AnchorPoint;
    friend class DiagramGroup;

    /// What the object's element names by id, between the two passes of reading.
    struct PendingIds {
        std::optional<data::XmlText> master;
        std::optional<data::XmlText> layer;
        std::optional<data::XmlText> annotation;
    };
    struct DragStart {
        /// Until the view has heard where the drag took the object.
        runtime::Weak<DiagramLayer> layer;
        runtime::Weak<DiagramColumn> column;
    };
    /// The group's size when the object joined it, and by how much the object has been scaled since.
    struct GroupingReference {
        QSizeF groupSize;
        double scaleX = 1;
        double scaleY = 1;
    };

    /// What an object that is only looked at does without: editing UIs, composition, a column, a group's reference,
    /// the start of a drag and the application's data. Made on first need, and kept for the object's life.
    struct Extras {
        std::shared_ptr<DiagramObjectUI> ui;
        std::shared_ptr<DiagramObjectUI> transformUI;
        runtime::Weak<DiagramColumn> column;
        std::vector<int> compositeBounds;
        int compositionBoundIndex = -1;
        std::optional<GroupingReference> grouping;
        /// Where a drag of the object began.
        std::optional<DragStart> dragStart;
        data::Value data;
    };

    Extras& extras();
    /// Notes that this object hangs below `master`. Throws INVALID_FILEFORMAT for a loop or an absurdly long chain.
    void deepenBelow(const DiagramObject& master);
    void readAnchors(const data::XmlElement& xml);
    void resolvePendingIds();
    std::vector<DiagramLink*> anchoredLinks() const;
    void holdInsideMaster();
    void reportColumnAfterDrag();

    runtime::Weak<DiagramView> m_view;
    runtime::Weak<DiagramLayer> m_layer;
    runtime::Weak<DiagramAnnotation> m_annotation;

    /// Made when first asked for, as an object that is read brings its own; `m_hasDid` tells whether it is.
    mutable QString m_did;
    QString m_dataobjectid;

    std::shared_ptr<AnchorPoint> m_master;
    Anchors m_anchors;
    /// The longest chain of anchors above the object, as far as a document has built it.
    int m_anchorDepth = 0;

    std::unique_ptr<Extras> m_extras;
    /// In place: every object of a document that is read has some, and a block of their own would cost more than the
    /// bytes that it spares once they are resolved.
    std::optional<PendingIds> m_pendingIds;

    bool m_selected : 1 = false;
    bool m_selectedByMouseOver : 1 = false;
    bool m_selectable : 1 = true;
    bool m_resizeenabled : 1 = true;
    bool m_grouped : 1 = false;
    bool m_dragging : 1 = false;
    bool m_stayInsideMaster : 1 = true;
    bool m_moveInsideMaster : 1 = false;
    bool m_uiActive : 1 = true;
    bool m_redrawDue : 1 = false;
    mutable bool m_hasDid : 1 = false;
};

} // namespace dravlo::diagram
