/*
 * Gathers diagram objects as children whose coordinates are relative to the group, so that a move
 * of the group carries them along. Many operations run on the group first and are then handed to a
 * snapshot of its members, nested groups recursing in turn. group() fits the origin to the
 * members' corner and can make the group persistent; ungroup() sends the members back to lanes and
 * removes the group. The cached m_box is relative to the origin, and is measured again after the
 * group has shifted or resized its members.
 */
#include "diagram/view/DiagramGroup.h"

#include "diagram/Attributes.h"
#include "diagram/DiagramError.h"
#include "diagram/DiagramFactory.h"
#include "diagram/NestingGuard.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/ui/DiagramSpriteUI.h"
#include "diagram/ui/Utils.h"
#include "diagram/view/CoordinateText.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

namespace {

/// The lane that a member of a dissolving group goes to.
DiagramLane* landingLane(const DiagramObject& member)
{
    DiagramLane* const lane = member.currentscope();
    // A caption that hangs over the edge of the drawing is not lost as long as its object has landed.
    if (!lane && dynamic_cast<const DiagramAnnotation*>(&member) && member.masterobject())
        return member.masterobject()->currentscope();
    return lane;
}

DiagramLayer* layerFor(const DiagramObject& object, const DiagramLane& lane)
{
    // Links and captions are picked out first; everything else, nested groups included, falls
    // through to the sprites layer.
    if (dynamic_cast<const DiagramLink*>(&object))
        return lane.linkslayer();
    if (dynamic_cast<const DiagramAnnotation*>(&object))
        return lane.annotationslayer();
    return lane.spriteslayer();
}

/// Calls `step` on each object that is still part of the drawing; the steps report to listeners, which may remove any.
template <class Step>
void forEachPlaced(const DiagramGroup::Members& objects, Step step)
{
    // The list shares ownership, so an object removed by an earlier step still exists here and
    // shows its removal by a null parent.
    for (const auto& object : objects) {
        if (object->parent())
            step(*object);
    }
}

} // namespace

DiagramGroup::Members DiagramGroup::members() const
{
    // A snapshot that shares ownership: callers may move or remove children while they walk it.
    Members members;
    for (const auto& child : children()) {
        if (auto member = std::dynamic_pointer_cast<DiagramObject>(child))
            members.push_back(std::move(member));
    }
    return members;
}

// ---- Forming and dissolving ----

void DiagramGroup::addDiagramObject(DiagramObject* object)
{
    if (!object || !object->layer())
        return;
    take(*object);
    if (auto* annotation = object->annotation()) {
        take(*annotation);
        // A caption made later for a member of a persistent group is a member like the others.
        if (m_persistent)
            annotation->setGrouped(true);
    }
}

void DiagramGroup::take(DiagramObject& object)
{
    if (object.parent() == this)
        return;
    // Converted while the old parent is still known. Without scaling, an object at (50, 40) beside
    // a group at (30, 10) gets the place (20, 30) inside it.
    const QPointF place = Utils::convert(object.parent(), this, object.position());
    addChild(runtime::share(&object));
    object.moveTo(place);
}

bool DiagramGroup::group(bool persist)
{
    const Members content = members();
    // Persisting works once, and an empty group is refused; group(false) may be repeated and just
    // fits the origin again.
    if ((persist && m_persistent) || content.empty())
        return false;

    moveOriginToMembers();
    if (persist) {
        m_persistent = true;
        for (const auto& member : content) {
            member->setGrouped(true);
            member->grouping(this);
            member->invalidateDisplayList();
        }
        setSelected(true);
    }
    return true;
}

void DiagramGroup::ungroup()
{
    const auto pinned = pin();
    Members lost;
    Members moved;
    Members links;
    Members placed;
    for (const auto& member : members()) {
        // Found before ungrouping() and moveInto(), while the member still has its place in the
        // group. Null means that no lane takes it, and it is removed below.
        DiagramLane* const lane = landingLane(*member);
        member->ungrouping(this);
        if (!lane) {
            lost.push_back(member);
            continue;
        }
        // Sorted before moveInto(), because the comparison needs the lane the member had until
        // now. Links are kept apart whether or not their lane changes.
        if (dynamic_cast<DiagramLink*>(member.get()))
            links.push_back(member);
        else if (lane != member->lane())
            moved.push_back(member);
        member->moveInto(*lane);
        placed.push_back(member);
    }

    // All lost members leave before the first is unlinked, so whatever that sets off finds the
    // others already out of the drawing.
    for (const auto& member : lost)
        member->removeFromParent();
    for (const auto& member : lost) {
        member->unlink();
        member->unregister();
        if (view())
            view()->objectRemoved(member.get());
    }
    // The marks go first: a grouped end would still count as lying in this group's lane.
    for (const auto& member : placed)
        member->setGrouped(false);
    // Moved members settle before the links, so that a link works out its own scope from ends that
    // are already in their new lanes.
    forEachPlaced(moved, [](DiagramObject& object) {
        if (dynamic_cast<DiagramAnnotation*>(&object) && object.masterobject())
            object.masterobject()->updateAnnotationScope();
        object.updateLinksScope();
    });
    forEachPlaced(links, [](DiagramObject& link) { link.updateScope(); });
    forEachPlaced(placed, [](DiagramObject& object) {
        object.updateAnchorsPlacement();
        if (object.dragging())
            object.dragStopped(nullptr);
        object.updateAnnotationScope();
        object.updateUI();
    });

    // Asked before removeFromParent() clears the parent. A group nested in another is not reported
    // as removed.
    const bool inDrawing = dynamic_cast<SpritesLayer*>(parent()) != nullptr;
    unlink();
    unregister();
    removeFromParent();
    if (inDrawing && view())
        view()->objectRemoved(this);
}

