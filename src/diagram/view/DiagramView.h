#pragma once

#include "diagram/IDiagramElement.h"
#include "diagram/PropertyValue.h"
#include "diagram/anim/Tweener.h"
#include "diagram/layers/ObjectQuery.h"
#include "diagram/ui/Utils.h"
#include "diagram/view/Alignment.h"
#include "diagram/view/DiagramLinkType.h"
#include "diagram/view/DvlBaseCanvas.h"

namespace runtime {
class MouseEvent;
}

namespace dravlo::diagram {

class Action;
class ActionsManager;
class AnchorPoint;
class DiagramAnnotation;
class DiagramColumn;
class DiagramColumnContainer;
class DiagramEvent;
class DiagramGroup;
class DiagramLane;
class DiagramLayer;
class DiagramLink;
class DiagramModel;
class DiagramPanel;
class DiagramPanelsContainer;
class DiagramSprite;
class DocumentReader;
class IDiagramTool;
class SymbolDropTarget;
class TweenEngine;
class UILayer;

/// The drawing surface of one diagram document, and the owner of everything drawn on it.
///
/// It holds the panels container with all objects, a UI layer for editing feedback and the columns overlay. They exist
/// once the view has a parent, or has been asked for anything that needs them.
///
/// Every change goes the same way: the model is *asked* and may refuse, the change is *applied*, the model is *told*,
/// and a `DiagramEvent` is *dispatched* on the view. Points are in stage coordinates unless their name says otherwise.
///
/// The work itself is done by `DocumentReader`, `ElementEditor`, `ObjectSelector` and `alignBoxes`.
class DiagramView : public DvlBaseCanvas, public IDiagramElement {
public:
    enum LinkMode : unsigned {
        LIB_LINK_MODE = 0,    ///< Sprites arm the actions that their symbols' styles name.
        MANUAL_LINK_MODE = 1, ///< The link tool draws links.
        NO_LINK_MODE = 2,     ///< The symbols' actions, except "link".
    };
    /// For the embedding application; the diagram does not read them.
    enum AnchoringMode : unsigned {
        NONE_ANCHORING_MODE = 0,
        CENTERED_ANCHORING_MODE = 1,
        BORDER_ANCHORING_MODE = 2,
        MID_BORDER_ANCHORING_MODE = 3,
        LIB_ANCHORING_MODE = 4,
    };
    using enum AlignmentMode;

    static constexpr unsigned DEFAULT_SPACING = 10;
    static constexpr double DEFAULT_DOCWIDTH = 2879;
    static constexpr double DEFAULT_DOCHEIGHT = 2879;

    DiagramView();
    ~DiagramView() override;

    DiagramPanelsContainer* panels() const { return m_panels.get(); }
    DiagramColumnContainer* columns() const { return m_columns.get(); }
    UILayer* uilayer() const { return m_uilayer.get(); }
    ActionsManager* actionsmanager() const { return m_actions.get(); }
    DiagramModel* model() const { return m_model.get(); }
    /// Throws MODEL_ALREADYINSTANCIATED when the view has one.
    void setModel(std::shared_ptr<DiagramModel> model);

    // ---- Settings ----

    /// The size of the document, before zooming.
    double docwidth() const { return m_docSize.width(); }
    double docheight() const { return m_docSize.height(); }
    void setDocwidth(double width);
    void setDocheight(double height);

    /// Whether panels and lanes show captions and can be rearranged. Changing it empties the drawing.
    bool multipanel() const { return m_multipanel; }
    void setMultipanel(bool on);
    /// Shows or hides the captions and leaves the drawing as it is.
    void setMultipanelKeepingDrawing(bool on);
    /// Whether columns are shown and objects belong to them. Changing it leaves one column, and removes the sprites of
    /// all but the first.
    bool multicolumn() const { return m_multicolumn; }
    void setMulticolumn(bool on);

