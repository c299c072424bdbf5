/*
 * Builds a button for each label and shows the selection by recolouring all of them. A click
 * selects first and dispatches ITEM_CLICK afterwards, so a listener reads the new index; a
 * selection from code dispatches nothing.
 */
#include "components/controls/ToggleButtonBar.h"

#include "components/controls/Button.h"
#include "components/controls/Look.h"
#include "runtime/input/MouseEvent.h"

namespace components {

namespace {

/// Its padding grows with its text.
class ToggleButton final : public Button {
protected:
    // At a text size of 10 this gives 6 at the sides and 2.5 above and below.
    QMarginsF labelMargins() const override { return QMarginsF(0.6, 0.25, 0.6, 0.25) * textFormat().size; }
};

} // namespace

void ToggleButtonBar::init()
{
    for (int index = 0; index < m_labels.size(); ++index) {
        const auto button = addContent(runtime::make<ToggleButton>());
        button->setLabel(m_labels[index]);
        button->setCursor(Qt::PointingHandCursor);
        button->addEventListener(runtime::MouseEvent::CLICK, this, [this, index](runtime::MouseEvent& event) {
            event.stopPropagation();
            setSelectedIndex(index);
            dispatchEvent(runtime::Event(ITEM_CLICK));
        });
    }
    // Gives the buttons their first colours; an index set before this is not kept.
    setSelectedIndex(0);
}

void ToggleButtonBar::setSelectedIndex(int index)
{
    constexpr runtime::Rgb ink = 0x333333;
    m_selectedIndex = contentAt(index) ? index : 0;
    for (UIComponent* button : contents()) {
        const bool lit = button == contentAt(m_selectedIndex);
        button->setStyle("backgroundColor", lit ? look::accent : look::paper);
        button->setStyle("color", lit ? look::paper : ink);
    }
}

} // namespace components
