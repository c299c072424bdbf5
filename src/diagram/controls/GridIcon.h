#pragma once

#include "runtime/display/DisplayObject.h"

#include <functional>

namespace dravlo::diagram {

/// What a GriddedButton shows in a cell.
class GridIcon : public runtime::DisplayObject {
public:
    /// Tells the icon which item it stands for.
    virtual void setStyleName(const QString& item) = 0;
    virtual void setActualSize(double width, double height) = 0;
};

/// Makes an empty icon.
using GridIconType = std::function<std::shared_ptr<GridIcon>()>;

/// The side of a grid's square cells, and the margin between a cell and its icon.
class GridCell final {
public:
    explicit GridCell(double size) : m_size(size) {}

    double size() const { return m_size; }
    void setSize(double size) { m_size = size; }
    double margin() const { return m_margin; }
    /// A margin that would leave no room for the icon is cut.
    void setMargin(double margin) { m_margin = margin > m_size / 2 ? m_size / 2 - defaultMargin : margin; }

private:
    static constexpr double defaultMargin = 2;

    double m_size;
    double m_margin = defaultMargin;
};

} // namespace dravlo::diagram