    bool selectionenabled() const;
    void setSelectionenabled(bool on);
    bool keyboardenabled() const;
    void setKeyboardenabled(bool on);
    /// Whether symbols may be dropped, containers inserted and actions run.
    bool dropenabled() const { return m_dropEnabled; }
    void setDropenabled(bool on);
    /// Whether objects may be moved and resized.
    bool dragenabled() const { return m_dragEnabled; }
    void setDragenabled(bool on) { m_dragEnabled = on; }
    bool saveselection() const { return m_saveSelection; }
    void setSaveselection(bool on) { m_saveSelection = on; }
    bool hideControlButtons() const { return m_hideControlButtons; }
    void setHideControlButtons(bool hide);
    bool showUIOnRollOver() const { return m_showUIOnRollOver; }
    void setShowUIOnRollOver(bool on) { m_showUIOnRollOver = on; }
    /// With these on, the add buttons of captions only send a creation request.
    bool asyncpanelcreation() const { return m_asyncPanelCreation; }
    void setAsyncpanelcreation(bool on) { m_asyncPanelCreation = on; }
    bool asynclanecreation() const { return m_asyncLaneCreation; }
    void setAsynclanecreation(bool on) { m_asyncLaneCreation = on; }
    bool asynccolumncreation() const { return m_asyncColumnCreation; }
    void setAsynccolumncreation(bool on) { m_asyncColumnCreation = on; }

    const DiagramLinkType& defaultlinktype() const { return m_defaultLinkType; }
    void setDefaultlinktype(const DiagramLinkType& type);
    /// Whether the drawing has changed since the last load. Setting it dispatches "diagramModified", every time.
    bool modified() const { return m_modified; }
    void setModified(bool modified);

    runtime::TextFormat uiLaneTextFormat() const { return captionFormat("laneCaptionFontName"); }
    runtime::TextFormat uiPanelTextFormat() const { return captionFormat("panelCaptionFontName"); }
    runtime::TextFormat uiColumnTextFormat() const { return captionFormat("columnCaptionFontName"); }
    runtime::TextFormat uitextformat() const { return uiLaneTextFormat(); }
    /// The width of the captions left of the columns, and the height of the band above the panels, before zooming.
    QSizeF captionInsets() const;

    /// Slots for the application; the view never reads them.
    QString id;
    data::Value data;
    data::Value currentFilters;
    data::Value dataFilters;

    // ---- Actions, tools and modes ----

    /// An action or tool replaces the one with the same id. All four answer false for a class of another kind.
    template <class T>
    bool registerAction()
    {
        return install<Action, T>(true);
    }
    template <class T>
    bool unregisterAction()
    {
        return install<Action, T>(false);
    }
    template <class T>
    bool registerTool()
    {
        return install<IDiagramTool, T>(true);
    }
    template <class T>
    bool unregisterTool()
    {
        return install<IDiagramTool, T>(false);
    }

    /// Empty while the select tool, or none, is active.
    QString activetool() const;
    void setActivetool(const QString& toolId);
    LinkMode linkMode() const { return m_linkMode; }
    void setLinkMode(LinkMode mode);
    /// NO_LINK_MODE or LIB_LINK_MODE.
    LinkMode defaultLinkMode() const { return m_defaultLinkMode; }
    void setDefaultLinkMode(LinkMode mode);
    bool handMode() const { return m_handMode; }
    void setHandMode(bool on);
    bool transformMode() const { return m_transformMode; }
    void setTransformMode(bool on);
    void returnToDefaultMode();
    /// Has every sprite arm its actions for the present link mode.
    void syncSpritesTriggers();

    // ---- The document ----

