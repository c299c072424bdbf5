/*
 * Opens a menu beside the pointer a short while after it enters a watched component. handleOver
 * settles the record and starts the delay, handleMove keeps the position up to date, and openMenu
 * builds and places the menu when the delay runs out. handleOut closes the menu unless the pointer
 * went into it, and from then on the menu's own ROLL_OUT does so.
 */
#include "widgets/tooltip/YxToolTip.h"

#include "diagram/view/DiagramObject.h"
#include "runtime/display/Stage.h"
#include "runtime/input/MouseEvent.h"
#include "widgets/tooltip/YxToolTipRenderer.h"

namespace yorvex {

using data::Value;
using runtime::DisplayObject;
using runtime::MouseEvent;

namespace {

constexpr QSizeF defaultMenuSize(230, 150);

Value ownDataOf(DisplayObject& component)
{
    // Empty element data counts as no record, so that handleOver does not start the delay for it.
    if (auto* element = dynamic_cast<dravlo::diagram::DiagramObject*>(&component))
        return element->data().isEmpty() ? Value() : element->data();
    const auto* control = dynamic_cast<const components::UIComponent*>(&component);
    return control ? control->property("data") : Value();
}

/// After the pointer where there is room for that, and else before it.
double besidePointer(double pointer, double length, double scale, double bound)
{
    // With a length of 230, scale 1 and a bound of 400, a pointer at 100 needs 332 and gives 101,
    // while one at 300 would need 532 and gives 69.
    const double gap = std::trunc(scale);
    const bool fits = std::trunc(pointer + gap + length * scale + gap) <= bound;
    return fits ? pointer + gap : pointer - gap - length * scale;
}

} // namespace

YxToolTip::~YxToolTip()
{
    // The menu is a child of the stage, not of the tooltip, and would otherwise stay there.
    hideMenu();
}

void YxToolTip::addToolTip(DisplayObject& component)
{
    m_lastAdded = &component;
    component.addEventListener(MouseEvent::ROLL_OVER, this, &YxToolTip::handleOver);
    component.addEventListener(MouseEvent::MOUSE_MOVE, this, &YxToolTip::handleMove);
    component.addEventListener(MouseEvent::ROLL_OUT, this, &YxToolTip::handleOut);
}

void YxToolTip::removeToolTip()
{
    if (m_lastAdded)
        m_lastAdded->removeEventListeners(this);
    // No leaving will be heard any more, so nothing may stay open.
    if (m_entered.get() == m_lastAdded.get()) {
        m_delay.stop();
        hideMenu();
    }
}

void YxToolTip::handleOver(MouseEvent& event)
{
    m_pointer = event.stagePosition;
    m_entered = event.currentTargetAs<DisplayObject>();
    // Sent before the record is read, so a record that a listener sets wins over the component's
    // own data.
    dispatchEvent(YxToolTipEvent(YxToolTipEvent::TOOLTIP_SHOW, m_tooltipdata, m_entered));
    if (!m_tooltipdata && m_entered)
        m_tooltipdata = ownDataOf(*m_entered);

    // A menu that already shows this record is left alone, as when the pointer comes back from the
    // menu to the component.
    if (m_tooltipdata.isMap() && !(m_menu && m_shownRecord.strictlyEquals(m_tooltipdata)))
        m_delay.startOnce(showDelay, [this] { openMenu(); });
}

void YxToolTip::handleMove(MouseEvent& event)
{
    // Read only when a menu is placed: it opens where the pointer is by then, and an open one does
    // not follow.
    m_pointer = event.stagePosition;
}

void YxToolTip::handleOut(MouseEvent& event)
{
    m_delay.stop();
    if (m_menu && !m_menu->contains(event.relatedObject))
        hideMenu();
}

void YxToolTip::openMenu()
{
    // Comes before the early return, so an old menu goes even when no new one can open.
    hideMenu();
    runtime::Stage* stage = m_entered ? m_entered->stage() : nullptr;
    if (!stage || !m_tooltipdata.isMap())
        return;

    // The menu gets an item of these four members alone. Missing ones other than "body" are also
    // written into the record as null.
    Value item;
    for (const char* member : {"label", "body", "link", "linklabel"}) {
        if (!m_tooltipdata.has(member) && member != std::string_view("body"))
            m_tooltipdata.set(member, Value::null());
        item.set(member, m_tooltipdata[member]);
    }

    m_shownRecord = m_tooltipdata;
    m_menu = stage->addChild(runtime::make<YxToolTipRenderer>());
    m_menu->setStyleName(styleName().isEmpty() ? "YxToolTip" : styleName());
    m_menu->setSize(width() > 0 ? width() : defaultMenuSize.width(),
                    height() > 0 ? height() : defaultMenuSize.height());
    m_menu->setData(item);
    m_menu->addEventListener(MouseEvent::ROLL_OUT, this, [this] { hideMenu(); });
    // The item is captured, so a click reports what the menu showed even if the record has been
    // replaced since.
    m_menu->addEventListener(YxToolTipRenderer::BUTTON_CLICKED, this, [this, item] {
        dispatchEvent(YxToolTipEvent(YxToolTipEvent::BUTTON_CLICK, item, m_entered));
    });
    // Must follow setSize, as placeMenu reads the menu's width and height.
    placeMenu(m_reference ? QSizeF(m_reference->width(), m_reference->height()) : stage->size());
}

void YxToolTip::placeMenu(QSizeF bounds)
{
    m_menu->setScaleX(scaleX());
    m_menu->setScaleY(scaleY());
    m_menu->move(besidePointer(m_pointer.x(), m_menu->width(), scaleX(), bounds.width()),
                 besidePointer(m_pointer.y(), m_menu->height(), scaleY(), bounds.height()));
}

void YxToolTip::hideMenu()
{
    // m_menu is already null while the menu is removed, so an event raised by the removal finds
    // nothing left to hide.
    if (const auto menu = std::exchange(m_menu, nullptr))
        menu->removeFromParent();
}

} // namespace yorvex
