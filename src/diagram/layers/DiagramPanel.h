#pragma once

#include "diagram/layers/DiagramStack.h"
#include "diagram/layers/ICaptionOwner.h"

#include <optional>

namespace dravlo::diagram {

class CaptionDrag;
class DiagramLaneBorder;
class DiagramPanelCaption;
class DiagramPanelsContainer;

/// One horizontal band of a drawing: a stack of lanes, with the layers for the links between them.
///
/// In multi-panel mode it shows a caption left of its lanes, by which it is collapsed, closed and dragged to another
/// place in the panels container. It makes its first lane when it gets a parent.
class DiagramPanel final : public DiagramStack, public ICaptionOwner {
public:
    explicit DiagramPanel(DiagramView* view);
    ~DiagramPanel() override;

    DiagramPanelsContainer* container() const;
    bool lastpanel() const;
    bool hitTest(QPointF stagePoint) const;
    /// A lane with that key, or an object in a lane or in the panel's own layers.
    IDiagramElement* getElementByDataObjectId(const QString& id) const;

    DiagramPanelCaption* caption() const { return m_caption.get(); }
    QString title() const;
    void setTitle(const QString& title);
    bool visiblecaption() const;
    /// Shows or hides the captions of the lanes too.
    void setVisiblecaption(bool visible);

    // ---- Lanes ----

    std::vector<DiagramLane*> getLanes() const override;
    int numLanes() const { return numContent(); }
    /// Null when out of range.
    DiagramLane* getLaneAt(int index) const;
    /// Throws INTERNAL for an empty function.
    void applyToLanes(const std::function<void(DiagramLane*)>& action);
    /// Inserts a lane, which grows into its place.
    void addLaneAt(const std::shared_ptr<DiagramLane>& lane, int index);
    /// Null for a bad index, for the only lane and when the model refuses.
    std::shared_ptr<DiagramLane> removeLane(int index);
    /// Animates a lane's height; NaN stands for the present one. The panel's own height does not follow.
    /// Answers false, and never calls `onEnd`, for null and for the only lane.
    bool resizeLane(DiagramLane* lane, double fromHeight = data::notANumber, double toHeight = data::notANumber,
                    std::function<void()> onEnd = {});
    /// The last lane whose top is at or above the point, or the first whose top is at or below it.
    DiagramLane* getDiagramLaneFromPoint(QPointF stagePoint, bool fromLast = true) const;
    DiagramLane* dragginglane() const;
    void setDragginglane(DiagramLane* lane);

    // ---- Sizes ----

    /// The panel's width, less its caption in multi-panel mode.
    double lanewidth() const;
    /// Where, in the panel's coordinates, its caption ends while the view is scrolled sideways and the caption stays
    /// in sight; none while it is not.
    std::optional<double> captionsEdge() const;
    /// The vertical extent of a panel without lanes.
    double defaultheight() const { return m_defaultHeight; }
    void setDefaultheight(double height) { m_defaultHeight = height; }
    /// The height that the lanes need, the last one only as far as its objects reach.
    double verticalextent() const;
    /// The height that expanding goes back to.
    double expandedheight() const;
    /// The width of the lanes in an SVG export, when above 0.
    double globalhorizontalextent() const { return m_exportWidth; }
    void setGlobalhorizontalextent(double width);

    // ---- The caption's operations ----

    bool collapsed() const override;
    bool collapsable() const override;
    bool closeable() const override;
    bool dragging() const override;
    void collapse() override;
    void expand() override;
    void close() override;
    void addSibling() override;

    QString getTagName() const override { return QStringLiteral("panel"); }
    void fromXML(const data::XmlElement& xml) override;
    data::XmlElement toXML() const override;
    void appendToSVGDocument(svg::SVGSVGElement* root) override;
    /// Drops the lanes and empties the panel's own layers. Objects are removed through the view.
    void clear() { clearContent(); }

private:
    void init() override;
    void createChildren() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;

    Layers bandLayers(Order panels, Order lanes) const override;
    Layers bandLayersTopFirst() const override;
    std::vector<DiagramLane*> draggedLanes() const override;
    bool isBand(const IDiagramElement& element) const override;
    double extentOf(const UIComponent& band) const override;
    void clearBand(UIComponent& band) override;
    void bandsResized() override { invalidateSize(); }

    void addChrome();
    void lift();
    void drop();

    std::shared_ptr<DiagramPanelCaption> m_caption;
    std::shared_ptr<DiagramLaneBorder> m_border;
    std::unique_ptr<CaptionDrag> m_drag;
    runtime::Weak<DiagramLane> m_draggedLane;
    double m_defaultHeight;
    double m_exportWidth = -1;
};

} // namespace dravlo::diagram