void DiagramGroup::unlink()
{
    const auto pinned = pin();
    DiagramObject::unlink();
    // Unlinking one member removes the members that hang on it, and those are reported there and then.
    forEachPlaced(members(), [](DiagramObject& member) {
        member.unlink();
        member.unregister();
    });
    // The members are listed afresh, so those that went during the unlinking are not reported a
    // second time.
    forEachPlaced(members(), [this](DiagramObject& member) {
        if (view())
            view()->objectRemoved(&member);
    });
}

// ---- Geometry ----

runtime::Bounds DiagramGroup::measureMembers() const
{
    runtime::Bounds box;
    for (const auto& member : members())
        runtime::unite(box, member->innerbox());
    return box;
}

QRectF DiagramGroup::innerbox() const
{
    // Relative to the origin, the cache outlives moves of the group: (0, 0, 80, 40) at position
    // (100, 50) gives (100, 50, 80, 40). An empty group has nothing to cache and yields an empty
    // box at its position.
    if (!m_box)
        m_box = measureMembers();
    return m_box.value_or(QRectF()).translated(position());
}

void DiagramGroup::moveOriginToMembers()
{
    // Members and group shift by opposite amounts, so nothing moves on the drawing. If the members
    // begin at (15, -5), they move by (-15, 5) and the group by (15, -5).
    const QPointF corner = measureMembers().value_or(QRectF()).topLeft();
    for (const auto& member : members())
        member->moveTo(member->position() - corner);
    moveTo(position() + corner);
    m_box = measureMembers();
}

void DiagramGroup::updateBox()
{
    // Nested groups go first, since their boxes enter into the measure of this one.
    for (const auto& member : members()) {
        if (auto* nested = dynamic_cast<DiagramGroup*>(member.get()))
            nested->updateBox();
    }
    moveOriginToMembers();
    for (const auto& member : members())
        member->grouping(this);
    fitUI();
    invalidateDisplayList();
}

void DiagramGroup::setPosition(double x, double y, bool)
{
    // The flag is not needed: members are placed relative to the group and come along.
    moveTo({x, y});
}

void DiagramGroup::setPlacement(const QRectF& box, bool notify)
{
    const auto pinned = pin();
    // Without notify only the corner is taken over; the size of the box is ignored and the members
    // stay as they are.
    if (notify) {
        // Measured before the first member changes, as each takes its reference from this box.
        innerbox();
        // Links come first: a resized symbol drags the ends of its links along, which must not be scaled again.
        Members content = members();
        std::stable_partition(content.begin(), content.end(),
                              [](const auto& member) { return dynamic_cast<DiagramLink*>(member.get()) != nullptr; });
        for (const auto& member : content)
            member->groupSizing(box.width(), box.height());
        // Measured rather than copied from the box, as the members need not reach exactly the size
        // asked for.
        m_box = measureMembers();
    }
    moveTo(box.topLeft());
    if (notify) {
        // A drag step without an event lets members and links follow the new place.
        doDrag(nullptr);
        invalidateDisplayList();
    }
}

void DiagramGroup::uiCompleted()
{
    if (ui())
        setPlacement(Utils::convert(ui()->parent(), parent(), ui()->innerbox()));
}

std::vector<DiagramLink*> DiagramGroup::getExternalLinks(bool incoming, const DiagramGroup* top) const
{
    // The recursion carries the outermost group along. A link between two groups nested in it has
    // that group on both sides and so does not count as external, while a link with no object at
    // its other end is left out.
    top = top ? top : this;
    std::vector<DiagramLink*> external;
    for (const auto& member : members()) {
        if (const auto* nested = dynamic_cast<DiagramGroup*>(member.get())) {
            const auto links = nested->getExternalLinks(incoming, top);
            external.insert(external.end(), links.begin(), links.end());
        } else if (!dynamic_cast<DiagramLink*>(member.get())) {
            for (DiagramLink* link : incoming ? member->inputlinks() : member->outputlinks()) {
                const DiagramObject* otherEnd = incoming ? link->sourceobject() : link->targetobject();
                if (otherEnd && otherEnd->toplevelgroup() != top)
                    external.push_back(link);
            }
        }
    }
    return external;
}

// ---- Scope ----

