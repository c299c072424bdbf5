// How the view changes its drawing: asking the model, creating and removing, and telling model and listeners.

#include "diagram/view/DiagramView.h"

#include "diagram/DiagramError.h"
#include "diagram/DiagramEvent.h"
#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/model/DiagramModel.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DocumentReader.h"
#include "diagram/view/ElementEditor.h"
#include "diagram/view/LinkScope.h"
#include "runtime/Cast.h"

namespace dravlo::diagram {

namespace {

// Gives a handle that keeps the element alive for as long as the caller holds it. An element that
// is no Trackable yields a null handle, which simply pins nothing, so callers can put the result
// into their array unchecked.
std::shared_ptr<const void> pinElement(const IDiagramElement* element)
{
    const auto* trackable = runtime::fastCast<const runtime::Trackable>(element);
    return trackable ? trackable->pin() : nullptr;
}

// For changes where the listener is told what was left: only oldvalue is filled in, and value is
// not set here. The new state has to be read elsewhere.
DiagramEvent leftEvent(std::string_view type, IDiagramElement* element, const QString& property, PropertyValue left)
{
    DiagramEvent event(type, element);
    event.property = property;
    event.oldvalue = std::move(left);
    return event;
}

// For requests, which carry a position in idx but neither a property nor values.
DiagramEvent requestEvent(std::string_view type, IDiagramElement* element, int index)
{
    DiagramEvent event(type, element);
    event.idx = index;
    return event;
}

} // namespace

// ---- Asking ----

bool DiagramView::checkElementPropertyChange(IDiagramElement* element, const QString& property,
                                             const PropertyValue& value, const QString& shapeid)
{
    // A view without a model accepts every change. This only asks: nothing is altered or
    // announced, and the notify methods do not ask again, so a caller that wants the model's
    // consent must get it before it makes the change.
    return !m_model || m_model->acceptPropertyModification(element, property, value, shapeid);
}

bool DiagramView::checkElementRemoved(IDiagramElement* element)
{
    // As with properties, a missing model means consent.
    return !m_model || m_model->acceptRemoveObject(element);
}

// ---- Telling ----

void DiagramView::announce(DiagramEvent event, Effect effect, const std::function<void(DiagramModel&)>& tellModel)
{
    // Any listener may remove an element, or close the view, while later ones have still to hear of it.
    const std::array pinned{pin(), pinElement(event.diagramelement()), pinElement(elementOf(event.value)),
                            pinElement(elementOf(event.oldvalue))};
    // Marked before the model and the listeners run, so that if one of them resets the mark, this
    // announcement does not set it again afterwards.
    if (effect == Effect::Modifies)
        setModified(true);
    // The model hears before the listeners do. Whatever tellModel announces in turn is therefore
    // dispatched in full before this event. An empty tellModel means that the change concerns
    // listeners only.
    if (m_model && tellModel)
        tellModel(*m_model);
    // An event that stays with the view and that no one there hears need not be routed.
    if (event.bubbles() || hasEventListener(event.type()))
        dispatchEvent(event);
}

void DiagramView::notifyElementCreated(IDiagramElement* element)
{
    // While a drawing is being loaded, the reader notes the element before model and listeners
    // hear of it. The reader is used unchecked, so it must exist for as long as m_loading is set.
    if (m_loading)
        m_reader->noteAnnounced(element);
    // The lambda may capture by reference because announce() calls it before returning and does
    // not keep it.
    announce(DiagramEvent(DiagramEvent::ELEMENT_CREATED, element), Effect::Modifies,
             [&](DiagramModel& model) { model.createDataObject(element); });
}

// Unlike notifyElementCreated(), this does not touch the modified mark, and the model is told that
// data was loaded, not asked to create a data object.
void DiagramView::notifyElementLoaded(IDiagramElement* element)
{
    // Told of every element of a drawing that was read, where mostly no one hears the event: it is made only for those
    // who do, in the order and with the pins of announce().
    const std::array pinned{pin(), pinElement(element)};
    // Runs whether or not there are listeners; only the event below is optional.
    if (m_model)
        m_model->dataObjectLoaded(element);
    // There is no bubbles() test here as in announce(), so the event goes out only when the view
    // itself has a listener for it.
    if (hasEventListener(DiagramEvent::ELEMENT_LOADED)) {
        DiagramEvent event(DiagramEvent::ELEMENT_LOADED, element);
        dispatchEvent(event);
    }
}

// The lambda runs before ELEMENT_REMOVED is dispatched, so listeners hear of a master's property
// change first and of the removal after it. Without a model the lambda does not run, and listeners
// get the removal alone.
void DiagramView::notifyElementRemoved(IDiagramElement* element)
{
    announce(DiagramEvent(DiagramEvent::ELEMENT_REMOVED, element), Effect::Modifies, [&](DiagramModel& model) {
        // To the model a caption is no object of its own, but the text of its master.
        if (const auto* annotation = dynamic_cast<DiagramAnnotation*>(element)) {
            // This is a complete announcement of its own: the model gets propertyModified() for
            // the master with an empty text, and listeners get ELEMENT_PROPERTY_CHANGED. The
            // return then skips removeDataObject(), but ELEMENT_REMOVED still follows for the
            // caption.
            notifyElementPropertyChange(annotation->masterobject(), property::text, QString(""), "annotation");
            return;
        }
        // A sprite whose masterobject is itself a sprite is part of a composition. Its master is
        // told while the model has not yet been asked to drop the part's data object. The value
        // stays empty, so it is the ELEMENT_REMOVED that follows which names the part.
        const auto* sprite = dynamic_cast<DiagramSprite*>(element);
        if (auto* master = sprite ? dynamic_cast<DiagramSprite*>(sprite->masterobject()) : nullptr)
            notifyElementPropertyChange(master, property::compositionElementRemove, {}, master->spriteid());
        // Reached by parts of a composition as well as by elements without a master, such as
        // links, lanes and panels.
        model.removeDataObject(element);
    });
}

// Does not ask for consent; that is the task of checkElementPropertyChange(). An element passed as
// the value is pinned by announce() along with the changed one.
void DiagramView::notifyElementPropertyChange(IDiagramElement* element, const QString& property,
                                              const PropertyValue& value, const QString& shapeid)
{
    DiagramEvent event(DiagramEvent::ELEMENT_PROPERTY_CHANGED, element);
    event.property = property;
    event.value = value;
    event.shapeid = shapeid;
    // The event has its own copies of the arguments. Moving it away leaves the references used by
    // the lambda intact.
    announce(std::move(event), Effect::Modifies,
             [&](DiagramModel& model) { model.propertyModified(element, property, value, shapeid); });
}

void DiagramView::notifyElementStartMove(IDiagramElement* element)
{
    // The start of a move already marks the view as modified, not just its end. The model is told
    // of neither.
    announce(DiagramEvent(DiagramEvent::ELEMENT_START_MOVE, element), Effect::Modifies);
}

void DiagramView::notifyElementMoved(IDiagramElement* element)
{
    announce(DiagramEvent(DiagramEvent::ELEMENT_MOVED, element), Effect::Modifies);
}

void DiagramView::notifyElementAffilated(IDiagramElement* element)
{
    // Only listeners learn of it: no modified mark and no call to the model.
    announce(DiagramEvent(DiagramEvent::ELEMENT_AFFILATED, element), Effect::None);
}

void DiagramView::notifyLinkScopeChanged(DiagramLink* link, const QString& oldScope)
{
    // Each link of a drawing that is read takes its first scope here, where mostly no one hears the event: it is made
    // only for those who do, in the order and with the pins of announce().
    const std::array pinned{pin(), link ? link->pin() : nullptr};
    // Same order as in announce(): mark, model, listeners.
    setModified(true);
    if (m_model)
        m_model->scopeChanged(link, oldScope);
    if (hasEventListener(DiagramEvent::LINK_SCOPECHANGED)) {
        // A null string means that the link had no scope before and becomes an empty value,
        // whereas an empty string that is not null is passed on as a string. Listeners can thus
        // tell QString() from QString("").
        const PropertyValue left = oldScope.isNull() ? PropertyValue() : PropertyValue(oldScope);
        DiagramEvent event = leftEvent(DiagramEvent::LINK_SCOPECHANGED, link, QStringLiteral("scope"), left);
        dispatchEvent(event);
    }
}

void DiagramView::notifyLaneChanged(DiagramObject* object, DiagramLane* laneLeft)
{
    // The lane left travels in oldvalue, where announce() finds and pins it, so it outlives a
    // listener that removes it. The modified mark is left alone.
    announce(leftEvent(DiagramEvent::SPRITE_LANECHANGED, object, "lane", laneLeft), Effect::None,
             [&](DiagramModel& model) { model.laneChanged(object, laneLeft); });
}

void DiagramView::notifyColumnChanged(DiagramObject* object, DiagramColumn* columnLeft)
{
    // When called from objectColumnChanged(), the object still reports the old column at this
    // point, to the model as well as to the listeners.
    announce(leftEvent(DiagramEvent::SPRITE_COLUMNCHANGED, object, "column", columnLeft), Effect::None,
             [&](DiagramModel& model) { model.columnChanged(object, columnLeft); });
}

void DiagramView::notifyLaneCreationRequest(DiagramLane* lane, int index)
{
    if (!lane)
        return;
    // A request creates nothing here. It only tells listeners which lane was meant and the index.
    DiagramEvent event = requestEvent(DiagramEvent::LANE_CREATIONREQUEST, lane, index);
    // Lets a listener find the data of the panel concerned; for a lane without a panel the id is
    // not filled in.
    if (lane->panel())
        event.dataobjectid = lane->panel()->dataobjectid();
    announce(std::move(event), Effect::None);
}

void DiagramView::notifyPanelCreationRequest(DiagramPanel* panel, int index)
{
    // Without a panel there is nothing to refer to, so no request is sent.
    if (panel)
        announce(requestEvent(DiagramEvent::PANEL_CREATIONREQUEST, panel, index), Effect::None);
}

void DiagramView::notifyColumnCreationRequest(DiagramColumn* column, int index)
{
    if (column)
        announce(requestEvent(DiagramEvent::COLUMN_CREATIONREQUEST, column, index), Effect::None);
}

// The removal callbacks for objects, lanes, panels and columns all end in notifyElementRemoved(),
// so the special cases for captions and parts of a composition are kept in one place.
void DiagramView::objectRemoved(DiagramObject* object)
{
    notifyElementRemoved(object);
}

void DiagramView::laneRemoved(DiagramLane* lane)
{
    notifyElementRemoved(lane);
}

void DiagramView::panelRemoved(DiagramPanel* panel)
{
    notifyElementRemoved(panel);
}

void DiagramView::columnRemoved(DiagramColumn* column)
{
    notifyElementRemoved(column);
}

void DiagramView::objectLayerChanged(DiagramObject* object, DiagramLayer* oldLayer, DiagramLayer* newLayer)
{
    // Both layers are required. The throw comes before anything is announced, so a failed call
    // leaves model and listeners untold.
    if (!oldLayer || !newLayer)
        throw DiagramError(DiagramError::INTERNAL);
    // Held across both notifications: a handler of the first may remove the object or a layer that
    // the second still uses.
    const std::array pinned{pin(), pinElement(object), oldLayer->pin(), newLayer->pin()};
    // Only links have a scope, and its old name is derived from the layer left. The scope change
    // is told before the lane change.
    if (auto* link = dynamic_cast<DiagramLink*>(object))
        notifyLinkScopeChanged(link, LinkScope::nameOf(oldLayer));
    // A move from or to a layer that belongs to no lane is not reported as a lane change.
    if (oldLayer->lane() && newLayer->lane())
        notifyLaneChanged(object, oldLayer->lane());
}

void DiagramView::objectColumnChanged(DiagramObject* object, DiagramColumn* newColumn)
{
    if (!object || !newColumn)
        return;
    const std::array pinned{pin(), object->pin(), newColumn->pin()};
    // Must come before setColumn(), because object->column() supplies the column being left.
    // Afterwards it would name the new one.
    notifyColumnChanged(object, object->column());
    object->setColumn(newColumn);
    // Comes last, so that the column is fitted once the object has been given to it.
    newColumn->fitToContent();
}

// ---- Creating ----

std::shared_ptr<DiagramSprite> DiagramView::createSprite(const QString& spriteid, std::optional<QPointF> point,
                                                         bool centered, bool silent)
{
    // Creation is left to an editor that lives for this one call, so no editing state is carried
    // from one call to the next.
    return ElementEditor(*this).createSprite(spriteid, point, centered, silent);
}

std::shared_ptr<DiagramLink> DiagramView::createLink(DiagramObject* source, DiagramObject* target, const Path& points,
                                                     bool silent)
{
    return ElementEditor(*this).createLink(source, target, points, silent);
}

std::shared_ptr<DiagramAnnotation> DiagramView::createAnnotation(DiagramObject* object, const QString& text)
{
    return ElementEditor(*this).createAnnotation(object, text);
}

std::shared_ptr<DiagramPanel> DiagramView::insertPanelAt(int index, bool silent)
{
    return ElementEditor(*this).insertPanelAt(index, silent);
}

std::shared_ptr<DiagramLane> DiagramView::insertLaneAt(DiagramPanel* panel, int index, bool silent)
{
    return ElementEditor(*this).insertLaneAt(panel, index, silent);
}

std::shared_ptr<DiagramColumn> DiagramView::insertColumnAt(int index, bool silent)
{
    return ElementEditor(*this).insertColumnAt(index, silent);
}

std::shared_ptr<DiagramSprite> DiagramView::createSpriteUponLink(const QString& spriteid, DiagramLink* link,
                                                                 QPointF point, bool silent)
{
    return ElementEditor(*this).createSpriteUponLink(spriteid, link, point, silent);
}

DiagramSprite* DiagramView::insertExistingSpriteUponLink(DiagramSprite* sprite, DiagramLink* link, QPointF /*point*/,
                                                         bool silent)
{
    // The drop point is not used, so it has no influence on the result. The caller gets its own
    // sprite back on success and null when the editor declines.
    return ElementEditor(*this).insertExistingSpriteUponLink(sprite, link, silent) ? sprite : nullptr;
}

Path DiagramView::getPointsBetweendDobs(const DiagramObject* a, const DiagramObject* b) const
{
    if (!a || !b)
        return {};
    // The two objects may have different parents, so both centres are brought into the coordinates
    // of the uilayer before they are combined.
    const QPointF from = Utils::convert(a->parent(), uilayer(), a->innercenter());
    const QPointF to = Utils::convert(b->parent(), uilayer(), b->innercenter());
    // The corner takes x from the target and y from the source: (10,20) to (110,80) gives (10,20),
    // (110,20), (110,80). When both lie at the same height the corner coincides with the target,
    // and the path still has three points.
    return m_defaultLinkType.orthogonal() ? Path{from, {to.x(), from.y()}, to} : Path{from, to};
}

bool DiagramView::createComposition(DiagramSprite* master, DiagramSprite* sprite, bool silent)
{
    return ElementEditor(*this).createComposition(master, sprite, silent);
}

void DiagramView::createAffiliation(DiagramSprite* owner, DiagramSprite* sprite, bool silent)
{
    if (!sprite)
        return;
    // The owner is not checked, so null is passed on as it is. The tie is made even when silent;
    // only the event is then left out.
    sprite->setOwnerSprite(owner);
    if (!silent)
        notifyElementAffilated(sprite);
}

// ---- Removing ----

bool DiagramView::removeObject(DiagramObject* object, bool silent)
{
    return ElementEditor(*this).removeObject(object, silent);
}

void DiagramView::removeSelectedObjects()
{
    content().removeSelectedObjects();
}

void DiagramView::removeAll()
{
    content().removeAll();
}

void DiagramView::releaseDrawing()
{
    content().releaseAll();
}

std::shared_ptr<DiagramPanel> DiagramView::removePanel(int index)
{
    // The caller receives a share in the panel, which can therefore outlive its removal from the
    // drawing.
    return content().removePanel(index);
}

int DiagramView::removeLinksBetweenObjects(DiagramObject* a, DiagramObject* b, bool bothDirections, bool silent)
{
    return ElementEditor(*this).removeLinksBetweenObjects(a, b, bothDirections, silent);
}

} // namespace dravlo::diagram