    /// Replaces the drawing. Throws `DiagramError`: for a wrong root before anything changes; after any other failure
    /// the view holds an empty drawing.
    void fromXML(const data::XmlElement& xml) override;
    /// The same for a document that nobody else keeps: each object's part of it is let go once the object is read.
    void fromXML(data::XmlElement&& xml);
    /// Whether the document being read is let go as it is read.
    bool dropsWhatIsRead() const;
    /// Lays out, routes the links between lanes and draws now what would otherwise wait for later frames. A reader of
    /// a document calls it once it has also applied what it keeps beside the document, so that the first picture of
    /// the drawing is its final one and is not painted twice.
    void finishDrawing();
    data::XmlElement toXML() const override;
    /// The whole drawing as an SVG document, in the drawing's own units. Every part takes its place from the panels
    /// container, beneath the view's zoom and scrolling, so the export is the same at any zoom and scroll position.
    /// The root keeps the scale 1: a scale is not written to the document, and would only serve to divide the zoom
    /// out of positions read in the view's units, where the scroll offset, taken in those units, would then shift
    /// every part by the offset times (1 - 1 / zoom).
    data::XmlElement toSVG();
    /// True from the start of reading until all references are resolved.
    bool loading() const { return m_loading; }

    void registerReference(IDiagramElement* element);
    /// An element that has registered while the present document was read, or null.
    IDiagramElement* getReference(QAnyStringView did) const;
    void clearReferences();
    /// See `DocumentReader::takeLinkPoints`.
    std::optional<Path> takeLinkPoints(QAnyStringView text);
    void syncReferences() override;

    QString did() const override { return m_did; }
    void setDid(const QString& did) { m_did = did; }
    QString dataobjectid() const override { return m_dataobjectid; }
    void setDataobjectid(const QString& key) override { m_dataobjectid = key; }
    DiagramView* view() const override { return const_cast<DiagramView*>(this); }
    void activateUI(bool /*on*/) override {}
    QString getTagName() const override { return QStringLiteral("diagram"); }
    void libraryStylesChanged(const SVGAssetLibraryEvent& event) override;

    // ---- Asking the model; without one the answer is yes ----

    bool checkElementPropertyChange(IDiagramElement* element, const QString& property, const PropertyValue& value,
                                    const QString& shapeid = {});
    bool checkElementRemoved(IDiagramElement* element);
    /// Asked by the close buttons of captions.
    virtual bool canCloseLane(DiagramLane* /*lane*/) { return true; }
    virtual bool canClosePanel(DiagramPanel* /*panel*/) { return true; }
    virtual bool canCloseColumn(DiagramColumn* /*column*/) { return true; }
    virtual bool canInsertExistingSpriteUponLink(DiagramSprite* /*sprite*/, DiagramLink* /*link*/) { return false; }

    // ---- Telling the model and the listeners ----

    /// This is when an element gets its data-object id.
    void notifyElementCreated(IDiagramElement* element);
    void notifyElementLoaded(IDiagramElement* element);
    void notifyElementRemoved(IDiagramElement* element);
    void notifyElementPropertyChange(IDiagramElement* element, const QString& property, const PropertyValue& value,
                                     const QString& shapeid = {});
    void notifyElementStartMove(IDiagramElement* element);
    void notifyElementMoved(IDiagramElement* element);
    void notifyElementAffilated(IDiagramElement* element);
    void notifyLinkScopeChanged(DiagramLink* link, const QString& oldScope);
    void notifyLaneChanged(DiagramObject* object, DiagramLane* laneLeft);
    void notifyColumnChanged(DiagramObject* object, DiagramColumn* columnLeft);
    void notifyLaneCreationRequest(DiagramLane* lane, int index);
    void notifyPanelCreationRequest(DiagramPanel* panel, int index);
    void notifyColumnCreationRequest(DiagramColumn* column, int index);
    void objectRemoved(DiagramObject* object);
    void laneRemoved(DiagramLane* lane);
    void panelRemoved(DiagramPanel* panel);
    void columnRemoved(DiagramColumn* column);
    /// Reports the change of scope or lane. Throws INTERNAL when a layer is null.
    void objectLayerChanged(DiagramObject* object, DiagramLayer* oldLayer, DiagramLayer* newLayer);
    /// Reports the column left, moves the object into the new one and fits that. Does nothing without a new column.
    void objectColumnChanged(DiagramObject* object, DiagramColumn* newColumn);

