/*
 * Puts the panels of a drawing one below another and keeps the sizes of document, view and panels
 * in step. updateDisplayList first fits the container to the view and gives the panels its width,
 * then lets DiagramStack lay them out. When a height change ends, bandsResized may enlarge the
 * document and has the links placed again. A search by id goes down panel by panel and turns to
 * the container's own links and annotations last.
 */
#include "diagram/layers/DiagramPanelsContainer.h"

#include "diagram/DiagramError.h"
#include "diagram/DiagramFactory.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/view/DiagramObject.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

DiagramPanelsContainer::DiagramPanelsContainer(DiagramView* view) : DiagramStack(view, "panelDividerSize") {}

void DiagramPanelsContainer::createChildren()
{
    addMissingLayers();
    // Shared for as long as the notifications below run, since the panel is used again after the
    // first one.
    const auto panel = runtime::share(addFirstPanel());
    view()->addEventListener(components::Canvas::SCROLL, this, &DiagramPanelsContainer::scheduleGlobalLinksPlacement);
    view()->notifyElementCreated(panel.get());
    if (DiagramLane* lane = panel->getLaneAt(0))
        view()->notifyElementCreated(lane);
}

DiagramPanel* DiagramPanelsContainer::addFirstPanel()
{
    const auto panel = addContent(DiagramFactory::getInstance().create<DiagramPanel>("panel", view()));
    updateCaptionsVisibility();
    return panel.get();
}

void DiagramPanelsContainer::reset()
{
    const auto pinned = pin();
    clear();
    addFirstPanel();
}

void DiagramPanelsContainer::updateCaptionsVisibility()
{
    for (DiagramPanel* panel : getPanels())
        panel->setVisiblecaption(multipanel());
    // Captions hang to the left of their panels, so room is made for them by shifting the panels
    // right. arrange applies it at once.
    setStyle("paddingLeft", multipanel() ? viewStyle("panelCaptionExpandedSize") : 0.0);
    arrange();
}

// ---- Queries ----

std::vector<DiagramPanel*> DiagramPanelsContainer::getPanels() const
{
    return contentsOf<DiagramPanel>(*this);
}

std::vector<DiagramLane*> DiagramPanelsContainer::getLanes() const
{
    std::vector<DiagramLane*> lanes;
    for (const DiagramPanel* panel : getPanels())
        append(lanes, panel->getLanes());
    return lanes;
}

DiagramPanel* DiagramPanelsContainer::getPanelAt(int index) const
{
    return static_cast<DiagramPanel*>(contentAt(index));
}

void DiagramPanelsContainer::applyToPanels(const std::function<void(DiagramPanel*)>& action)
{
    if (!action)
        throw DiagramError(DiagramError::INTERNAL);
    for (int index = 0; index < numPanels(); ++index)
        action(getPanelAt(index));
}

IDiagramElement* DiagramPanelsContainer::getElementByDataObjectId(const QString& id) const
{
    if (id.isEmpty())
        return nullptr;
    // Asked once for every element record while a dashboard is dressed, so it walks the panels in place.
    for (auto* content : contents()) {
        auto* panel = static_cast<DiagramPanel*>(content);
        if (panel->dataobjectid() == id)
            return panel;
        if (IDiagramElement* found = panel->getElementByDataObjectId(id))
            return found;
    }
    return findInOwnLayers(id);
}

DiagramPanel* DiagramPanelsContainer::getDiagramPanelFromPoint(QPointF stagePoint, bool fromLast) const
{
    return static_cast<DiagramPanel*>(bandFromPoint(stagePoint, fromLast));
}

DiagramLane* DiagramPanelsContainer::getDiagramLaneFromPoint(QPointF stagePoint, bool fromLast) const
{
    // Panels are asked from the top down even when fromLast is true; that choice is passed on and
    // holds within a panel.
    for (const DiagramPanel* panel : getPanels()) {
        if (DiagramLane* lane = panel->getDiagramLaneFromPoint(stagePoint, fromLast))
            return lane;
    }
    return nullptr;
}

// ---- Panels ----

void DiagramPanelsContainer::addPanelAt(std::shared_ptr<DiagramPanel> panel, int index)
{
    // Unlike a lane, a panel grows into its place after a drag too.
    insertBand(std::move(panel), index, false);
}

std::shared_ptr<DiagramPanel> DiagramPanelsContainer::removePanel(int index)
{
    return std::static_pointer_cast<DiagramPanel>(removeBand(index));
}

bool DiagramPanelsContainer::resizePanel(DiagramPanel* panel, double fromHeight, double toHeight,
                                         std::function<void()> onEnd)
{
    return resizeBand(panel, fromHeight, toHeight, std::move(onEnd));
}

DiagramPanel* DiagramPanelsContainer::draggingpanel() const
{
    return m_draggedPanel;
}

