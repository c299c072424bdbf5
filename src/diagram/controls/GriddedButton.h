#pragma once

#include "diagram/controls/GridIcon.h"
#include "diagram/controls/MaskFX.h"
#include "runtime/display/Sprite.h"

#include <QStringList>

#include <vector>

namespace runtime {
class MouseEvent;
}

namespace dravlo::diagram {

/// One cell that shows the icon of its first item and, under the pointer, unfolds into a grid of the others. The item
/// under the pointer is the selected one; it can be clicked or dragged. It dispatches GriddedButtonEvent.
class GriddedButton final : public runtime::Sprite {
public:
    static constexpr double defaultCellSize = 20;

    /// Without items, or with an icon type that makes none, the button stays empty.
    GriddedButton(QStringList data, GridIconType icon, GridCell cell = GridCell(defaultCellSize), int index = -1);

    const QStringList& data() const { return m_data; }
    int index() const { return m_index; }
    /// The first item has the top row to itself; the others fill a square beneath it.
    int columns() const;
    int rows() const;

    int selectedindex() const { return m_selected; }
    /// Null for none.
    QString selecteditem() const { return m_data.value(m_selected); }

    /// Changes when a fold or an unfold has ended.
    bool collapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed) { collapsed ? fold() : request(m_unfolding); }

    /// Only an active button follows the pointer.
    void activate(bool on);

private:
    /// One of the two movements of the mask.
    struct Movement {
        MaskFX effect;
        std::string_view startType;
        std::string_view endType;
        /// Requests made while a movement was under way.
        int pending = 0;
    };

    void init() override;
    bool createIcons();
    void prepare(Movement& movement, QPointF from, QPointF to);
    std::shared_ptr<DisplayObject> createMask() const;

    QRectF gridRect() const;
    QRectF cellRect(int item) const;
    int itemAt(QPointF point) const;
    void placeIcon(int item, bool highlighted);
    void drawBackground();
    void select(int item);
    void releaseIcon();

    void fold();
    void request(Movement& movement);
    void movementEnded(Movement& movement);

    void onRollOver();
    void onRollOut();
    void onMove(runtime::MouseEvent& event);
    void onPress(runtime::MouseEvent& event);
    void onRelease(runtime::MouseEvent& event);
    void announceItem(std::string_view type);

    QStringList m_data;
    GridIconType m_iconType;
    GridCell m_cell;
    int m_index;

    std::vector<std::shared_ptr<GridIcon>> m_icons;
    std::shared_ptr<DisplayObject> m_mask;
    std::shared_ptr<Sprite> m_catcher;
    Movement m_unfolding;
    Movement m_folding;
    int m_selected = -1;
    /// Whether the selected icon is held down.
    bool m_pressed = false;
    bool m_collapsed = true;
    bool m_active = false;
};

} // namespace dravlo::diagram
