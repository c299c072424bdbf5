#pragma once

#include "runtime/events/Event.h"

#include <QString>

namespace dravlo::diagram {

/// What a GriddedButton dispatches on itself. Its bar passes ICON_DRAG on.
class GriddedButtonEvent final : public runtime::Event {
public:
    static constexpr std::string_view COLLAPSING = "__collapsing__";
    static constexpr std::string_view COLLAPSED = "__collapsed__";
    static constexpr std::string_view EXPANDING = "__expanding__";
    static constexpr std::string_view EXPANDED = "__expanded__";

    // These three name the selected item.
    static constexpr std::string_view SELECTION_CHANGED = "__selchanged__";
    static constexpr std::string_view ICON_CLICKED = "__iconclicked__";
    /// At every move of the pointer while an icon is pressed.
    static constexpr std::string_view ICON_DRAG = "__icondrag__";

    explicit GriddedButtonEvent(std::string_view type, int index = -1, int selectedindex = -1,
                                QString selecteditem = {})
        : Event(type), index(index), selectedindex(selectedindex), selecteditem(std::move(selecteditem))
    {
    }

    /// The button's place in its bar.
    int index;
    int selectedindex;
    /// Null for none.
    QString selecteditem;
};

} // namespace dravlo::diagram
