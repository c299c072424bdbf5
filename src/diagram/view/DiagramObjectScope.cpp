// How an object is dragged, and how it keeps to the lane and the column under it.

#include "diagram/view/DiagramObject.h"

#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/ui/Utils.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

// Without a view nothing can be dragged, whereas resizeenabled() then goes by the object's own
// flag alone.
bool DiagramObject::dragenabled() const
{
    return m_view && m_view->dragenabled();
}

bool DiagramObject::resizeenabled() const
{
    return m_resizeenabled && (!m_view || m_view->dragenabled());
}

void DiagramObject::dragStarted(runtime::MouseEvent*)
{
    m_dragging = true;
    activateUI(false);
    Extras& extra = extras();
    // Noted before the first move, so that notifyScopeChanged and reportColumnAfterDrag can
    // compare it with where the object ends up.
    extra.dragStart = DragStart{m_layer, extra.column};
    if (m_view && !dynamic_cast<DiagramGroup*>(this))
        m_view->notifyElementStartMove(this);
}

void DiagramObject::doDrag(runtime::MouseEvent*)
{
    const auto pinned = pin();
    if (m_moveInsideMaster && masterobject() && !masterobject()->dragging())
        holdInsideMaster();
    fitUI();
    updateAnchorsPlacement();
    if (!m_grouped)
        updateScope();
}

void DiagramObject::holdInsideMaster()
{
    QRectF room = Utils::convert(masterobject()->parent(), parent(), masterobject()->innerbox());
    // Less the object's own size, the room is the range its position may take. In a master of 100
    // by 60 at the origin, an object of 30 by 20 gets a room of 70 by 40, so position (90, 10) is
    // clipped to (70, 10) and the shift is (-20, 0). An object larger than its master gets a room
    // of zero size, not a negative one.
    room.setSize((room.size() - innerbox().size()).expandedTo({0, 0}));
    const QPointF shift = Utils::clipPoint(room, position()) - position();

    // In a group the whole group takes the shift, so its members keep their places relative to
    // each other.
    DiagramObject* moved = parentGroup() ? parentGroup() : this;
    moved->moveTo(moved->position() + shift);
}

void DiagramObject::dragStopped(runtime::MouseEvent*)
{
    const auto pinned = pin();
    // Cleared before the calls below, because notifyScopeChanged reports a layer change only when
    // no drag is on.
    m_dragging = false;
    activateUI(true);
    // Links changed layer quietly while this end was being dragged; now they can report where they came to rest.
    updateLinksScope();
    notifyScopeChanged();
}

void DiagramObject::notifyScopeChanged()
{
    const auto pinned = pin();
    // The layer is taken out of the drag start, so a second call does not report the same change
    // again.
    DiagramLayer* const oldLayer =
        m_extras && m_extras->dragStart ? std::exchange(m_extras->dragStart->layer, nullptr) : nullptr;
    if (m_view && !m_dragging && oldLayer && m_layer && oldLayer != m_layer) {
        updateUILayer(oldLayer, m_layer);
        m_view->objectLayerChanged(this, oldLayer, m_layer);
    }
    if (m_view && m_view->multicolumn() && dynamic_cast<DiagramSprite*>(this)
        && !dynamic_cast<DiagramAnnotation*>(this))
        reportColumnAfterDrag();
}

void DiagramObject::reportColumnAfterDrag()
{
    // Dropped beyond the last column, the object stays with the column it came from, which widens to hold it.
    DiagramColumn* const columnAtStart = m_extras && m_extras->dragStart ? m_extras->dragStart->column.get() : nullptr;
    DiagramColumn* const column = currentcolumn() ? currentcolumn() : columnAtStart;
    if (!column)
        return;
    // Back in the column it started from, the object needs only a refit of that column; the view
    // hears of real changes alone.
    if (column == columnAtStart)
        column->fitToContent();
    else
        m_view->objectColumnChanged(this, column);
}

DiagramLayer* DiagramObject::layer() const
{
    return m_layer;
}