    // ---- Creating. What cannot be made, or is refused, answers null; `silent` keeps it from model and listeners ----

    /// In the lane under the point, which is the sprite's centre or top-left corner; by default mid-view.
    std::shared_ptr<DiagramSprite> createSprite(const QString& spriteid, std::optional<QPointF> point = {},
                                                bool centered = true, bool silent = true);
    /// The points are in the UI layer's coordinates. Both ends must lie in lanes.
    std::shared_ptr<DiagramLink> createLink(DiagramObject* source, DiagramObject* target, const Path& points,
                                            bool silent = true);
    /// Throws `std::runtime_error` for an object that lies in no lane.
    std::shared_ptr<DiagramAnnotation> createAnnotation(DiagramObject* object, const QString& text = {});
    std::shared_ptr<DiagramPanel> insertPanelAt(int index, bool silent = false);
    std::shared_ptr<DiagramLane> insertLaneAt(DiagramPanel* panel, int index, bool silent = false);
    std::shared_ptr<DiagramColumn> insertColumnAt(int index, bool silent = false);
    /// Both replace the link by one from its source to the sprite and one from the sprite to its target.
    std::shared_ptr<DiagramSprite> createSpriteUponLink(const QString& spriteid, DiagramLink* link, QPointF point,
                                                        bool silent = true);
    DiagramSprite* insertExistingSpriteUponLink(DiagramSprite* sprite, DiagramLink* link, QPointF point,
                                                bool silent = true);
    /// A route for `createLink` from centre to centre, with a corner when the default link type is orthogonal.
    Path getPointsBetweendDobs(const DiagramObject* a, const DiagramObject* b) const;
    /// Puts `sprite` into a free accept zone of `master`, and answers whether it sits there now.
    bool createComposition(DiagramSprite* master, DiagramSprite* sprite, bool silent = true);
    void createAffiliation(DiagramSprite* owner, DiagramSprite* sprite, bool silent = true);

    // ---- Removing ----

    /// Takes its links, its annotation and what is composed into it along. False when the model refuses.
    bool removeObject(DiagramObject* object, bool silent = false);
    void removeSelectedObjects();
    /// Removes every object at once, without asking the model; panels and lanes stay.
    void removeAll() override;
    /// For a view that ends with its drawing: the model lets go of every record, and nothing else is taken apart, as
    /// nothing else that keeps track of the objects outlives them. Leaves the view to be dropped, not used.
    void releaseDrawing();
    std::shared_ptr<DiagramPanel> removePanel(int index);
    /// Answers how many links were found, whether or not the model let them go.
    int removeLinksBetweenObjects(DiagramObject* a, DiagramObject* b, bool bothDirections = true, bool silent = false);

    // ---- Finding. Members of groups are not found. ----

    /// The first panel, lane or object with that key. It takes constant time.
    IDiagramElement* getElementByDataObjectId(const QString& key) const;
    DiagramObject* getElementById(const QString& did) const;
    /// Panel by panel and lane by lane, the topmost object of each layer first.
    Objects getObjectsByClass(ObjectClass objectClass, const ObjectFilter& filter = {}) const;
    int countObjectsByClass(ObjectClass objectClass, const ObjectFilter& filter = {}) const;
    /// The results of the class queries that really are of that type.
    std::vector<DiagramSprite*> getSprites() const;
    std::vector<DiagramGroup*> getGroups() const;
    std::vector<DiagramLink*> getLinks() const;
    bool hasObjects() const;
    /// The objects in one cell of the grid of lanes and columns; either may be null.
    Objects getGridObjects(const DiagramLane* lane, const DiagramColumn* column, ObjectClass objectClass) const;

