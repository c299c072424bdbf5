/*
 * Replaces the button's plate with a box and tick, and adds a selected flag that each accepted
 * click flips. The toggle's priority lies below that of Button's click guard, so a disabled box
 * never toggles, and above the default, so ordinary listeners already see the new value.
 */
#include "components/controls/CheckBox.h"

#include "components/controls/Look.h"
#include "runtime/input/MouseEvent.h"

namespace components {

namespace {

constexpr double boxSize = 14;
constexpr int beforeOtherListeners = 1000;

} // namespace

void CheckBox::init()
{
    Button::init();
    // Comes after Button::init(), which sets centred, bold defaults of its own.
    setDefaultStyles({});
    addEventListener(
        runtime::MouseEvent::CLICK, this, [this] { setSelected(!m_selected); }, beforeOtherListeners);
}

void CheckBox::setSelected(bool selected)
{
    m_selected = selected;
    invalidateDisplayList();
}

QMarginsF CheckBox::labelMargins() const
{
    return {boxSize + 4, 0, 0, 0};
}

void CheckBox::drawSkin(State state, double width, double height)
{
    // The fully transparent fill makes the drawn shape cover the whole control, not just the box.
    graphics().beginFill(0, 0);
    graphics().drawRect(0, 0, width, height);
    graphics().endFill();

    // In a height of 22 the box starts at y = 4.
    const QRectF box(0, (height - boxSize) / 2, boxSize, boxSize);
    const bool lit = m_selected || state == State::Over || state == State::Down;
    look::drawPlate(graphics(), box, m_selected ? look::accent : look::paper, lit ? look::accent : look::border);
    if (m_selected) {
        graphics().lineStyle(2, look::paper);
        graphics().moveTo(box.topLeft() + QPointF(0.25, 0.52) * boxSize);
        graphics().lineTo(box.topLeft() + QPointF(0.43, 0.70) * boxSize);
        graphics().lineTo(box.topLeft() + QPointF(0.76, 0.32) * boxSize);
    }
}

} // namespace components
