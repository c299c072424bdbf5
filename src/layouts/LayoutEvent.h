/*
 * Carries a layout's type and an event name to its listener.
 */
#pragma once

#include "layouts/utils/Codes.h"

#include <string_view>

namespace dravlo::diagram::layouts {

/// What a layout tells its listener.
struct LayoutEvent {
    static constexpr std::string_view DO_LAYOUT = "START_LAYOUT";
    static constexpr std::string_view STOP_LAYOUT = "STOP_LAYOUT";
    static constexpr std::string_view LAYOUT_PARAMETERS_CHANGED = "LAYOUT_PARAMETERS_CHANGED";

    LayoutType layoutType;
    // Owns no text: what it views must outlive the event, as literals do.
    std::string_view type;
};

} // namespace dravlo::diagram::layouts
