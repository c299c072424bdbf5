#pragma once

#include "runtime/events/Event.h"

namespace dravlo::diagram {

/// Tells how a play of a `TweenEngine` is going. A view's engine sends it on the view.
class TweenEngineEvent final : public runtime::Event {
public:
    static constexpr std::string_view TWEENENGINE_STARTED = "tweenenginestarted";
    static constexpr std::string_view TWEENENGINE_PLAYING = "tweenengineplaying";
    static constexpr std::string_view TWEENENGINE_STOPPED = "tweenenginestopped";
    static constexpr std::string_view TWEENENGINE_CANCELLED = "tweenenginecancelled";

    explicit TweenEngineEvent(std::string_view type, unsigned curtime = 0) : Event(type), curtime(curtime) {}

    /// Milliseconds since the play began.
    unsigned curtime;
};

} // namespace dravlo::diagram
