/*
 * Changes which objects of a view are selected, and gathers the selected ones into groups or
 * dissolves those again. Each way of selecting looks at the selection before it touches it, so
 * that the change event can be held back when nothing was altered. A group is first built in the
 * UI layer; a lasting one then moves into a lane before its creation is announced, while a
 * temporary one stays where it is.
 */
#include "diagram/view/ObjectSelector.h"

#include "diagram/DiagramEvent.h"
#include "diagram/DiagramFactory.h"
#include "diagram/DiagramSelection.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

namespace {

bool joinsGroup(const DiagramObject& object, bool persist)
{
    // Links follow their ends through a drag, so only a lasting group takes them in.
    if (dynamic_cast<const DiagramLink*>(&object))
        return persist && object.allowgrouping();
    const DiagramObject* master = object.masterobject();
    return (object.selected() || (master && master->selected())) && object.allowgrouping();
}

} // namespace

ObjectSelector::ObjectSelector(DiagramView& view) : m_view(view), m_pinnedView(view.pin())
{
    view.initialize();
}

void ObjectSelector::selectObject(DiagramObject* object, bool select, const runtime::MouseEvent* press)
{
    if (!object)
        return;
    // Holds the object until the call ends, even if a listener removes it from the drawing.
    const auto pinned = object->pin();
    const bool wasSelectedAlone = m_view.getSelectedObjects() == Objects{object};
    object->setSelected(select);
    object->redispatchEvent(press);
    if (!wasSelectedAlone)
        reportChange();
}

void ObjectSelector::selectMany(const std::function<void()>& select)
{
    const DiagramSelection before(m_view.getSelectedObjects());
    // The mode stays on after the call, until `deselectAll` turns it off.
    m_view.setMultipleselection(true);
    select();
    if (!before.compareTo(DiagramSelection(m_view.getSelectedObjects())))
        reportChange();
}

void ObjectSelector::deselectAll()
{
    m_view.setMultipleselection(false);
    // Counted before the objects are deselected, as afterwards nothing would tell whether there
    // had been a selection.
    const bool hadSelection = m_view.countSelectedObjects() > 0;
    m_view.panels()->deselectAll();
    if (hadSelection)
        reportChange();
}

void ObjectSelector::reportChange()
{
    m_view.dispatchEvent(DiagramEvent(DiagramEvent::SELECTION_CHANGED));
}

std::shared_ptr<DiagramGroup> ObjectSelector::groupSelectedObjects(bool persist)
{
    // A lasting group of one is refused, but a temporary group may hold a single object.
    if (m_view.countSelectedObjects() < (persist ? 2 : 1))
        return nullptr;

    std::vector<std::shared_ptr<DiagramObject>> members;
    m_view.panels()->applyToObjects([&](DiagramObject* object) {
        if (joinsGroup(*object, persist))
            members.push_back(runtime::share(object));
    });
    auto group = DiagramFactory::getInstance().create<DiagramGroup>("group", &m_view);
    m_view.uilayer()->addChild(group);
    for (const auto& member : members)
        group->addDiagramObject(member.get());

    // The order matters: only a lasting group that has formed is settled. If either step fails,
    // the group is dissolved and the caller gets null.
    if (!group->group(persist) || (persist && !settle(group))) {
        group->ungroup();
        return nullptr;
    }
    if (persist)
        m_view.notifyElementCreated(group.get());
    return group;
}

bool ObjectSelector::settle(const std::shared_ptr<DiagramGroup>& group)
{
    // Taken in global coordinates while the group is still in the UI layer, then turned into the
    // lane's own, so that the group keeps its place on the screen when its parent changes.
    const QPointF corner = group->localToGlobal({});
    DiagramLane* lane = m_view.getDiagramLaneUnderPoint(corner);
    if (!lane)
        return false;
    group->moveTo(lane->globalToLocal(corner));
    lane->addElement(group);
    group->updateAnchorsPlacement();
    return true;
}

void ObjectSelector::ungroupSelectedObjects()
{
    const auto isSelectedGroup = [](DiagramObject* object) {
        return object->selected() && dynamic_cast<DiagramGroup*>(object);
    };
    // Collected first: an inner group that comes out selected is not to be dissolved in the same go.
    std::vector<std::shared_ptr<DiagramGroup>> groups;
    // The filter lets only groups through, which the static cast relies on.
    m_view.panels()->applyToObjects(
        [&](DiagramObject* group) { groups.push_back(runtime::share(static_cast<DiagramGroup*>(group))); },
        isSelectedGroup);
    for (const auto& group : groups)
        group->ungroup();
}

} // namespace dravlo::diagram