    struct SelectionLinks {
        std::vector<DiagramLink*> inner;    ///< With both ends among the objects.
        std::vector<DiagramLink*> crossing; ///< With exactly one.
    };
    SelectionLinks getLinksFromSelection(const Objects& objects) const;
    int getPanelIndex(const DiagramPanel* panel) const;
    int getLaneIndex(const DiagramLane* lane) const;
    void applyToPanels(const std::function<void(DiagramPanel*)>& action);
    /// For the anchors that the object masters. Throws INTERNAL for a null object.
    void applyToAnchors(DiagramObject* object, const std::function<void(AnchorPoint*)>& action,
                        const std::function<bool(AnchorPoint*)>& filter = {});

    DiagramObject* getDiagramObjectUnderPoint(QPointF point, bool recursegroups = false,
                                              bool selectableOnly = false) const;
    DiagramLane* getDiagramLaneUnderPoint(QPointF point) const;
    /// The first other object of the class query that the sprite's box touches.
    DiagramObject* getObjectByClassUnderSprite(ObjectClass objectClass, const DiagramSprite* sprite) const;
    /// Null when that first object is a group.
    DiagramSprite* getSpriteUnderSprite(const DiagramSprite* sprite) const;
    DiagramLink* getLinkUnderSprite(const DiagramSprite* sprite) const;
    /// The area that a dragged selection stays in, in the coordinates of `space`.
    QRectF getDragBounds(const DisplayObject* space) const;

    // ---- Selection ----

    /// Sprites, groups and links. Selected annotations are counted but not listed.
    Objects getSelectedObjects() const;
    int countSelectedObjects() const;
    /// Other objects keep their state. A press that is passed along goes on to the object's editing UI.
    void selectObject(DiagramObject* object, bool select = true, const runtime::MouseEvent* press = nullptr);
    void selectAll();
    /// Adds the objects that lie wholly inside the rectangle.
    void selectObjectsInRect(const QRectF& rect, bool selectableOnly = false);
    void deselectAll();
    void selectColumnObjects(const DiagramColumn* column);
    void selectColumnObjectsByIndex(int index);
    bool multipleselection() const { return m_multipleSelection; }
    void setMultipleselection(bool on) { m_multipleSelection = on; }

    /// A lasting group in a lane, or without `persist` one in the UI layer that carries a drag.
    std::shared_ptr<DiagramGroup> groupSelectedObjects(bool persist = false);
    void ungroupSelectedObjects();

    void showFeedBackOnSingleLink(const DiagramLink* link);
    void hideAllFeedbacksOnLinks() { showFeedBackOnSingleLink(nullptr); }
    void hideAllFeedbacksOnSprites();

    // ---- Zoom, scrolling and alignment ----

    /// The zoom of the drawing; the view's own scale stays as it is.
    double childrenScaleX() const { return m_childrenScale.width(); }
    double childrenScaleY() const { return m_childrenScale.height(); }
    void setChildrenScaleX(double scale);
    void setChildrenScaleY(double scale);
    /// Animates the zoom to the factor, or by it. Throws INTERNAL for 0 and NaN.
    void centeredZoom(double factor, bool relative);
    /// An axis stays where it is rather than going below 0.
    void scrollMove(double dx, double dy);
    /// Animates; a negative position leaves its axis alone.
    void scrollTo(double x, double y);
    /// Where the captions must stand to stay at the visible left edge, in the coordinates of the panels.
    double captionOffset() const;

    void alignSelection(AlignmentMode mode, double spacing = data::notANumber, bool animated = false);
    void alignElements(const Objects& objects, AlignmentMode mode, double spacing = data::notANumber,
                       bool animated = false);
    /// Brings the object to the front of its layer, with what is attached to it there.
    void moveToTop(DiagramObject* object);

    // ---- Animation ----

