#pragma once

#include "runtime/events/Event.h"

#include <QString>

namespace dravlo::diagram {

/// What the symbol library dispatches on itself.
class SVGAssetLibraryEvent final : public runtime::Event {
public:
    // One type for both sheets: whoever reads a look must read it again after either has changed.
    static constexpr std::string_view LIBRARYSTYLES_CHANGED = "librarystyleschanged";
    static constexpr std::string_view SYSLIBRARYSTYLES_CHANGED = LIBRARYSTYLES_CHANGED;
    /// A picture inside the symbol `spriteid`, or inside its icon variant, has arrived.
    static constexpr std::string_view IMAGE_LOADED = "imageloaded";

    explicit SVGAssetLibraryEvent(std::string_view type) : Event(type, true) {}

    QString spriteid;
};

} // namespace dravlo::diagram
