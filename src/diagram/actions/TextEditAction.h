#pragma once

#include "diagram/actions/ComplexAction.h"

#include <memory>

namespace runtime {
class TextField;
}

namespace dravlo::svg {
class SVGTextElement;
}

namespace dravlo::diagram {

/// Edits a symbol's text in place, in a field that looks like it. A press elsewhere commits the text, as a change of
/// the property "text" of the sprite or, for a caption, of its object. Escape, or the model's refusal, brings the old
/// text back.
class TextEditAction final : public ComplexAction {
public:
    static inline const QString ID = QStringLiteral("textedit");

    TextEditAction() : ComplexAction(ID) {}

    /// The event's current target must be an `svg` element of the symbol; its first text is the one edited.
    bool execute(DiagramObject* source = nullptr, runtime::MouseEvent* event = nullptr,
                 const QStringList& args = {}) override;
    void terminate(bool success) override;

private:
    void openField();
    /// Answers what the field holds.
    QString closeField();
    /// Asks, applies and tells. False when the model refuses.
    bool commit(const QString& text);

    runtime::Weak<svg::SVGTextElement> m_element;
    std::shared_ptr<runtime::TextField> m_field;
    QString m_previousText;
};

} // namespace dravlo::diagram
