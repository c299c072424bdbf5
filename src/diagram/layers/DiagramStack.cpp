/*
 * Holds what a panel of lanes and a container of panels have in common: a divided box of bands
 * plus one layer for links and one for annotations. Searches and selection run over a flat list of
 * layers, for which bandLayers collects the derived class's part and ownLayers adds the stack's
 * two. Animated changes of a band's height go through resizeBand, whose effect ends in
 * bandsResized, where the derived class reacts. Reading a document drops bands and layers, builds
 * them anew in document order and makes a layer that was not listed. Links and annotations can be
 * added once addMissingLayers has run.
 */
#include "diagram/layers/DiagramStack.h"

#include "components/effects/ResizeEffect.h"
#include "diagram/DiagramError.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramLinkAnnotation.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ElementEditor.h"

namespace dravlo::diagram {

namespace {

/// Whether the lane shows at the point: its panel may cut it off.
bool showsAt(const DiagramLane& lane, QPointF stagePoint)
{
    // A dragged lane may lie outside its panel, so its own hit is enough; other lanes must also be
    // hit within the part that their panel shows.
    return lane.hitTest(stagePoint) && (lane.dragging() || !lane.panel() || lane.panel()->hitTest(stagePoint));
}

bool isCollapsed(const components::UIComponent& band)
{
    return dynamic_cast<const ICaptionOwner&>(band).collapsed();
}

} // namespace

DiagramStack::DiagramStack(DiagramView* view, const QString& dividerStyle) : StructureElement(view)
{
    setLiveDragging(true);
    setDefaultStyles(data::Value::map({{"verticalGap", viewStyle(dividerStyle)}}));
}

bool DiagramStack::addElement(std::shared_ptr<DisplayObject> element)
{
    if (dynamic_cast<DiagramLink*>(element.get()))
        m_links->addChild(std::move(element));
    else if (dynamic_cast<DiagramLinkAnnotation*>(element.get()))
        m_annotations->addChild(std::move(element));
    else
        return false;
    return true;
}

// ---- Walks ----

DiagramStack::Layers DiagramStack::ownLayers() const
{
    Layers own{m_links, m_annotations};
    // Before addMissingLayers has run, or while a document is being read, either layer may be
    // null; taking nulls out here spares the callers a test.
    std::erase(own, nullptr);
    return own;
}

DiagramStack::Layers DiagramStack::layers(Order panels, Order lanes) const
{
    Layers all = bandLayers(panels, lanes);
    append(all, ownLayers());
    return all;
}

DiagramStack::Layers DiagramStack::layersTopFirst() const
{
    Layers all = ownLayers();
    append(all, bandLayersTopFirst());
    return all;
}

Objects DiagramStack::getObjectsByClass(ObjectClass objectClass, const ObjectFilter& filter) const
{
    Objects found;
    for (const auto& layer : layers()) {
        // A layer is a lane, the links or the annotations. Lanes sort their objects by class
        // themselves; the other two hold a single class and are taken, subject to the filter, when
        // that class is asked for.
        if (const auto* lane = dynamic_cast<DiagramLane*>(layer.get()))
            append(found, lane->getObjectsByClass(objectClass, filter));
        else if (objectClass == (dynamic_cast<LinksLayer*>(layer.get()) ? ObjectClass::Link : ObjectClass::Annotation))
            append(found, layer->retrieveObjects(layer.get(), filter));
    }
    return found;
}

int DiagramStack::countObjectsByClass(ObjectClass objectClass, const ObjectFilter& filter) const
{
    return static_cast<int>(getObjectsByClass(objectClass, filter).size());
}

DiagramObject* DiagramStack::getElementById(const QString& id) const
{
    for (const auto& layer : layers()) {
        if (DiagramObject* found = layer->getElementById(id))
            return found;
    }
    return nullptr;
}

DiagramObject* DiagramStack::findInOwnLayers(const QString& dataobjectid) const
{
    DiagramObject* link = m_links ? m_links->getElementByDataObjectId(dataobjectid) : nullptr;
    return link || !m_annotations ? link : m_annotations->getElementByDataObjectId(dataobjectid);
}

bool DiagramStack::hasObjects() const
{
    const Layers all = layers();
    return std::any_of(all.begin(), all.end(), [](const auto& layer) {
        const auto* lane = dynamic_cast<DiagramLane*>(layer.get());
        // Lanes and the links layers can answer yes; annotations on their own do not count as
        // objects here.
        return lane ? lane->hasObjects() : dynamic_cast<LinksLayer*>(layer.get()) && layer->retrieveObject();
    });
}

void DiagramStack::applyToObjects(const ObjectAction& action, const ObjectFilter& filter)
{
    for (const auto& layer : layers(Order::BottomUp, Order::BottomUp))
        layer->applyToObjects(action, filter);
}

void DiagramStack::sweep(const ObjectAction& action, const ObjectFilter& filter)
{
    // Unlike applyToObjects, this goes through the panels from the top, with the lanes in each
    // still from the bottom up.
    for (const auto& layer : layers(Order::TopDown, Order::BottomUp))
        layer->applyToObjects(action, filter);
}

DiagramObject* DiagramStack::getDiagramObjectUnderPoint(QPointF stagePoint, bool recursegroups,
                                                        bool selectableOnly) const
{
    const ObjectFilter isHit = [&](DiagramObject* object) {
        return object->visible() && object->hitTest(stagePoint, true, selectableOnly);
    };
    for (const auto& layer : layersTopFirst()) {
        if (const auto* lane = dynamic_cast<DiagramLane*>(layer.get()); lane && !showsAt(*lane, stagePoint))
            continue;
        DiagramObject* found = layer->retrieveObject(layer.get(), isHit);
        if (!found)
            continue;
        // Goes down through nested groups to the member that is hit. If no member is, found
        // becomes null, which ends the loop and is the answer.
        while (recursegroups && dynamic_cast<DiagramGroup*>(found))
            found = layer->retrieveObject(found, isHit);
        return found;
    }
    return nullptr;
}

DiagramLane* DiagramStack::getDiagramLaneUnderPoint(QPointF stagePoint, bool draggingFirst) const
{
    const std::vector<DiagramLane*> stacked = getLanes();
    // Dragged lanes are put in front, so they win over the lanes they hover above. One that is
    // also in the stacked list is merely tested twice.
    std::vector<DiagramLane*> candidates = draggingFirst ? draggedLanes() : std::vector<DiagramLane*>();
    append(candidates, stacked);
    for (DiagramLane* lane : candidates) {
        if (showsAt(*lane, stagePoint))
            return lane;
    }
    // Outside multi-panel mode the first lane takes a point that no lane shows at.
    return multipanel() || stacked.empty() ? nullptr : stacked.front();
}

// ---- Selection and removal ----

Objects DiagramStack::getSelectedObjects() const
{
    Objects selected;
    for (const auto& layer : layers()) {
        if (!dynamic_cast<AnnotationsLayer*>(layer.get()))
            append(selected, layer->getSelectedObjects());
    }
    return selected;
}

int DiagramStack::countSelectedObjects() const
{
    int count = 0;
    for (const auto& layer : layers())
        count += layer->countObjects(&DiagramObject::selected);
    return count;
}

void DiagramStack::selectAll()
{
    sweep([](DiagramObject* object) { object->setSelected(true); });
}

void DiagramStack::deselectAll()
{
    sweep([](DiagramObject* object) { object->setSelected(false); });
}

void DiagramStack::selectObjectsInRect(const QRectF& stageRect, bool selectableOnly)
{
    sweep([](DiagramObject* object) { object->setSelected(true); },
          [&](DiagramObject* object) {
              return object->isInsideRect(stageRect) && (object->selectable() || !selectableOnly);
          });
}

void DiagramStack::removeSelectedObjects()
{
    sweep([owner = runtime::share(view())](DiagramObject* object) { owner->removeObject(object); },
          &DiagramObject::selected);
}

void DiagramStack::removeAll()
{
    const auto owner = runtime::share(view());
    if (!owner)
        return;
    std::vector<std::shared_ptr<DiagramObject>> objects;
    // A whole drawing holds tens of thousands: a list grown step by step copies itself over and over.
    std::size_t count = 0;
    for (const auto& layer : layers())
        count += static_cast<std::size_t>(layer->numChildren());
    objects.reserve(count);
    // Collected first and removed afterwards, so the layers do not change under the walk. The
    // shared pointers keep the objects alive until the removal is through.
    sweep([&objects](DiagramObject* object) { objects.push_back(runtime::share(object)); });
    ElementEditor(*owner).removeDrawing(objects);
}

void DiagramStack::releaseAll()
{
    const auto owner = runtime::share(view());
    if (!owner)
        return;
    std::vector<DiagramObject*> objects;
    sweep([&objects](DiagramObject* object) { objects.push_back(object); });
    ElementEditor(*owner).releaseRecords(objects);
}

// ---- Bands ----

void DiagramStack::insertBand(const std::shared_ptr<UIComponent>& band, int index, bool isDragged)
{
    if (!band)
        throw DiagramError(DiagramError::INTERNAL);
    const bool hadOneBand = numContent() == 1;
    addContentAt(band, index);
    if (hadOneBand && !isDragged) {
        // The first band has filled the stack so far, and now gives way.
        resizeBand(contentAt(0), data::notANumber, extentOf(*contentAt(0)), {});
    } else if (isDragged || isCollapsed(*band) || !resizeBand(band.get(), 0, extentOf(*band), {})) {
        // No effect is started in these cases, so nothing else would report the new heights. That
        // includes the first band in an empty stack, which resizeBand refuses.
        bandsResized();
    }
    arrange();
}

std::shared_ptr<components::UIComponent> DiagramStack::removeBand(int index)
{
    const auto pinned = pin();
    const auto owner = runtime::share(view());
    auto band = runtime::share(contentAt(index));
    auto* element = dynamic_cast<IDiagramElement*>(band.get());
    // The view is asked last, once the index is known to be good and a band would remain; it can
    // still refuse. Up to here no band has been touched.
    if (!band || !owner || numContent() <= 1 || !owner->checkElementRemoved(element))
        return nullptr;
    clearBand(*band);
    removeContent(band.get());
    bandsResized();
    scheduleGlobalLinksPlacement();
    owner->notifyElementRemoved(element);
    return band;
}

bool DiagramStack::resizeBand(UIComponent* band, double from, double to, std::function<void()> onEnd)
{
    // A sole band fills the stack, so its height is not changed on its own; onEnd is then dropped
    // uncalled.
    if (!band || numContent() <= 1)
        return false;
    // The effect can outlast the stack, so the stack is held weakly. Heights are reported before
    // onEnd, which may remove the band.
    const auto finish = [stack = runtime::Weak(this), onEnd = std::move(onEnd)] {
        if (stack)
            stack->bandsResized();
        if (onEnd)
            onEnd();
    };
    components::ResizeEffect{.side = Qt::Vertical, .from = from, .to = to, .onEnd = finish}.play(*band);
    return true;
}

components::UIComponent* DiagramStack::bandFromPoint(QPointF stagePoint, bool fromLast) const
{
    for (int step = 0; step < numContent(); ++step) {
        UIComponent* band = contentAt(fromLast ? numContent() - 1 - step : step);
        // With tops at 0, 100 and 250 and a point at 180, fromLast finds the band at 100, and the
        // other way finds the one at 250.
        const double top = band->localToGlobal({}).y();
        if (fromLast ? top <= stagePoint.y() : top >= stagePoint.y())
            return band;
    }
    return nullptr;
}

int DiagramStack::dropIndex(QPointF stagePoint) const
{
    return contentIndex(bandFromPoint(stagePoint, true)) + 1;
}

// ---- Sizes and layout ----

double DiagramStack::horizontalextent() const
{
    double extent = -1;
    for (const DiagramLane* lane : getLanes())
        extent = std::max(extent, lane->horizontalextent());
    return extent;
}

double DiagramStack::stackedHeight() const
{
    double total = gap() * std::max(0, numContent() - 1);
    for (const UIComponent* band : contents())
        total += band->explicitOrMeasuredHeight();
    return total;
}

double DiagramStack::stackedExtent() const
{
    const UIComponent* last = contentAt(numContent() - 1);
    // An empty stack has no last band, and a collapsed last band counts with its present height
    // rather than by its content.
    if (!last || isCollapsed(*last))
        return stackedHeight();
    // Two bands of 200 and 400 with a gap of 10 stack to 610; if the last one's content reaches
    // only 150, the extent is 360.
    return stackedHeight() - last->explicitOrMeasuredHeight() + extentOf(*last);
}

std::vector<double> DiagramStack::distribute(double room) const
{
    std::vector<double> heights = DividedBox::distribute(room);
    // A collapsed band stays so when it becomes the last one, as long as there are captions to expand it by.
    const UIComponent* last = contentAt(numContent() - 1);
    if (multipanel() && numContent() > 1 && last->explicitOrMeasuredHeight() <= last->minHeight())
        heights.back() = last->explicitOrMeasuredHeight();
    return heights;
}

void DiagramStack::arrange()
{
    // The outer stack comes first, because it sets the sizes that the inner ones then divide.
    updateDisplayList(width(), height());
    for (int index = 0; index < numContent(); ++index) {
        if (auto* inner = dynamic_cast<DiagramStack*>(contentAt(index)))
            inner->arrange();
    }
}

void DiagramStack::updateDisplayList(double width, double height)
{
    DividedBox::updateDisplayList(width, height);
    for (int index = 0; index < numDividers(); ++index)
        getDividerAt(index)->setVisible(multipanel());
    // Which buttons a band's caption shows depends on its neighbours and on the view.
    for (UIComponent* band : contents())
        band->invalidateDisplayList();
    // A collapsed column leaves the captions open, wherever they have come to lie; a lane does the same for its own.
    if (view() && view()->columns())
        view()->columns()->refreshCovers();
}

void DiagramStack::clipOwnLayers(std::optional<double> left)
{
    // Beyond any drawing that a document can hold.
    constexpr double far = 1e9;
    // Cuts on the left side alone: with left at 40 the clip begins at x 40 and is practically
    // endless elsewhere. Without a value, an earlier clip is taken away.
    const runtime::Bounds clip = left ? runtime::Bounds(QRectF(*left, -far, 2 * far, 2 * far)) : std::nullopt;
    for (const auto& layer : ownLayers())
        layer->setClipRect(clip);
}

void DiagramStack::updateGlobalLinksPlacement()
{
    for (const auto& layer : layers()) {
        if (dynamic_cast<DiagramLane*>(layer.get()))
            layer->updateGlobalLinksPlacement();
    }
}

void DiagramStack::scheduleGlobalLinksPlacement()
{
    // Several requests before the delayed call make one placement: the first sets the flag, the
    // rest return here.
    if (std::exchange(m_linksPlacementScheduled, true))
        return;
    callLater([this] { placeScheduledLinks(); });
}

void DiagramStack::placeScheduledLinks()
{
    // The flag is cleared before the work, so a request made during the placement schedules
    // another one.
    if (std::exchange(m_linksPlacementScheduled, false))
        updateGlobalLinksPlacement();
}

// ---- The document ----

void DiagramStack::addMissingLayers()
{
    if (!m_links)
        m_links = runtime::make<LinksLayer>(view());
    if (!m_annotations)
        m_annotations = runtime::make<AnnotationsLayer>(view());
    addChild(m_links);
    addChild(m_annotations);
}

void DiagramStack::clearContent()
{
    const auto pinned = pin();
    // Takes the top band until none is left; the index stays 0 because the rest move up. The
    // shared pointer holds the band through both steps.
    while (const auto band = runtime::share(contentAt(0))) {
        clearBand(*band);
        removeContent(band.get());
    }
    for (const auto& layer : ownLayers())
        layer->clear();
}

void DiagramStack::readContent(const data::XmlElement& xml)
{
    clearContent();
    for (const auto& layer : ownLayers())
        layer->removeFromParent();
    // The slots must be null, or readOwnLayer would take the document's layers for duplicates and
    // throw. Leaving the parent does not reset them.
    m_links.reset();
    m_annotations.reset();

    for (const data::XmlElement& childXml : xml.children()) {
        const auto child = createChildFor(childXml);
        if (!child)
            continue;
        if (!isBand(*child)) {
            readOwnLayer(child, childXml);
            continue;
        }
        // Added before it is read, so the band is already in the stack while its content comes in;
        // the view is told once the reading is done.
        addContent(std::dynamic_pointer_cast<UIComponent>(child));
        child->fromXML(childXml);
        view()->notifyElementCreated(child.get());
    }
    addMissingLayers();
}

void DiagramStack::readOwnLayer(const std::shared_ptr<IDiagramElement>& element, const data::XmlElement& xml)
{
    const auto adopt = [&]<class Layer>(std::shared_ptr<Layer>& slot) {
        auto layer = std::dynamic_pointer_cast<Layer>(element);
        // A second layer of the same kind throws INTERNAL, while an element that is of neither
        // kind ends in INVALID_FILEFORMAT.
        if (layer && slot)
            throw DiagramError(DiagramError::INTERNAL);
        return layer && (slot = addChild(layer));
    };
    if (!adopt(m_links) && !adopt(m_annotations))
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);
    element->fromXML(xml);
}

void DiagramStack::writeContent(data::XmlElement& xml) const
{
    for (const UIComponent* band : contents())
        xml.appendChild(dynamic_cast<const IDiagramElement&>(*band).toXML());
    for (const auto& layer : ownLayers())
        xml.appendChild(layer->toXML());
}

void DiagramStack::exportOwnLayers(svg::SVGSVGElement* root)
{
    // ownLayers lists the links before the annotations, so they are exported in that order.
    for (const auto& layer : ownLayers())
        layer->appendToSVGDocument(root);
}

void DiagramStack::syncReferences()
{
    for (const auto& layer : layers())
        layer->syncReferences();
}

void DiagramStack::notifyElementsLoaded()
{
    for (const auto& layer : layers())
        layer->notifyElementsLoaded();
}

void DiagramStack::libraryStylesChanged(const SVGAssetLibraryEvent& event)
{
    for (const auto& layer : layers())
        layer->libraryStylesChanged(event);
}

} // namespace dravlo::diagram