    /// Plays the tweeners in place of a running animation; an empty list changes nothing. `TweenEngineEvent`s on the
    /// view tell how it goes.
    void animate(Tweeners tweeners, unsigned frequency, unsigned duration, components::EasingFunction easing);
    /// Everything jumps to its end state.
    void stopAnimation();
    bool isAnimationPlaying() const;
    /// Appends the tweeners that take a sprite or group, and its annotation, to a new box.
    void pendSpriteToAnimation(DiagramObject* sprite, const QRectF& box, Tweeners& tweeners);
    /// Appends the tweeners that take a link, and its annotation, to run between the first two points.
    void pendLinkToAnimation(DiagramLink* link, const Path& points, Tweeners& tweeners);

protected:
    /// Highlights the column under the pointer. A subclass may listen with it.
    void mouseMoveHandler(const runtime::MouseEvent& event);

    void init() override;
    void createChildren() override;
    void updateDisplayList(double width, double height) override;
    QString styleType() const override;

private:
    friend class DocumentReader;
    friend class ElementEditor;

    enum class Effect { None, Modifies };

    template <class Kind, class T>
    bool install(bool add)
    {
        if constexpr (std::is_convertible_v<T*, Kind*>)
            install(std::shared_ptr<Kind>(std::make_shared<T>()), add);
        return std::is_convertible_v<T*, Kind*>;
    }
    void install(const std::shared_ptr<Action>& action, bool add);
    void install(const std::shared_ptr<IDiagramTool>& tool, bool add);

    /// The panels container, made now if need be.
    DiagramPanelsContainer& content() const;
    /// Scales the containers and puts them clear of each other's captions.
    void layOutChildren();
    /// Has every object of the drawing, grouped ones too, take the column it lies in: sprites first, links after.
    void registerObjectsWithColumns();
    void documentResized();
    void enterMode(const QString& toolId, std::string_view eventType);
    void leaveMode();
    runtime::TextFormat captionFormat(const QString& fontStyle) const;
    /// Marks the drawing as modified if asked to, lets `tellModel` run if there is a model, and dispatches.
    void announce(DiagramEvent event, Effect effect, const std::function<void(DiagramModel&)>& tellModel = {});

    std::shared_ptr<DiagramModel> m_model;
    std::shared_ptr<DiagramPanelsContainer> m_panels;
    std::shared_ptr<UILayer> m_uilayer;
    std::shared_ptr<DiagramColumnContainer> m_columns;
    std::shared_ptr<ActionsManager> m_actions;
    std::unique_ptr<TweenEngine> m_engine;
    std::unique_ptr<SymbolDropTarget> m_dropTarget;
    std::unique_ptr<DocumentReader> m_reader;
    /// The objects whose removal is under way, outermost first.
    Objects m_leaving;

    QString m_did;
    QString m_dataobjectid;
    QSizeF m_docSize{DEFAULT_DOCWIDTH, DEFAULT_DOCHEIGHT};
    QSizeF m_childrenScale{1, 1};
    DiagramLinkType m_defaultLinkType;
    LinkMode m_linkMode = LIB_LINK_MODE;
    LinkMode m_defaultLinkMode = LIB_LINK_MODE;

    bool m_loading = false;
    bool m_modified = false;
    bool m_multipanel = true;
    bool m_multicolumn = false;
    bool m_multipleSelection = false;
    bool m_handMode = false;
    bool m_transformMode = false;
    /// What was asked for before the children existed.
    bool m_pendingSelection = false;
    bool m_pendingKeyboard = false;
    bool m_dropEnabled = true;
    bool m_dragEnabled = false;
    bool m_saveSelection = true;
    bool m_hideControlButtons = false;
    bool m_showUIOnRollOver = false;
    bool m_asyncPanelCreation = false;
    bool m_asyncLaneCreation = false;
    bool m_asyncColumnCreation = false;
};

} // namespace dravlo::diagram
