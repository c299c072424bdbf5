/*
 * Compares a key event with a binding; every field that is set must agree, so a binding with none
 * set matches each event.
 */
#include "diagram/actions/KeyboardAction.h"

#include "runtime/input/KeyboardEvent.h"

namespace dravlo::diagram {

bool KeyBinding::matches(const runtime::KeyboardEvent& event) const
{
    const auto agrees = [](const auto& wanted, auto actual) { return !wanted || *wanted == actual; };
    // An event without text counts as u'\0', which a binding for u'a' refuses.
    const char16_t typed = event.text.isEmpty() ? u'\0' : event.text.front().unicode();
    return agrees(charcode, typed) && agrees(keycode, event.key) && agrees(shiftkey, event.shiftKey())
           && agrees(controlkey, event.ctrlKey()) && agrees(altkey, event.altKey());
}

} // namespace dravlo::diagram
