#pragma once

#include "diagram/actions/ComplexAction.h"

#include <memory>

namespace runtime {
class DisplayObject;
}

namespace dravlo::diagram {

class DrawLinkUI;

/// Draws a link from a symbol. Clicks on empty ground fix bends; a click on an object makes the link if that object
/// and the model accept it, and otherwise ends the drawing. The cursor tells beforehand which it will be.
class LinkAction final : public ComplexAction {
public:
    static inline const QString ID = QStringLiteral("link");

    LinkAction() : ComplexAction(ID) {}

    /// Needs the press at which the link starts.
    bool execute(DiagramObject* source = nullptr, runtime::MouseEvent* event = nullptr,
                 const QStringList& args = {}) override;
    void terminate(bool success) override;
    void abort() override;
    void rollOver(DiagramObject* element, runtime::MouseEvent* event) override;
    void rollOut(DiagramObject* element, runtime::MouseEvent* event) override;

private:
    /// Whether the source is still part of the drawing.
    bool sourceIsPlaced() const;
    void mouseDownHandler(runtime::MouseEvent& event);
    bool acceptTarget(DiagramObject* target) const;
    /// Where the symbols' styles decide, only the parts of a symbol that accept "link" take one.
    bool acceptPart(const runtime::DisplayObject* pressed) const;

    std::shared_ptr<DrawLinkUI> m_band;
};

} // namespace dravlo::diagram
