#pragma once

#include "diagram/view/DiagramObject.h"
#include "diagram/view/ISVGExportable.h"

namespace dravlo::svg {
class SVGElement;
}

namespace dravlo::diagram {

class ShapeModifications;
class SpriteTriggers;
class SVGAsset;

/// One symbol of the library placed on a drawing: a host, a service, the frame of a widget.
///
/// Its picture, an SVGAsset, is its bottom child and gives it its inner box; the symbol's styles say what the sprite
/// accepts and which actions a click starts. A sprite that hangs on a master keeps its offset from the anchor, in the
/// drawing's own units whatever the zoom.
class DiagramSprite : public DiagramObject, public ISVGExportable {
public:
    /// A place in the symbol that takes another sprite.
    struct AcceptZone {
        int index;
        QRectF rect;
    };

    explicit DiagramSprite(DiagramView* view);
    ~DiagramSprite() override;

    // ---- Symbol ----

    /// The null text until the sprite has a symbol.
    virtual QString spriteid() const;
    /// The new symbol takes the old one's place and size. Throws LIBRARY_NOTINSTANCIATED, or ASSET_CREATIONFAILED for
    /// an id that the library lacks; the sprite is then unchanged.
    virtual void setSpriteid(const QString& id);
    SVGAsset* sprite() const { return m_asset.get(); }
    svg::SVGElement* getSVGShape(const QString& shapeid) const;
    void addStyleClass(const QString& name);
    void removeStyleClass(const QString& name);
    /// The `svgmodifs` element of the shape edits, read or made; a null element when there are none.
    data::XmlElement modifications() const;
    /// Where the shape-editing UI records what it changes.
    ShapeModifications& shapeModifications();

    // ---- Hanging on a master ----

    AnchorPoint* createMasterAnchor(DiagramObject* master);
    /// Measures the offset from the master's anchor anew.
    virtual void initDelta();

    // ---- Pointer actions ----

    /// Arms the symbol's click and double-click actions for the view's link mode.
    void initTriggers();
    void cleanupTriggers();
    /// Whether the model lets a link be drawn from this sprite to a new sprite of that symbol.
    bool canLinkToNew(const QString& spriteid);

    // ---- Composition ----

    /// The accept zone of that index, in the coordinates of `space`.
    std::optional<QRectF> getActionBounds(const runtime::DisplayObject* space, int index) const;
    /// The free zone nearest to a point of `space`, or the first. The zone `allowedIndex` counts as free.
    std::optional<AcceptZone> acceptActionBounds(const runtime::DisplayObject* space,
                                                 std::optional<QPointF> nearest = std::nullopt, bool reserve = false,
                                                 int allowedIndex = -1);
    /// Names the rule whose fill highlights an accept zone. Throws INTERNAL when it lacks fill or fill opacity.
    void setFeedbackstyleselector(const QString& selector);
    /// Highlights the free zone nearest to a point in the view's coordinates.
    void showFeedBack(QPointF point, int allowedIndex = -1);
    void hideFeedBack();
    /// Fits the sprite into the nearest free zone of `masterSprite` and hangs it there. When that one cannot take it,
    /// the answer is false, and a sprite that has a master returns to its zone.
    ///
    /// The answer tells whether the sprite entered `masterSprite`, not whether it is composed at all: a composition
    /// that is answered true is reported to the model as a change of master, and a sprite that went back to the zone
    /// it had has changed nothing. The zone is found before the old one is given up, so that a full master does not
    /// set the sprite free while the model still holds it composed. A drop counts the return as composed.
    bool enterComposition(DiagramSprite* masterSprite);
    void backToMaster();
    /// Whether a link starts or ends here.
    bool isInLink() const;

    // ---- Affiliation: sprites that a layout moves along with their owner ----

    DiagramSprite* ownerSprite() const;
    void setOwnerSprite(DiagramSprite* owner);
    std::vector<DiagramSprite*> affilatedSprites() const;
    void setAffilatedSprites(const std::vector<DiagramSprite*>& sprites);
    QRectF getAffilationBounds() const;

    /// Widgets switch this off while they take the pointer themselves.
    void setDragenabled(bool enabled) { m_dragenabled = enabled; }
    bool dragenabled() const override;

