/*
 * Pointer events set two flags, state() derives one of four states from them and from enabled(),
 * and drawSkin() paints that state beneath a child label. A flag change only marks the display
 * list as stale, and updateDisplayList() later redraws everything from the current values. The
 * label is created in init(), so label(), setLabel() and measure() must not run before it.
 */
#include "components/controls/Button.h"

#include "components/PropertyTable.h"
#include "components/controls/Label.h"
#include "components/controls/Look.h"
#include "runtime/input/MouseEvent.h"

#include <limits>

namespace components {

using runtime::MouseEvent;

void Button::init()
{
    static const data::Value defaults = data::Value::map({{"textAlign", "center"}, {"fontWeight", "bold"}});
    setDefaultStyles(defaults);
    setMouseChildren(false);
    m_label = addChild(runtime::make<Label>());

    addEventListener(MouseEvent::ROLL_OVER, this, [this] { setPointerState(true, false); });
    addEventListener(MouseEvent::ROLL_OUT, this, [this] { setPointerState(false, false); });
    addEventListener(MouseEvent::MOUSE_DOWN, this, [this] { setPointerState(true, true); });
    // A release gives Over or Up, depending on whether the pointer is still over the button.
    addEventListener(MouseEvent::MOUSE_UP, this, [this] { setPointerState(m_over, false); });
    const auto swallowWhileDisabled = [this](MouseEvent& event) {
        if (!enabled())
            event.stopImmediatePropagation();
    };
    // The highest possible priority puts this ahead of the other click listeners, so stopping the
    // event here keeps it from them.
    addEventListener(MouseEvent::CLICK, this, swallowWhileDisabled, std::numeric_limits<int>::max());
}

const QString& Button::label() const
{
    return m_label->text();
}

void Button::setLabel(const QString& label)
{
    if (label == m_label->text())
        return;
    m_label->setText(label);
    invalidateSize();
    invalidateDisplayList();
}

Button::State Button::state() const
{
    // Disabled outranks the flags, which keep their values and count again once the button is
    // enabled.
    if (!enabled())
        return State::Disabled;
    return m_down ? State::Down : m_over ? State::Over : State::Up;
}

void Button::setPointerState(bool over, bool down)
{
    m_over = over;
    m_down = down;
    invalidateDisplayList();
}

void Button::measure()
{
    // With the default margins, a label that measures 40 wide gives a button 52 wide.
    const QSizeF size = QSizeF(m_label->measuredWidth(), m_label->measuredHeight()).grownBy(labelMargins());
    setMeasuredSize(size.width(), std::max(look::controlHeight, size.height()));
}

void Button::updateDisplayList(double width, double height)
{
    graphics().clear();
    drawSkin(state(), width, height);
    const QRectF box = QRectF(0, 0, width, height).marginsRemoved(labelMargins());
    m_label->move(box.x(), box.y());
    m_label->setSize(box.width(), box.height());
    m_label->setAlpha(enabled() ? 1 : look::disabledAlpha);
}

void Button::drawSkin(State state, double width, double height)
{
    const bool lit = state == State::Over || state == State::Down;
    look::drawPlate(graphics(), {0, 0, width, height},
                    state == State::Down ? look::border : styleColor("backgroundColor", look::face),
                    lit ? look::accent : look::border);
}

const PropertyTable& Button::propertyTable() const
{
    static const PropertyTable table(&UIComponent::propertyTable(),
                                     {bindProperty("label", &Button::label, &Button::setLabel)});
    return table;
}

} // namespace components