void DiagramObject::setLayer(DiagramLayer* layer)
{
    m_layer = layer;
}

DiagramLane* DiagramObject::lane() const
{
    return m_layer ? m_layer->lane() : nullptr;
}

DiagramColumn* DiagramObject::column() const
{
    return m_extras ? m_extras->column.get() : nullptr;
}

void DiagramObject::setColumn(DiagramColumn* column)
{
    // The old column lets go before the new one takes the object. Clearing the column of an object
    // without extras does not create them.
    if (DiagramColumn* const old = this->column())
        old->unRegisterDiagramObject(this);
    if (m_extras || column)
        extras().column = column;
    if (column)
        column->registerDiagramObject(this);
}

void DiagramObject::unregister()
{
    if (column() && m_view && m_view->multicolumn())
        column()->unRegisterDiagramObject(this);
}

DiagramLane* DiagramObject::currentscope() const
{
    if (!parent() || !m_view)
        return nullptr;
    // A lane or panel dragged by its caption carries its objects along. What they pass over is not where they belong,
    // and a collapsed band is too short to lie under their boxes.
    if (ridesDraggedBand())
        return lane();
    const QRectF box = Utils::localToGlobalRectangle(parent(), innerbox());
    // The first point with a lane under it wins. A box from y 90 to 130 over lanes that meet at
    // 100 has its centre at 110 and belongs to the lower lane, although its top left corner lies
    // in the upper one.
    for (const QPointF point : {box.center(), box.topLeft(), box.bottomRight()}) {
        if (auto* lane = m_view->getDiagramLaneUnderPoint(point))
            return lane;
    }
    return nullptr;
}

bool DiagramObject::ridesDraggedBand() const
{
    const DiagramLane* const own = lane();
    return own && (own->dragging() || (own->panel() && own->panel()->dragging()));
}

DiagramColumn* DiagramObject::currentcolumn() const
{
    if (!parent() || !m_view || !m_view->columns())
        return nullptr;
    // Only the top left corner decides the column, unlike the three points tried for a lane.
    return m_view->columns()->getColumnUnderPoint(Utils::convert(parent(), view(), innerbox().topLeft()));
}

void DiagramObject::updateScope()
{
    if (m_dragging || m_grouped || parentGroup())
        return;
    DiagramLane* const laneBelow = currentscope();
    if (!laneBelow || laneBelow == lane())
        return;

    const auto pinned = pin();
    const DragStart* const start = m_extras && m_extras->dragStart ? &*m_extras->dragStart : nullptr;
    // Locked before the move, so the old layer stays alive and known after moveInto has put the
    // object elsewhere.
    const auto oldLayer = (start && start->layer ? start->layer : m_layer).lock();
    moveInto(*laneBelow);
    updateLinksScope();
    if (oldLayer && m_layer && m_view) {
        updateUILayer(oldLayer.get(), m_layer);
        m_view->objectLayerChanged(this, oldLayer.get(), m_layer);
    }
    if (!parent())
        return;
    updateAnnotationScope();
    updateColumnScope();
    updateStyle();
}

void DiagramObject::moveInto(DiagramLayer& layer)
{
    // The position is converted while parent() is still the old parent; after the hand-over the
    // same numbers would be read in the new layer's coordinates and the object would jump.
    moveTo(Utils::convert(parent(), &layer, position()));
    if (auto* lane = dynamic_cast<DiagramLane*>(&layer))
        lane->addElement(runtime::share(this));
    else
        layer.addChild(runtime::share(this));
}

void DiagramObject::updateAnnotationScope()
{
    // Inside a group, the caption stays beside its object.
    if (lane() && !parentGroup())
        moveAnnotationTo(lane()->annotationslayer());
}

void DiagramObject::moveAnnotationTo(DiagramLayer* layer)
{
    if (m_annotation && layer && m_annotation->parent() && m_annotation->parent() != layer)
        m_annotation->moveInto(*layer);
}

} // namespace dravlo::diagram
