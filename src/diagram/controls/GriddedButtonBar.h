#pragma once

#include "diagram/controls/GriddedButton.h"

namespace dravlo::diagram {

/// A row of gridded buttons, one for each list of items that is not empty. While it is activated it passes their
/// ICON_DRAG events on. A sprite's frame uses one as its link bar.
class GriddedButtonBar final : public runtime::Sprite {
public:
    using Data = std::vector<QStringList>;

    static constexpr double defaultCellSize = 22;

    const Data& data() const { return m_data; }
    /// Builds the buttons anew, unless the data is what the bar already has.
    void setData(Data data);
    /// Builds the buttons anew.
    void setIcon(GridIconType icon);

    /// These two hold for the buttons built from then on.
    double cellsize() const { return m_cell.size(); }
    void setCellsize(double size) { m_cell.setSize(size); }
    double cellmargin() const { return m_cell.margin(); }
    void setCellmargin(double margin) { m_cell.setMargin(margin); }

    bool activated() const { return m_activated; }
    void setActivated(bool activated);

    const std::vector<std::shared_ptr<GriddedButton>>& buttons() const { return m_buttons; }
    /// Drops the data and the buttons.
    void clear() { setData({}); }

    /// Of the folded buttons.
    double measuredWidth() const { return cellsize() * static_cast<double>(m_buttons.size()); }
    double measuredHeight() const { return cellsize(); }

private:
    void buildButtons();

    Data m_data;
    GridIconType m_icon;
    GridCell m_cell{defaultCellSize};
    std::vector<std::shared_ptr<GriddedButton>> m_buttons;
    bool m_activated = false;
};

} // namespace dravlo::diagram
