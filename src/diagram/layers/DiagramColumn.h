#pragma once

#include "components/UIComponent.h"
#include "diagram/layers/ICaptionOwner.h"
#include "diagram/layers/Roster.h"
#include "diagram/layers/StructureElement.h"

namespace dravlo::diagram {

class DiagramColumnCaption;
class DiagramColumnContainer;
class DiagramGroup;
class DiagramLink;
class DiagramObject;
class DiagramSprite;

/// One vertical strip of a drawing, across all panels and lanes. The component itself is only its caption in the band
/// at the top.
///
/// A column holds no objects. Those that lie in it register with it, so that it can fit itself to them, take them
/// along when it moves, hide them when it collapses and remove them when it closes.
class DiagramColumn final : public components::UIComponent, public StructureElement, public ICaptionOwner {
public:
    static constexpr double CONTENT_MARGIN = 10;

    explicit DiagramColumn(DiagramView* view);

    DiagramColumnContainer* container() const;
    /// -1 without a container.
    int columnIndex() const;
    bool isFirstColumn() const { return columnIndex() == 0; }
    bool isLastColumn() const;

    DiagramColumnCaption* caption() const { return m_caption.get(); }
    QString title() const;
    void setTitle(const QString& title);
    bool visiblecaption() const;
    void setVisiblecaption(bool visible);
    bool isHighlighted() const { return m_highlighted; }
    void setIsHighlighted(bool highlighted);

    /// Also the least width that fitting gives.
    double defaultWidth() const { return m_defaultSize.width(); }
    void setDefaultWidth(double width) { m_defaultSize.setWidth(width); }
    double defaultHeight() const { return m_defaultSize.height(); }
    void setDefaultHeight(double height) { m_defaultSize.setHeight(height); }
    double collapsedWidth() const { return m_collapsedWidth; }
    void setCollapsedWidth(double width) { m_collapsedWidth = width; }
    /// The width before the last collapse; NaN until the first.
    double expandedwidth() const { return m_expandedWidth; }
    void setExpandedwidth(double width) { m_expandedWidth = width; }
    /// A slot for the application.
    double storedWidth() const { return m_storedWidth; }
    void setStoredWidth(double width) { m_storedWidth = width; }

    // ---- Registered objects, in the order of their registration ----

    /// Called by the object's `setColumn`. Annotations are ignored; null and objects of any other kind throw.
    void registerDiagramObject(DiagramObject* object);
    /// Lists a link that has only one of its ends in this column.
    void registerDiagramOutLink(DiagramLink* link);
    /// Answers the object, or null when it was not registered.
    DiagramObject* unRegisterDiagramObject(DiagramObject* object);
    std::vector<DiagramSprite*> diagramSpriteChildren() const;
    std::vector<DiagramLink*> diagramLinkChildren() const;
    std::vector<DiagramGroup*> diagramGroupChildren() const;
    std::vector<DiagramLink*> diagramOutLinks() const;
    /// Asks the view, once, to remove each registered sprite.
    void clear();
    /// Shows again whatever the column has hidden.
    void showHidden();

    // ---- Fitting ----

    /// Moves content that reaches over the left edge back in, and widens the column to hold it, or sets it to `width`.
    /// Does nothing while a document is read; the view fits each column once afterwards.
    /// Answers whether an animation of the width has begun, at whose end `onEnd` is called.
    bool fitToContent(bool animate = true, double width = data::notANumber, std::function<void()> onEnd = {});
    /// The width that the content needs, which also becomes the column's minimum.
    double computeWidth(double margin = CONTENT_MARGIN);
    /// How far the leftmost object lies inside the left margin; negative when it reaches over it.
    double computeContentDisplacement(double margin = CONTENT_MARGIN) const;
    void panContent(double dx, double dy = 0, bool animate = true);
    /// Between these two calls the column takes its sprites along when it moves. A new one does; a stored one does not.
    void initListeners();
    void disableListeners();

    // ---- The caption's operations ----

    bool collapsed() const override;
    bool collapsable() const override;
    bool closeable() const override;
    bool dragging() const override { return false; }
    void collapse() override;
    void expand() override;
    /// Asks a covered column to paint its cover again.
    void refreshCover();
    void close() override;
    void addSibling() override;

    QString getTagName() const override { return QStringLiteral("column"); }
    void fromXML(const data::XmlElement& xml) override;
    data::XmlElement toXML() const override;
    void syncReferences() override {}
    void libraryStylesChanged(const SVGAssetLibraryEvent& /*event*/) override {}
    void appendToSVGDocument(svg::SVGSVGElement* root) override;
    /// The top-left corner in an SVG export, where the band is at the top however far the view has scrolled.
    QPointF exportOrigin() const;

private:
    /// A sprite, and a box for it in its parent's coordinates.
    struct Placement {
        runtime::Weak<DiagramSprite> sprite;
        QRectF box;
    };

    void init() override;
    void createChildren() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;

    /// The registered sprites that are in the drawing, with their present boxes.
    std::vector<Placement> placements() const;
    /// The boxes of the registered sprites and groups in the container's coordinates.
    std::vector<QRectF> contentBoxes() const;
    void followMove(const components::MoveEvent& event);
    /// Ends a collapse: paints over the strip and hides its sprites.
    void cover();
    /// Paints over the strip while the column is covered, leaving open the captions of the lanes and panels beneath.
    void drawCover();
    void hide(DiagramObject* object);

    std::shared_ptr<DiagramColumnCaption> m_caption;
    Roster<DiagramSprite> m_sprites;
    Roster<DiagramLink> m_links;
    Roster<DiagramGroup> m_groups;
    Roster<DiagramLink> m_outLinks;
    /// What the column has hidden, and where its sprites were before the last collapse.
    Roster<DiagramObject> m_hidden;
    std::vector<Placement> m_savedPlacements;

    QSizeF m_defaultSize;
    double m_collapsedWidth;
    double m_expandedWidth = data::notANumber;
    double m_storedWidth = data::notANumber;
    bool m_highlighted = false;
    bool m_collapsing = false;
    bool m_covered = false;
};

} // namespace dravlo::diagram
