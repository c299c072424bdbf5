#pragma once

#include "diagram/layers/DiagramStack.h"

namespace dravlo::diagram {

class DiagramPanel;

/// The root of a drawing's container tree: the stack of its panels, with the layers for the links between them.
///
/// The view hands it every question about the drawing's content, and zooms by scaling it. It is as large as the
/// document, its panels or the view, whichever is largest, and makes its first panel when it gets a parent.
class DiagramPanelsContainer final : public DiagramStack {
public:
    explicit DiagramPanelsContainer(DiagramView* view);

    std::vector<DiagramPanel*> getPanels() const;
    std::vector<DiagramLane*> getLanes() const override;
    int numPanels() const { return numContent(); }
    /// Null when out of range.
    DiagramPanel* getPanelAt(int index) const;
    /// Throws INTERNAL for an empty function.
    void applyToPanels(const std::function<void(DiagramPanel*)>& action);
    /// A panel, lane or object with that key. Members of groups are not found.
    IDiagramElement* getElementByDataObjectId(const QString& id) const;
    /// The last panel whose top is at or above the point, or the first whose top is at or below it.
    DiagramPanel* getDiagramPanelFromPoint(QPointF stagePoint, bool fromLast = true) const;
    /// The first answer that a panel gives to the same question.
    DiagramLane* getDiagramLaneFromPoint(QPointF stagePoint, bool fromLast = true) const;

    /// Inserts a panel, which grows into its place.
    void addPanelAt(std::shared_ptr<DiagramPanel> panel, int index);
    /// Null for a bad index, for the only panel and when the model refuses.
    std::shared_ptr<DiagramPanel> removePanel(int index);
    /// Animates a panel's height; NaN stands for the present one. Answers false, and never calls `onEnd`, for null and
    /// for the only panel.
    bool resizePanel(DiagramPanel* panel, double fromHeight = data::notANumber, double toHeight = data::notANumber,
                     std::function<void()> onEnd = {});
    DiagramPanel* draggingpanel() const;
    void setDraggingpanel(DiagramPanel* panel);

    /// Drops every panel. Objects are removed through the view.
    void clear() { clearContent(); }
    /// Leaves one empty panel with one lane.
    void reset();
    /// Shows the captions, and makes room for them, in multi-panel mode only.
    void updateCaptionsVisibility();

    /// The height that the panels need, the last one only as far as its objects reach.
    double verticalextent() const { return stackedExtent(); }
    /// Sets the width of every lane in an SVG export.
    void setGlobalhorizontalextent(double width);

    QString getTagName() const override { return QStringLiteral("panels"); }
    void fromXML(const data::XmlElement& xml) override;
    data::XmlElement toXML() const override;
    void appendToSVGDocument(svg::SVGSVGElement* root) override;

private:
    void createChildren() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;

    Layers bandLayers(Order panels, Order lanes) const override;
    Layers bandLayersTopFirst() const override;
    std::vector<DiagramLane*> draggedLanes() const override;
    bool isBand(const IDiagramElement& element) const override;
    double extentOf(const UIComponent& band) const override;
    void clearBand(UIComponent& band) override;
    void bandsResized() override;

    DiagramPanel* addFirstPanel();
    /// The heights of the panels, each with a divider below it.
    double totalHeight() const;
    void fitToView();

    runtime::Weak<DiagramPanel> m_draggedPanel;
};

} // namespace dravlo::diagram
