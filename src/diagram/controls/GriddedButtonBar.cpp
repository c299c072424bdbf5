/*
 * Keeps a row of buttons in step with the lists of items and the icon type: a change to either
 * drops the old row and builds another. Drag events of the buttons are sent on as events of the
 * bar, so a listener needs to know only the bar.
 */
#include "diagram/controls/GriddedButtonBar.h"

#include "diagram/controls/GriddedButtonEvent.h"

#include <utility>

namespace dravlo::diagram {

void GriddedButtonBar::setData(Data data)
{
    if (data == m_data)
        return;
    m_data = std::move(data);
    buildButtons();
}

void GriddedButtonBar::setIcon(GridIconType icon)
{
    m_icon = std::move(icon);
    buildButtons();
}

void GriddedButtonBar::setActivated(bool activated)
{
    // Stored before the loop, so that buttons built by a listener during it start with the new
    // state.
    m_activated = activated;
    // A button that folds tells its listeners, and they may rebuild the bar.
    for (const auto& button : std::vector(m_buttons))
        button->activate(activated);
}

void GriddedButtonBar::buildButtons()
{
    // The member is emptied first, so that listeners of a folding button do not find the old row,
    // and the loop runs over a list of its own.
    for (const auto& button : std::exchange(m_buttons, {})) {
        button->activate(false);
        button->removeFromParent();
    }
    for (const QStringList& items : m_data) {
        if (!m_icon || items.isEmpty())
            continue;
        // Counts the buttons built, not the lists, so an empty list leaves no gap. By default the
        // second button stands at 1 * 22 + 2 = 24.
        const int index = static_cast<int>(m_buttons.size());
        const auto button = addChild(runtime::make<GriddedButton>(items, m_icon, m_cell, index));
        button->setX(index * cellsize() + cellmargin());
        button->activate(m_activated);
        button->addEventListener(GriddedButtonEvent::ICON_DRAG, this, [this](const GriddedButtonEvent& event) {
            dispatchEvent(GriddedButtonEvent(event.type(), event.index, event.selectedindex, event.selecteditem));
        });
        m_buttons.push_back(button);
    }
}

} // namespace dravlo::diagram
