#pragma once

#include "components/DividedBox.h"
#include "diagram/layers/DiagramLayer.h"

#include <optional>

namespace dravlo::diagram {

/// A vertical stack of bands under a links and an annotations layer for the links that run between those bands.
///
/// A panel is a stack of lanes, and the panels container a stack of panels. Both answer the same queries, by walking
/// the lanes and layers beneath them. The last band fills whatever room the others leave.
class DiagramStack : public components::VDividedBox, public StructureElement {
public:
    enum class Order { TopDown, BottomUp };
    using Layers = std::vector<std::shared_ptr<DiagramLayer>>;

    /// The lanes and layers inside the bands, and then the stack's own two layers.
    Layers layers(Order panels = Order::TopDown, Order lanes = Order::TopDown) const;
    /// The same, in the order in which a point query looks through them.
    Layers layersTopFirst() const;

    LinksLayer* linkslayer() const { return m_links.get(); }
    AnnotationsLayer* annotationslayer() const { return m_annotations.get(); }
    /// Puts a link or a link annotation into the stack's own layer of that kind; false for anything else.
    bool addElement(std::shared_ptr<DisplayObject> element);

    /// Every lane beneath the stack, from the top down.
    virtual std::vector<DiagramLane*> getLanes() const = 0;
    /// Lanes first and outer layers last; in each layer the topmost object first.
    Objects getObjectsByClass(ObjectClass objectClass, const ObjectFilter& filter = {}) const;
    int countObjectsByClass(ObjectClass objectClass, const ObjectFilter& filter = {}) const;
    DiagramObject* getElementById(const QString& id) const;
    /// Annotations alone do not count.
    bool hasObjects() const;
    /// From the last band to the first, then the stack's own layers.
    void applyToObjects(const ObjectAction& action, const ObjectFilter& filter = {});

    /// The topmost object whose shape lies under the point; with `recursegroups` a member in place of its group.
    DiagramObject* getDiagramObjectUnderPoint(QPointF stagePoint, bool recursegroups = false,
                                              bool selectableOnly = false) const;
    /// In single-panel mode the first lane also answers for every point outside the lanes.
    DiagramLane* getDiagramLaneUnderPoint(QPointF stagePoint, bool draggingFirst = true) const;

    /// Sprites, groups and links. Selected annotations are counted but not listed.
    Objects getSelectedObjects() const;
    int countSelectedObjects() const;
    void selectAll();
    void deselectAll();
    void selectObjectsInRect(const QRectF& stageRect, bool selectableOnly = false);
    void removeSelectedObjects();
    /// Removes every object at once, without asking the model; panels and lanes stay.
    void removeAll();
    /// The model lets go of every object's record; the objects stay. `DiagramView::releaseDrawing` tells when.
    void releaseAll();

    /// How far the objects reach to the right; -1 when there are none.
    double horizontalextent() const;
    /// Has the objects of every lane re-place the ends of their links that leave the lane.
    void updateGlobalLinksPlacement();
    /// The same, after the next validation pass.
    void scheduleGlobalLinksPlacement();
    /// Does now what was scheduled, if anything, so that the next picture need not be painted twice.
    void placeScheduledLinks();
    /// Places the bands now, without waiting for a validation pass.
    void arrange();
    /// Where a band whose top-left corner is dropped at the point goes.
    int dropIndex(QPointF stagePoint) const;

    void notifyElementsLoaded();
    void syncReferences() override;
    void libraryStylesChanged(const SVGAssetLibraryEvent& event) override;

protected:
    /// `dividerStyle` names the view's style for the gap between two bands.
    DiagramStack(DiagramView* view, const QString& dividerStyle);

    /// The lanes and layers that lie inside the bands.
    virtual Layers bandLayers(Order panels, Order lanes) const = 0;
    virtual Layers bandLayersTopFirst() const = 0;
    /// The lanes that are in the user's hand, by themselves or with their panel.
    virtual std::vector<DiagramLane*> draggedLanes() const = 0;
    /// Whether the element may be a band of this stack.
    virtual bool isBand(const IDiagramElement& element) const = 0;
    /// The height that a band's content needs.
    virtual double extentOf(const UIComponent& band) const = 0;
    /// Removes a band's objects through the view.
    virtual void clearBand(UIComponent& band) = 0;
    /// Called when bands have gone or have finished changing their height.
    virtual void bandsResized() = 0;

    DiagramObject* findInOwnLayers(const QString& dataobjectid) const;
    /// Also brings the two layers to the front.
    void addMissingLayers();
    /// Drops the bands and empties the stack's own layers. Objects are removed through the view.
    void clearContent();
    /// Replaces the bands and layers by those among the element's children.
    void readContent(const data::XmlElement& xml);
    void writeContent(data::XmlElement& xml) const;
    void exportOwnLayers(svg::SVGSVGElement* root);
    /// While the view scrolls sideways its panel captions stay in sight, over the lanes. The links and labels of the
    /// stack's own layers lie above the panels, so they are cut off at the captions' right edge, `left`: none while
    /// the view is not scrolled.
    void clipOwnLayers(std::optional<double> left);

    /// Inserts a band, which grows into its place unless it is collapsed or in the user's hand.
    void insertBand(const std::shared_ptr<UIComponent>& band, int index, bool isDragged);
    /// Asks the model, then removes a band with its objects. The only band is never removed.
    std::shared_ptr<UIComponent> removeBand(int index);
    /// Animates a band's height. False, and no `onEnd`, for null and in a stack of fewer than two.
    bool resizeBand(UIComponent* band, double from, double to, std::function<void()> onEnd);
    /// The last band whose top is at or above the point, or the first whose top is at or below it.
    UIComponent* bandFromPoint(QPointF stagePoint, bool fromLast) const;
    /// The heights that the bands ask for, with a divider between each two.
    double stackedHeight() const;
    /// As above, but with the last band only as high as its content.
    double stackedExtent() const;

    void updateDisplayList(double width, double height) override;
    std::vector<double> distribute(double room) const override;

private:
    /// Either may be missing while a document is read.
    Layers ownLayers() const;
    /// As applyToObjects, but panel by panel from the first.
    void sweep(const ObjectAction& action, const ObjectFilter& filter = {});
    void readOwnLayer(const std::shared_ptr<IDiagramElement>& element, const data::XmlElement& xml);

    std::shared_ptr<LinksLayer> m_links;
    std::shared_ptr<AnnotationsLayer> m_annotations;
    bool m_linksPlacementScheduled = false;
};

} // namespace dravlo::diagram
