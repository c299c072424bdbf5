#pragma once

namespace dravlo::diagram {

/// What an editing UI finds under a point. Every code from KNOB upwards is a knob, handle or segment in that UI's own
/// numbering.
struct DiagramHitType final {
    static constexpr int LINKBAR = -3;
    static constexpr int NONE = -2;
    static constexpr int SPRITE = -1;
    static constexpr int KNOB = 0;
};

} // namespace dravlo::diagram