    QString getTagName() const override { return QStringLiteral("sprite"); }
    void fromXML(const data::XmlElement& xml) override;
    void syncReferences() override;
    data::XmlElement toXML() const override;
    void libraryStylesChanged(const SVGAssetLibraryEvent& event) override;
    void appendToSVGDocument(svg::SVGSVGElement* root) override;

    QRectF innerbox() const override;
    void setPlacement(const QRectF& box, bool notify = true) override;
    bool hitTest(QPointF point, bool assetOnly = false, bool selectableOnly = false) const override;
    const runtime::DisplayObject* shape() const override;

    void masterRemoved(AnchorPoint* anchor) override;
    void masterUpdated(AnchorPoint* anchor, double scaleX = 1, double scaleY = 1) override;
    void masterAnchorPointUpdated(AnchorPoint* anchor) override;
    void cleanup() override;

    bool allowannotation() const override { return capabilities().annotation; }
    bool allowinputlinks() const override { return capabilities().inputLinks; }
    bool allowoutputlinks() const override { return capabilities().outputLinks; }
    bool allowcomposite() const override { return capabilities().composite; }
    bool allowcomposition() const override { return capabilities().composition; }

    std::vector<QStringList> getLinkableSpriteIDs() override;
    void uiCompleted() override;
    void doDrag(runtime::MouseEvent* event) override;
    void dragStopped(runtime::MouseEvent* event) override;
    void setLayer(DiagramLayer* layer) override;
    void updateColumnScope(bool fit = true) override;

protected:
    /// Gives the sprite a new instance of the symbol, at its own size or at `size`.
    virtual void createSprite(const QString& id, std::optional<QSizeF> size = std::nullopt);
    /// Puts `asset` in the place of the present instance. Throws ASSET_CREATIONFAILED for null.
    void showAsset(std::shared_ptr<SVGAsset> asset);
    /// Reads the children of the sprite's element, after the symbol was made at the size of its box and before the
    /// sprite is sized.
    virtual void readContent(const data::XmlElement& xml);
    /// The text of the element's first node; none when it is empty.
    static std::optional<QString> firstText(const data::XmlElement& xml);

    /// From the master's anchor to the inner top-left corner.
    QPointF delta() const { return m_delta; }
    void setDelta(QPointF delta) { m_delta = delta; }

    std::shared_ptr<DiagramObjectUI> createUI() override;
    std::shared_ptr<DiagramObjectUI> createTransformUI() override;
    void applyTransform(const QTransform& matrix, bool notify = true) override;

private:
    struct Capabilities {
        bool annotation = true;
        bool inputLinks = true;
        bool outputLinks = true;
        bool composite = false;
        bool composition = false;
    };

    /// What a sprite that is only looked at does without: shape edits, triggers, affiliation and drop feedback.
    /// Made on first need, and kept for the sprite's life.
    struct SpriteExtras {
        std::shared_ptr<runtime::DisplayObject> zoneHighlight;
        /// Made when the pointer first comes by.
        std::unique_ptr<SpriteTriggers> triggers;
        std::unique_ptr<ShapeModifications> modifications;
        runtime::Weak<DiagramSprite> ownerSprite;
        std::vector<runtime::Weak<DiagramSprite>> affilatedSprites;
        /// Null for the default rule.
        QString feedbackSelector;
    };

    SpriteExtras& spriteExtras();
    SpriteTriggers* triggers() const { return m_spriteExtras ? m_spriteExtras->triggers.get() : nullptr; }
    const Capabilities& capabilities() const;
    bool followsMaster() const;
    QPointF masterAnchorPosition() const;
    bool isComposedInto(const DiagramObject* object) const;
    void showDropFeedback();
    bool dropIntoComposition();
    void dropUponLink();
    void resizeSymbol(QSizeF size);
    /// Makes the triggers when the pointer first comes by.
    void pointerEntered() override;

    std::shared_ptr<SVGAsset> m_asset;
    std::unique_ptr<SpriteExtras> m_spriteExtras;
    QPointF m_delta;
    /// Read from the symbol when first asked for.
    mutable std::optional<Capabilities> m_capabilities;
    bool m_dragenabled = true;
};

} // namespace dravlo::diagram
