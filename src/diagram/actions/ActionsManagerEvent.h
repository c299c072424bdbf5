#pragma once

#include "runtime/events/Event.h"

#include <QString>

namespace dravlo::diagram {

/// Tells, on the view, that a complex action has started or ended.
class ActionsManagerEvent final : public runtime::Event {
public:
    static constexpr std::string_view ACTION_RUNNING = "running";
    static constexpr std::string_view ACTION_STOPPED = "stopped";

    ActionsManagerEvent(std::string_view type, QString actionId, bool success = true)
        : Event(type), action(std::move(actionId)), success(success)
    {
    }

    QString action;
    /// Whether a stopped action was completed.
    bool success;
};

} // namespace dravlo::diagram