void DiagramGroup::setLayer(DiagramLayer* layer)
{
    DiagramObject::setLayer(layer);
    // While loading, members stay where they are; syncReferences() moves them to the lane
    // afterwards.
    if (!loading() && lane())
        moveMembersToLane(*lane());
}

void DiagramGroup::moveMembersToLane(DiagramLane& lane)
{
    for (const auto& member : members())
        member->setLayer(layerFor(*member, lane));
}

// ---- What a group does itself and then hands on to its members ----

void DiagramGroup::updateAnchorsPlacement()
{
    DiagramObject::updateAnchorsPlacement();
    for (const auto& member : members())
        member->updateAnchorsPlacement();
}

void DiagramGroup::updateAnchorsPlacement(const QRectF& newBox, const QRectF& oldBox)
{
    DiagramObject::updateAnchorsPlacement(newBox, oldBox);
    for (const auto& member : members())
        member->updateAnchorsPlacement(newBox, oldBox);
}

void DiagramGroup::updateGlobalLinksPlacement()
{
    DiagramObject::updateGlobalLinksPlacement();
    for (const auto& member : members())
        member->updateGlobalLinksPlacement();
}

void DiagramGroup::updateLinksScope()
{
    // Listed before the group's own update, whose listeners may already remove members.
    const Members content = members();
    DiagramObject::updateLinksScope();
    forEachPlaced(content, [](DiagramObject& member) { member.updateLinksScope(); });
}

void DiagramGroup::activateUI(bool on)
{
    DiagramObject::activateUI(on);
    for (const auto& member : members())
        member->activateUI(on);
}

void DiagramGroup::libraryStylesChanged(const SVGAssetLibraryEvent& event)
{
    DiagramObject::libraryStylesChanged(event);
    for (const auto& member : members())
        member->libraryStylesChanged(event);
}

void DiagramGroup::dragStarted(runtime::MouseEvent* event)
{
    DiagramObject::dragStarted(event);
    forEachPlaced(members(), [event](DiagramObject& member) { member.dragStarted(event); });
}

void DiagramGroup::doDrag(runtime::MouseEvent* event)
{
    const auto pinned = pin();
    DiagramObject::doDrag(event);
    forEachPlaced(members(), [event](DiagramObject& member) { member.doDrag(event); });
    // Comes after all members have moved, so that links are judged by the final places of their
    // ends.
    updateLinksScope();
}

void DiagramGroup::dragStopped(runtime::MouseEvent* event)
{
    const auto pinned = pin();
    DiagramObject::dragStopped(event);
    forEachPlaced(members(), [event](DiagramObject& member) { member.dragStopped(event); });
}

void DiagramGroup::appendToSVGDocument(svg::SVGSVGElement* root)
{
    // The group adds no element of its own; its members write straight into the root.
    for (const auto& member : members()) {
        if (auto* exportable = dynamic_cast<ISVGExportable*>(member.get()))
            exportable->appendToSVGDocument(root);
    }
}

std::shared_ptr<DiagramObjectUI> DiagramGroup::createUI()
{
    return runtime::make<DiagramSpriteUI>(this);
}

// ---- Document ----

void DiagramGroup::fromXML(const data::XmlElement& xml)
{
    const NestingGuard guard;
    DiagramObject::fromXML(xml);
    // Throws unless there are exactly four numbers. Only the corner is used, since the size is
    // measured from the members.
    const QRectF box = coordinates::readBox(xml.attribute("box"));

    for (const auto& child : xml.children()) {
        const QString tag = attributes::tagOf(child);
        // Unknown tags are passed over, but a known tag that yields no diagram object fails the
        // whole read.
        if (tag == "anchor" || !DiagramFactory::getInstance().hasTag(tag))
            continue;
        const auto member = DiagramFactory::getInstance().create<DiagramObject>(tag, view());
        if (!member)
            throw DiagramError(DiagramError::INVALID_FILEFORMAT);
        member->fromXML(child);
        addChild(member);
    }
    // The origin is not fitted to the members here, because their coordinates in the document
    // count from this corner.
    moveTo(box.topLeft());
    m_box = measureMembers();
    m_persistent = true;
}

void DiagramGroup::syncReferences()
{
    DiagramObject::syncReferences();
    // For members that name no layer of their own.
    if (lane())
        moveMembersToLane(*lane());
    forEachPlaced(members(), [](DiagramObject& member) { member.syncReferences(); });
}

data::XmlElement DiagramGroup::toXML() const
{
    // With the group at (100, 50) and members beginning at (5, 5), innerbox() starts at (105, 55).
    // Writing that corner would shift the members by 5 at the next read, so position() is written.
    data::XmlElement xml = DiagramObject::toXML();
    // A reader takes the box's corner as the origin of the members' coordinates, wherever the members begin.
    xml.setAttribute("box", coordinates::writeBox({position(), innerbox().size()}));
    for (const auto& member : members())
        xml.appendChild(member->toXML());
    return xml;
}

} // namespace dravlo::diagram
