#pragma once

#include "diagram/layers/DiagramLayer.h"
#include "diagram/layers/ICaptionOwner.h"

namespace dravlo::diagram {

class CaptionDrag;
class DiagramLaneBorder;
class DiagramLaneCaption;
class DiagramPanel;

/// One horizontal band of a panel: a links, a sprites and an annotations layer over a background, clipped to its area.
///
/// In multi-panel mode it shows a caption, by which it is collapsed, closed and dragged to another place in its panel.
/// Its layers exist once it has a parent.
class DiagramLane final : public DiagramLayer, public ICaptionOwner {
public:
    explicit DiagramLane(DiagramView* view);
    ~DiagramLane() override;

    /// Puts an object into the layer of its kind, and anything else into the UI layer. Use it in place of `addChild`.
    void addElement(std::shared_ptr<DisplayObject> element);

    DiagramPanel* panel() const;
    LinksLayer* linkslayer() const { return m_links.get(); }
    SpritesLayer* spriteslayer() const { return m_sprites.get(); }
    AnnotationsLayer* annotationslayer() const { return m_annotations.get(); }
    UILayer* uilayer() const { return m_ui.get(); }
    /// The layer that a class query looks at.
    DiagramLayer* layerOf(ObjectClass objectClass) const;

    DiagramLaneCaption* caption() const { return m_caption.get(); }
    QString title() const;
    void setTitle(const QString& title);
    bool visiblecaption() const;
    void setVisiblecaption(bool visible);

    // ---- Sizes. NaN stands for "not set". ----

    double defaultheight() const { return m_defaultHeight; }
    void setDefaultheight(double height);
    /// The height as of the last collapse of the panel.
    double storedheight() const { return m_storedHeight; }
    void storeHeight() { m_storedHeight = height(); }
    /// The height that expanding goes back to.
    double expandedheight() const;
    /// How far the objects reach to the right and down. Without objects x is far below 0 and y the default height.
    QPointF extents() const;
    double horizontalextent() const { return extents().x(); }
    double verticalextent() const { return extents().y(); }
    /// The width of the lane in an SVG export, when above 0.
    double globalhorizontalextent() const { return m_exportWidth; }
    void setGlobalhorizontalextent(double width) { m_exportWidth = width; }
    QSizeF exportSize() const;
    /// Whether it is the last lane of the last panel.
    bool lastlane() const;

    // ---- Queries ----

    bool hitTest(QPointF stagePoint) const;
    /// Annotations alone do not count.
    bool hasObjects() const;
    Objects getObjectsByClass(ObjectClass objectClass, const ObjectFilter& filter = {}) const;
    int countObjectsByClass(ObjectClass objectClass, const ObjectFilter& filter = {}) const;
    /// The selected sprites and groups, then the selected links.
    Objects getSelectedObjects() const override;

    // ---- The caption's operations ----

    bool collapsed() const override;
    bool collapsable() const override;
    bool closeable() const override;
    bool dragging() const override;
    void collapse() override;
    void expand() override;
    void close() override;
    void addSibling() override;

    QString getTagName() const override { return QStringLiteral("lane"); }
    void fromXML(const data::XmlElement& xml) override;
    data::XmlElement toXML() const override;
    void appendToSVGDocument(svg::SVGSVGElement* root) override;

private:
    void init() override;
    void createChildren() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;
    bool accepts(const IDiagramElement& element) const override;

    void addChrome();
    /// Animates the lane's height, and its panel's by `panelGrowth`.
    void resizeWithPanel(double newHeight, double panelGrowth, std::function<void()> onEnd = {});

    void lift();
    void drop();

    std::shared_ptr<LinksLayer> m_links;
    std::shared_ptr<SpritesLayer> m_sprites;
    std::shared_ptr<AnnotationsLayer> m_annotations;
    std::shared_ptr<UILayer> m_ui;
    std::shared_ptr<DiagramLaneCaption> m_caption;
    std::shared_ptr<DiagramLaneBorder> m_border;
    std::unique_ptr<CaptionDrag> m_drag;

    double m_defaultHeight;
    double m_expandedHeight = data::notANumber;
    double m_storedHeight = data::notANumber;
    double m_exportWidth = -1;
};

} // namespace dravlo::diagram