void DiagramPanelsContainer::setDraggingpanel(DiagramPanel* panel)
{
    m_draggedPanel = panel;
}

DiagramStack::Layers DiagramPanelsContainer::bandLayers(Order panels, Order lanes) const
{
    Layers found;
    for (int step = 0; step < numPanels(); ++step) {
        // With three panels, BottomUp visits 2, 1 and 0. Each contributes its lanes and then its
        // own links and annotations.
        const DiagramPanel* panel = getPanelAt(panels == Order::TopDown ? step : numPanels() - 1 - step);
        append(found, panel->layers(panels, lanes));
    }
    return found;
}

DiagramStack::Layers DiagramPanelsContainer::bandLayersTopFirst() const
{
    Layers found;
    for (const DiagramPanel* panel : getPanels())
        append(found, panel->layersTopFirst());
    return found;
}

void DiagramPanelsContainer::clearBand(UIComponent& band)
{
    static_cast<DiagramPanel&>(band).clear();
}

std::vector<DiagramLane*> DiagramPanelsContainer::draggedLanes() const
{
    // A dragged panel takes precedence and counts with its whole set of lanes; otherwise a single
    // lane dragged in some panel is looked for.
    if (m_draggedPanel)
        return m_draggedPanel->getLanes();
    for (const DiagramPanel* panel : getPanels()) {
        if (panel->dragginglane())
            return {panel->dragginglane()};
    }
    return {};
}

bool DiagramPanelsContainer::isBand(const IDiagramElement& element) const
{
    return dynamic_cast<const DiagramPanel*>(&element);
}

double DiagramPanelsContainer::extentOf(const UIComponent& band) const
{
    return static_cast<const DiagramPanel&>(band).verticalextent();
}

// ---- Sizes ----

void DiagramPanelsContainer::bandsResized()
{
    // The document grows with its panels but is not made smaller here when they shrink.
    if (view() && totalHeight() > view()->docheight())
        view()->setDocheight(totalHeight());
    scheduleGlobalLinksPlacement();
}

double DiagramPanelsContainer::totalHeight() const
{
    // One gap more than stackedHeight, for the divider below the last panel: 200 and 300 with a
    // gap of 10 stack to 510 and total 520.
    return numPanels() == 0 ? 0 : stackedHeight() + gap();
}

void DiagramPanelsContainer::setGlobalhorizontalextent(double width)
{
    for (DiagramPanel* panel : getPanels())
        panel->setGlobalhorizontalextent(width);
}

void DiagramPanelsContainer::fitToView()
{
    // Rounded down, or the scaled size could exceed the view by a hair and bring up a scroll bar.
    const double width = std::max(view()->docwidth(), std::floor(view()->width() / scaleX()));
    // The view's size is divided by the scale because the container is zoomed: a view 600 high,
    // with y at 20 and a scale of 2, leaves 290 units.
    const double height =
        std::max({view()->docheight(), totalHeight(), std::floor((view()->height() - y()) / scaleY())});
    setSize(width, height);
    for (DiagramPanel* panel : getPanels())
        panel->setWidth(width);
}

void DiagramPanelsContainer::measure()
{
    setMeasuredSize(view() ? view()->docwidth() : 0, totalHeight());
}

void DiagramPanelsContainer::updateDisplayList(double /*width*/, double /*height*/)
{
    if (!view())
        return;
    // The arguments are ignored because fitToView may change the size; the layout has to run on
    // the new width() and height().
    fitToView();
    DiagramStack::updateDisplayList(width(), height());
    // The first panel stands for the rest here. Its edge is in its own coordinates, so its x is
    // added: an x of 30 and an edge of 50 clip at 80.
    const DiagramPanel* first = numPanels() > 0 ? getPanelAt(0) : nullptr;
    const std::optional<double> edge = first ? first->captionsEdge() : std::nullopt;
    clipOwnLayers(edge ? std::optional(first->x() + *edge) : std::nullopt);
}

// ---- The document ----

void DiagramPanelsContainer::fromXML(const data::XmlElement& xml)
{
    readIdentity(xml);
    initialize();
    // Reading clears the stack first, so a panel that was made beforehand does not stay beside
    // those of the document.
    readContent(xml);
}

data::XmlElement DiagramPanelsContainer::toXML() const
{
    data::XmlElement xml(getTagName());
    xml.setAttribute("id", did());
    xml.setAttribute("multipanel", QString(multipanel() ? "true" : "false"));
    if (!dataobjectid().isEmpty())
        xml.setAttribute("dataid", dataobjectid());
    writeContent(xml);
    return xml;
}

void DiagramPanelsContainer::appendToSVGDocument(svg::SVGSVGElement* root)
{
    // Panels are exported before the layers for the links between them, as SVG paints later
    // elements over earlier ones.
    applyToPanels([root](DiagramPanel* panel) { panel->appendToSVGDocument(root); });
    exportOwnLayers(root);
}

} // namespace dravlo::diagram
