// What the view answers about its drawing, and its selection.

#include "diagram/view/DiagramView.h"

#include "diagram/DiagramError.h"
#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/ObjectSelector.h"
#include "runtime/Cast.h"

#include <unordered_set>

namespace dravlo::diagram {

namespace {

// Returns a copy in the common object type, so callers may filter it without touching the column's
// own lists. Classes that a column does not register give an empty list.
Objects registeredObjects(const DiagramColumn& column, ObjectClass objectClass)
{
    const auto asObjects = [](const auto& list) { return Objects(list.begin(), list.end()); };
    switch (objectClass) {
    case ObjectClass::Sprite:
        return asObjects(column.diagramSpriteChildren());
    case ObjectClass::Link:
        return asObjects(column.diagramLinkChildren());
    case ObjectClass::Group:
        return asObjects(column.diagramGroupChildren());
    default:
        return {};
    }
}

/// Unlike the class query itself, it tells free sprites and groups apart.
Objects laneObjects(const DiagramLane& lane, ObjectClass objectClass)
{
    return lane.getObjectsByClass(objectClass, [objectClass](DiagramObject* object) -> bool {
        // A sprite with a master, such as a part of a composition, does not count as a free one.
        if (objectClass == ObjectClass::Sprite)
            return runtime::fastCast<DiagramSprite>(object) && !object->masterobject();
        // Groups are checked by their type; for the remaining classes the query's own result
        // stands unfiltered.
        return objectClass != ObjectClass::Group || runtime::fastCast<DiagramGroup>(object);
    });
}

} // namespace

// ---- Finding ----

IDiagramElement* DiagramView::getElementByDataObjectId(const QString& key) const
{
    return content().getElementByDataObjectId(key);
}

DiagramObject* DiagramView::getElementById(const QString& did) const
{
    return content().getElementById(did);
}

Objects DiagramView::getObjectsByClass(ObjectClass objectClass, const ObjectFilter& filter) const
{
    // Gives an empty list while there are no panels, so getSprites(), getGroups() and getLinks(),
    // which build on it, can be called then too.
    return m_panels ? m_panels->getObjectsByClass(objectClass, filter) : Objects();
}

int DiagramView::countObjectsByClass(ObjectClass objectClass, const ObjectFilter& filter) const
{
    return content().countObjectsByClass(objectClass, filter);
}

std::vector<DiagramSprite*> DiagramView::getSprites() const
{
    return objectsOfType<DiagramSprite>(getObjectsByClass(ObjectClass::Sprite));
}

std::vector<DiagramGroup*> DiagramView::getGroups() const
{
    return objectsOfType<DiagramGroup>(getObjectsByClass(ObjectClass::Group));
}

std::vector<DiagramLink*> DiagramView::getLinks() const
{
    return objectsOfType<DiagramLink>(getObjectsByClass(ObjectClass::Link));
}

bool DiagramView::hasObjects() const
{
    return content().hasObjects();
}

Objects DiagramView::getGridObjects(const DiagramLane* lane, const DiagramColumn* column, ObjectClass objectClass) const
{
    // Without a column, or in a view that is not multicolumn, the lane alone decides; if that is
    // missing too, the result is empty.
    if (!column || !m_multicolumn)
        return lane ? laneObjects(*lane, objectClass) : Objects();
    Objects cell = registeredObjects(*column, objectClass);
    // A column may still list objects that have no parent and so are not in the drawing; these are
    // dropped. A null lane means the whole column, otherwise only its cell in that lane remains.
    std::erase_if(cell,
                  [lane](DiagramObject* object) { return !object->parent() || (lane && object->lane() != lane); });
    return cell;
}

DiagramView::SelectionLinks DiagramView::getLinksFromSelection(const Objects& objects) const
{
    // A set, so that each link needs just two quick lookups however large the selection is.
    const std::unordered_set<const DiagramObject*> among(objects.begin(), objects.end());
    SelectionLinks links;
    for (DiagramLink* link : getLinks()) {
        const bool hasSource = among.contains(link->sourceobject());
        const bool hasTarget = among.contains(link->targetobject());
        if (hasSource || hasTarget)
            (hasSource && hasTarget ? links.inner : links.crossing).push_back(link);
    }
    return links;
}

int DiagramView::getPanelIndex(const DiagramPanel* panel) const
{
    return content().contentIndex(panel);
}

int DiagramView::getLaneIndex(const DiagramLane* lane) const
{
    // A null lane and a lane outside a panel both give -1.
    return lane && lane->panel() ? lane->panel()->contentIndex(lane) : -1;
}

void DiagramView::applyToPanels(const std::function<void(DiagramPanel*)>& action)
{
    content().applyToPanels(action);
}

void DiagramView::applyToAnchors(DiagramObject* object, const std::function<void(AnchorPoint*)>& action,
                                 const std::function<bool(AnchorPoint*)>& filter)
{
    // Object and action are required; a missing filter means that the action gets all anchors.
    if (!object || !action)
        throw DiagramError(DiagramError::INTERNAL);
    // Runs over a copy, so the action may add or remove anchors without upsetting the loop. The
    // copied pointers also keep an anchor alive that is removed meanwhile; it is still visited,
    // while a newly added one is not.
    for (const auto& anchor : DiagramObject::Anchors(object->anchors())) {
        if (!filter || filter(anchor.get()))
            action(anchor.get());
    }
}

// ---- Points and boxes ----

DiagramObject* DiagramView::getDiagramObjectUnderPoint(QPointF point, bool recursegroups, bool selectableOnly) const
{
    return content().getDiagramObjectUnderPoint(point, recursegroups, selectableOnly);
}

DiagramLane* DiagramView::getDiagramLaneUnderPoint(QPointF point) const
{
    return content().getDiagramLaneUnderPoint(point);
}

DiagramObject* DiagramView::getObjectByClassUnderSprite(ObjectClass objectClass, const DiagramSprite* sprite) const
{
    if (!sprite)
        return nullptr;
    // Candidates may sit in other parents, so the sprite's box is taken out of its own parent's
    // coordinates before it is compared.
    const QRectF area = Utils::convert(sprite->parent(), nullptr, sprite->innerbox());
    for (DiagramObject* object : getObjectsByClass(objectClass)) {
        // The first hit in the order of the class query wins, not the one with the largest
        // overlap. The sprite itself is passed over, as it would otherwise be found under itself.
        if (object != sprite && object->intersectsRect(area))
            return object;
    }
    return nullptr;
}

DiagramSprite* DiagramView::getSpriteUnderSprite(const DiagramSprite* sprite) const
{
    return dynamic_cast<DiagramSprite*>(getObjectByClassUnderSprite(ObjectClass::Sprite, sprite));
}

DiagramLink* DiagramView::getLinkUnderSprite(const DiagramSprite* sprite) const
{
    return dynamic_cast<DiagramLink*>(getObjectByClassUnderSprite(ObjectClass::Link, sprite));
}

QRectF DiagramView::getDragBounds(const DisplayObject* space) const
{
    constexpr double margin = 10;
    const DiagramPanelsContainer& drawing = content();
    // The panels begin below the columns' band, and may be larger than the document so as to fill the view.
    const QSizeF insets = captionInsets();
    // A drawing of 1000 by 600 with insets of 30 and 20 gives an area from (30,0) to (990,570).
    // The margin is kept only at the right and at the bottom.
    const QPointF farCorner(drawing.width() - margin, drawing.height() - insets.height() - margin);
    return Utils::convert(&drawing, space, QRectF(QPointF(insets.width(), 0), farCorner));
}

// ---- Selection ----

Objects DiagramView::getSelectedObjects() const
{
    return content().getSelectedObjects();
}

int DiagramView::countSelectedObjects() const
{
    return content().countSelectedObjects();
}

void DiagramView::selectObject(DiagramObject* object, bool select, const runtime::MouseEvent* press)
{
    ObjectSelector(*this).selectObject(object, select, press);
}

void DiagramView::selectAll()
{
    ObjectSelector(*this).selectMany([this] { m_panels->selectAll(); });
}

void DiagramView::selectObjectsInRect(const QRectF& rect, bool selectableOnly)
{
    ObjectSelector(*this).selectMany([&] { m_panels->selectObjectsInRect(rect, selectableOnly); });
}

void DiagramView::deselectAll()
{
    ObjectSelector(*this).deselectAll();
}

void DiagramView::selectColumnObjects(const DiagramColumn* column)
{
    if (!column)
        return;
    ObjectSelector selector(*this);
    // Selecting can set off handlers that change the column's list, so the loop works on a copy.
    // Its weak entries do not prolong the life of a sprite that is removed on the way.
    const auto registered = column->diagramSpriteChildren();
    for (DiagramSprite* sprite : std::vector<runtime::Weak<DiagramSprite>>(registered.begin(), registered.end()))
        selector.selectObject(sprite, true, nullptr);
}

void DiagramView::selectColumnObjectsByIndex(int index)
{
    // A null column is dealt with in selectColumnObjects().
    if (m_columns)
        selectColumnObjects(m_columns->getColumnAt(index));
}

std::shared_ptr<DiagramGroup> DiagramView::groupSelectedObjects(bool persist)
{
    return ObjectSelector(*this).groupSelectedObjects(persist);
}

void DiagramView::ungroupSelectedObjects()
{
    ObjectSelector(*this).ungroupSelectedObjects();
}

void DiagramView::showFeedBackOnSingleLink(const DiagramLink* link)
{
    // Switches feedback on for one link and off for the others in the same pass. With a null link
    // it is hidden on all of them.
    for (DiagramLink* each : getLinks()) {
        if (each == link)
            each->showFeedBack();
        else
            each->hideFeedBack();
    }
}

void DiagramView::hideAllFeedbacksOnSprites()
{
    // Concerns sprites only; feedback on links is left as it is and can be cleared by
    // showFeedBackOnSingleLink() with null.
    for (DiagramSprite* sprite : getSprites())
        sprite->hideFeedBack();
}

} // namespace dravlo::diagram
