/*
 * Edits a diagram view in place: adds sprites, links, annotations, panels, lanes and columns,
 * binds sprites into compositions, and removes objects again. A request is first tested against
 * the view's state, and for compositions, annotations and removals also put to the view's check
 * methods; a refusal comes back as null or false. What is accepted is built by the factory, put
 * into its layer or container, and then announced, unless the caller asked for silence. Putting a
 * sprite upon a link combines these paths: the link is discarded and two new ones are made through
 * the sprite. Removals share the view's stack of leaving objects, which keeps a nested request
 * from discarding the same object twice.
 */
#include "diagram/view/ElementEditor.h"

#include "diagram/DiagramError.h"
#include "diagram/DiagramEvent.h"
#include "diagram/DiagramFactory.h"
#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/model/DiagramModel.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/LinkScope.h"
#include "runtime/Cast.h"

#include <QScopeGuard>

#include <stdexcept>

namespace dravlo::diagram {

namespace {

// Stands where composition changes pass a spriteid, so that whoever is asked or told about a text
// change can see that it concerns an annotation.
const QString annotationShape = QStringLiteral("annotation");

// Turns a factory that yields nothing into an INTERNAL error, so callers may use the result
// untested. In `makeSprite` that error is caught and becomes null.
template <class Element>
std::shared_ptr<Element> create(const QString& tag, DiagramView& view)
{
    auto element = DiagramFactory::getInstance().create<Element>(tag, &view);
    if (!element)
        throw DiagramError(DiagramError::INTERNAL);
    return element;
}

/// One of the property changes that make up a composition.
struct CompositionChange {
    // Plain pointers: `createComposition` holds shared pointers to all the sprites for as long as
    // the list is in use.
    DiagramSprite* element;
    QString property;
    DiagramSprite* value;
};

// Two changes for a sprite without a master, four for one that has one: the old pair is left
// before the new pair is entered, and each side of a bond gets its own change. The same list
// serves for asking and for telling, so both name the same changes in the same order.
std::vector<CompositionChange> compositionChanges(DiagramSprite* sprite, DiagramSprite* oldMaster,
                                                  DiagramSprite* newMaster)
{
    std::vector<CompositionChange> changes;
    if (oldMaster) {
        changes.push_back({sprite, property::compositionMasterLeave, oldMaster});
        changes.push_back({oldMaster, property::compositionElementRemove, sprite});
    }
    changes.push_back({sprite, property::compositionMaster, newMaster});
    changes.push_back({newMaster, property::compositionElement, sprite});
    return changes;
}

} // namespace

// The pin keeps the view alive as long as the editor, even if a listener lets go of it in the
// middle of an edit.
ElementEditor::ElementEditor(DiagramView& view) : m_view(view), m_pinnedView(view.pin())
{
    view.initialize();
}

// Null also for an object that is outside this view, or whose lane is not in a panel. A result
// other than null thus means that the object is attached to the drawing, which is how the link
// methods use it.
DiagramLane* ElementEditor::laneOf(const DiagramObject* object) const
{
    DiagramLane* lane = object && m_view.contains(object) ? object->lane() : nullptr;
    return lane && lane->panel() ? lane : nullptr;
}

// ---- Sprites ----

std::shared_ptr<DiagramSprite> ElementEditor::createSprite(const QString& spriteid, std::optional<QPointF> point,
                                                           bool centered, bool silent)
{
    // Points are global here; `defaultSpritePoint` converts its own to match.
    const QPointF where = point ? *point : defaultSpritePoint();
    DiagramLane* lane = m_view.getDiagramLaneUnderPoint(where);
    auto sprite = lane ? makeSprite(spriteid) : nullptr;
    if (sprite)
        placeSprite(sprite, *lane, where, centered, silent);
    return sprite;
}

// A spriteid that yields no drawing gives null, as does a failure of the factory, so nothing has
// been added to the view by then.
std::shared_ptr<DiagramSprite> ElementEditor::makeSprite(const QString& spriteid) const
{
    try {
        auto sprite = create<DiagramSprite>("sprite", m_view);
        sprite->setSpriteid(spriteid);
        return sprite->sprite() ? sprite : nullptr;
    } catch (const DiagramError&) {
        return nullptr;
    }
}

QPointF ElementEditor::defaultSpritePoint() const
{
    const components::UIComponent* frame = m_view.parentComponent();
    // The part of the view that fits its frame: a view of 800 by 600 in a frame of 500 by 400
    // counts as 500 by 400, and without columns or panels the point is then (250, 200) in the
    // view. With columns or panels, half the default size of a column or lane is taken instead,
    // which falls within the first one if it has that size.
    const QSizeF shown = frame ? m_view.size().boundedTo(frame->size()) : m_view.size();
    const double width = m_view.multicolumn() ? m_view.styleNumber("columnDefaultWidth") : shown.width();
    const double height = m_view.multipanel() ? m_view.styleNumber("laneDefaultHeight") : shown.height();
    return m_view.localToGlobal({width / 2, height / 2});
}

void ElementEditor::placeSprite(const std::shared_ptr<DiagramSprite>& sprite, DiagramLane& lane, QPointF point,
                                bool centered, bool silent)
{
    // The model's size for this spriteid comes first; without a model, or without a size in it,
    // the sprite keeps that of its inner box.
    const auto defaultSize = m_view.model() ? m_view.model()->getDefaultSize(sprite->spriteid()) : std::nullopt;
    QRectF box(lane.globalToLocal(point), defaultSize.value_or(sprite->innerbox().size()));
    // The point was taken as the top left corner and now becomes the centre: a box of 40 by 20 at
    // (100, 50) moves to (80, 40).
    if (centered)
        box.moveCenter(box.topLeft());
    sprite->setPlacement(box, false);
    lane.addElement(sprite);

    // The columns exist also while they are not shown, and hold the sprites that lie in them.
    if (m_view.multicolumn())
        m_view.objectColumnChanged(sprite.get(), m_view.columns()->getColumnUnderPoint(m_view.globalToLocal(point)));
    else if (m_view.columns())
        m_view.columns()->registerDiagramObject(sprite.get(), m_view.globalToLocal(point));
    if (!silent)
        m_view.notifyElementCreated(sprite.get());
}

bool ElementEditor::createComposition(DiagramSprite* master, DiagramSprite* sprite, bool silent)
{
    if (!master || !sprite)
        return false;
    // Master and zone are noted before anything changes, as they decide below whether there is
    // news to tell. The pins hold all three sprites while listeners are being asked.
    auto* oldMaster = dynamic_cast<DiagramSprite*>(sprite->masterobject());
    const std::array pinned{runtime::share(master), runtime::share(sprite), runtime::share(oldMaster)};
    const int oldZone = sprite->compositionBoundIndex();

    const auto changes = compositionChanges(sprite, oldMaster, master);
    // Every change must be accepted before the first is made, so a refusal leaves no half-made
    // composition; the asking stops at the first refusal.
    const bool isAccepted = std::all_of(changes.begin(), changes.end(), [this](const CompositionChange& change) {
        return m_view.checkElementPropertyChange(change.element, change.property, change.value,
                                                 change.element->spriteid());
    });
    if (!isAccepted) {
        // The sprite may have been dragged away from its master, so a refused change sends it back
        // there.
        if (oldMaster)
            sprite->backToMaster();
        return false;
    }
    if (!sprite->enterComposition(master))
        return false;

    // Entering the same master in the same zone changes nothing worth telling, though it was asked
    // about.
    if (!silent && (master != oldMaster || sprite->compositionBoundIndex() != oldZone)) {
        for (const CompositionChange& change : changes)
            m_view.notifyElementPropertyChange(change.element, change.property, change.value,
                                               change.element->spriteid());
    }
    return true;
}

// ---- Links and annotations ----

std::shared_ptr<DiagramLink> ElementEditor::createLink(DiagramObject* source, DiagramObject* target, const Path& points,
                                                       bool silent)
{
    // Both ends must be attached to this view, and a path needs at least two points.
    const DiagramLane* sourceLane = laneOf(source);
    const DiagramLane* targetLane = laneOf(target);
    if (!sourceLane || !targetLane || points.size() < 2)
        return nullptr;

    auto link = create<DiagramLink>("link", m_view);
    link->init(source, target, points);
    // The lanes of the two ends decide which layer holds the link. It has its ends and points
    // before it joins that layer, and its column scope is settled after.
    LinkScope::between(*sourceLane, *targetLane).links->addChild(link);
    link->updateColumnScope();
    if (!silent)
        m_view.notifyElementCreated(link.get());
    return link;
}

std::shared_ptr<DiagramAnnotation> ElementEditor::createAnnotation(DiagramObject* object, const QString& text)
{
    const auto pinned = runtime::share(object);
    // A null text asks with an empty value, which differs from asking with an empty string.
    const PropertyValue asked = text.isNull() ? PropertyValue() : PropertyValue(text);
    if (!object || !m_view.checkElementPropertyChange(object, property::text, asked, annotationShape))
        return nullptr;
    // Tested after the asking, so an annotation that a listener has added meanwhile is seen and no
    // second one is made.
    if (!object->allowannotation() || object->annotation())
        return nullptr;

    // A link names its own annotation layer, as its ends may lie in different lanes; other objects
    // use that of their lane.
    const auto* link = dynamic_cast<DiagramLink*>(object);
    const DiagramLane* lane = laneOf(object);
    DiagramLayer* layer = link ? link->getAnnotationLayer() : lane ? lane->annotationslayer() : nullptr;
    if (!layer)
        throw std::runtime_error("Annotation doesn't have scope");

    auto annotation = object->createAnnotation();
    if (!annotation)
        return nullptr;
    layer->addChild(annotation);
    annotation->initDelta();
    if (!text.isEmpty())
        annotation->setText(text);
    if (DiagramGroup* group = object->parentGroup())
        group->addDiagramObject(object);
    // Tells the text that the annotation really holds, which need not be the one passed in:
    // without a text it is the annotation's own.
    m_view.notifyElementPropertyChange(object, property::text, annotation->text(), annotationShape);
    return annotation;
}

std::shared_ptr<DiagramSprite> ElementEditor::createSpriteUponLink(const QString& spriteid, DiagramLink* link,
                                                                   QPointF point, bool silent)
{
    const auto pinned = runtime::share(link);
    const auto lane = runtime::share(m_view.getDiagramLaneUnderPoint(point));
    // The sprite is made before `mayReplace` asks about the link, so an unusable spriteid disturbs
    // neither the link nor the listeners.
    auto sprite = lane ? makeSprite(spriteid) : nullptr;
    if (!sprite || !mayReplace(link))
        return nullptr;
    splice(*link, *sprite, silent, [&] { placeSprite(sprite, *lane, point, true, silent); });
    return sprite;
}

bool ElementEditor::insertExistingSpriteUponLink(DiagramSprite* sprite, DiagramLink* link, bool silent)
{
    const auto pinnedSprite = runtime::share(sprite);
    const auto pinnedLink = runtime::share(link);
    if (!laneOf(sprite) || !link || !m_view.canInsertExistingSpriteUponLink(sprite, link) || !mayReplace(link))
        return false;
    splice(*link, *sprite, silent);
    return true;
}

// The listeners are asked last, when nothing else stands in the way. Both ends must be attached,
// or `createLink` would refuse the new links after the old one was gone.
bool ElementEditor::mayReplace(DiagramLink* link)
{
    return link && link->parent() && laneOf(link->sourceobject()) && laneOf(link->targetobject())
           && m_view.checkElementRemoved(link);
}

// Replaces a link from A to B by one from A to the sprite and one from the sprite to B. The caller
// must hold the link, which is still used after it has left its layer.
void ElementEditor::splice(DiagramLink& link, DiagramSprite& sprite, bool silent, const std::function<void()>& between)
{
    // Read before the link is discarded, as unlinking lets go of its ends.
    const auto source = runtime::share(link.sourceobject());
    const auto target = runtime::share(link.targetobject());
    // The removal is announced even when the rest is silent.
    discard(link, false);
    if (between)
        between();
    // The paths are worked out after `between` has placed the sprite, since they depend on where
    // it stands.
    createLink(source.get(), &sprite, m_view.getPointsBetweendDobs(source.get(), &sprite), silent);
    createLink(&sprite, target.get(), m_view.getPointsBetweendDobs(&sprite, target.get()), silent);
}

// ---- Panels, lanes and columns ----

bool ElementEditor::mayInsertBand(int index) const
{
    // Without multiple panels, a band may be added only while there is no panel at all.
    return m_view.dropenabled() && index >= 0 && (m_view.multipanel() || m_view.panels()->numPanels() == 0);
}

std::shared_ptr<DiagramPanel> ElementEditor::insertPanelAt(int index, bool silent)
{
    if (!mayInsertBand(index))
        return nullptr;
    auto panel = create<DiagramPanel>("panel", m_view);
    m_view.panels()->addPanelAt(panel, index);
    m_view.panels()->scheduleGlobalLinksPlacement();
    if (!silent)
        m_view.notifyElementCreated(panel.get());
    return panel;
}

std::shared_ptr<DiagramLane> ElementEditor::insertLaneAt(DiagramPanel* panel, int index, bool silent)
{
    if (!panel || !mayInsertBand(index))
        return nullptr;
    const auto pinned = panel->pin();
    auto lane = create<DiagramLane>("lane", m_view);
    panel->addLaneAt(lane, index);
    m_view.panels()->scheduleGlobalLinksPlacement();
    if (!silent)
        m_view.notifyElementCreated(lane.get());
    // Asked for after the announcement, as a listener may have taken the panel out. The panel
    // grows by the new lane's default height: from 300 to 400 for a lane of 100.
    if (DiagramPanelsContainer* container = panel->container()) {
        const double height = panel->explicitOrMeasuredHeight();
        container->resizePanel(panel, height, height + lane->defaultheight());
    }
    return lane;
}

std::shared_ptr<DiagramColumn> ElementEditor::insertColumnAt(int index, bool silent)
{
    if (!m_view.dropenabled() || index < 0 || !m_view.multicolumn())
        return nullptr;
    auto column = create<DiagramColumn>("column", m_view);
    m_view.columns()->addColumnAt(column, index);
    if (!silent)
        m_view.notifyElementCreated(column.get());
    return column;
}

// ---- Removal ----

bool ElementEditor::removeObject(DiagramObject* object, bool silent)
{
    const auto pinned = runtime::share(object);
    // A listener who hears of what goes with an object may ask for that object's removal again.
    if (std::find(m_view.m_leaving.begin(), m_view.m_leaving.end(), object) != m_view.m_leaving.end())
        return true;
    // Null ends here too, as the stack of leaving objects never holds it.
    if (!object || !m_view.checkElementRemoved(object))
        return false;
    discard(*object, silent);
    return true;
}

// Removes without asking; the caller has done that and keeps the object alive. Unlinking can
// remove further objects through this same method, so the stack grows and shrinks in step: a
// sprite, then its link, then the link is popped before the sprite.
void ElementEditor::discard(DiagramObject& object, bool silent)
{
    m_view.m_leaving.push_back(&object);
    // Also runs when something below throws, so no object stays marked as leaving.
    const auto done = qScopeGuard([this] { m_view.m_leaving.pop_back(); });
    object.unlink();
    object.unregister();
    // An object that had no parent left to leave is not announced.
    if (object.removeFromParent() && !silent)
        m_view.objectRemoved(&object);
}

// Removes many objects as one edit and asks no listener for consent. The caller's shared pointers
// keep the objects alive while plain pointers are sorted here. Sprites A and B, links L1 and L2
// and annotation N, given in that order, leave as N, L2, L1, B, A.
void ElementEditor::removeDrawing(const std::vector<std::shared_ptr<DiagramObject>>& bottomFirst)
{
    // Links and captions go first, each layer from the top down, so that listeners hear of them before what they hang
    // on, and a layer gives up its top child at no cost.
    std::vector<DiagramObject*> order;
    order.reserve(bottomFirst.size());
    std::vector<DiagramObject*> others;
    others.reserve(bottomFirst.size());
    for (auto object = bottomFirst.rbegin(); object != bottomFirst.rend(); ++object) {
        DiagramObject* const leaving = object->get();
        const bool goesFirst = runtime::fastCast<const DiagramAnnotation>(leaving) != nullptr
                               || runtime::fastCast<const DiagramLink>(leaving) != nullptr;
        (goesFirst ? order : others).push_back(leaving);
    }
    order.insert(order.end(), others.begin(), others.end());
    others.clear();

    // All leave their layers before any lets go of its anchors, so that no anchor takes another object along through
    // the editing path. One that a listener has taken already is passed over.
    std::erase_if(order, [](DiagramObject* leaving) { return !leaving->removeFromParent(); });
    for (DiagramObject* leaving : order) {
        leaving->unlink();
        leaving->unregister();
    }
    // With nothing taken out, the view is not marked as modified.
    if (order.empty())
        return;

    m_view.setModified(true);
    // The model lets go of all the records in one call, before the first listener hears of a
    // removal.
    releaseRecords(order);
    if (!m_view.hasEventListener(DiagramEvent::ELEMENT_REMOVED))
        return;
    for (DiagramObject* leaving : order)
        m_view.announce(DiagramEvent(DiagramEvent::ELEMENT_REMOVED, leaving), DiagramView::Effect::None);
}

// Annotations are left out: they have no record of their own to release.
void ElementEditor::releaseRecords(const std::vector<DiagramObject*>& objects)
{
    if (!m_view.m_model)
        return;
    std::vector<IDiagramElement*> records;
    records.reserve(objects.size());
    for (DiagramObject* object : objects) {
        if (!runtime::fastCast<const DiagramAnnotation>(object))
            records.push_back(object);
    }
    m_view.m_model->removeDataObjects(records);
}

int ElementEditor::removeLinksBetweenObjects(DiagramObject* a, DiagramObject* b, bool bothDirections, bool silent)
{
    if (!a || !b)
        return 0;
    // Collected before any is removed, as removal changes the very lists that are walked here. The
    // shared pointers keep links alive that a listener removes in the meantime.
    std::vector<std::shared_ptr<DiagramLink>> links;
    const auto collect = [&links](const DiagramObject* from, const DiagramObject* to) {
        for (DiagramLink* link : from->outputlinks()) {
            if (link->targetobject() == to)
                links.push_back(runtime::share(link));
        }
    };
    collect(a, b);
    // For an object linked to itself both directions are the same, and a second pass would collect
    // each link twice.
    if (bothDirections && a != b)
        collect(b, a);
    for (const auto& link : links)
        removeObject(link.get(), silent);
    return static_cast<int>(links.size());
}

} // namespace dravlo::diagram
