#pragma once

#include "diagram/actions/Action.h"

#include <optional>

namespace runtime {
class KeyboardEvent;
}

namespace dravlo::diagram {

/// A combination of keys. A field that is not set matches anything.
struct KeyBinding {
    /// The character that the key types.
    std::optional<char16_t> charcode;
    std::optional<Qt::Key> keycode;
    std::optional<bool> shiftkey;
    std::optional<bool> controlkey;
    std::optional<bool> altkey;
    /// Takes no part in matching: where there is a Command key, it already counts as Control.
    std::optional<bool> commandkey;

    bool matches(const runtime::KeyboardEvent& event) const;
};

/// An action that the manager runs when its keys are released over the view.
class KeyboardAction : public Action {
public:
    KeyboardAction(QString id, const KeyBinding& binding) : Action(std::move(id)), m_binding(binding) {}

    const KeyBinding& binding() const { return m_binding; }
    void setBinding(const KeyBinding& binding) { m_binding = binding; }

private:
    KeyBinding m_binding;
};

} // namespace dravlo::diagram
