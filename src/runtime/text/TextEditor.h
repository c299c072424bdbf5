#pragma once

#include "runtime/Timer.h"

#include <QString>

#include <optional>

class QPainter;

namespace runtime {

class KeyboardEvent;
class MouseEvent;
class TextField;

/// The caret and selection of a selectable TextField, which owns it. It listens to the field's pointer and keys.
class TextEditor final : public Trackable {
public:
    explicit TextEditor(TextField& field);

    int begin() const;
    int end() const;
    /// Puts the caret at `caret` and scrolls it into view.
    void select(int anchor, int caret);

    /// In the coordinates of the field's layout, beneath the text.
    void paint(QPainter& painter) const;

private:
    int anchor() const;
    int caret() const;
    int caretUnder(const MouseEvent& event) const;
    std::optional<int> caretAfterKey(const KeyboardEvent& event) const;
    /// The next place where a caret may stand, which is never inside a composed character.
    int stepFromCaret(bool forward) const;

    void onMouseDown(MouseEvent& event);
    void onDrag(MouseEvent& event);
    void onKeyDown(KeyboardEvent& event);
    bool applyCommand(int key);
    bool applyTyping(const KeyboardEvent& event);
    void replaceSelection(QString text);
    void restartBlinking();

    TextField& m_field;
    int m_anchor = 0;
    int m_caret = 0;
    bool m_caretLit = false;
    Timer m_blink;
};

} // namespace runtime
