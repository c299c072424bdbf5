#pragma once

#include "components/UIComponent.h"

namespace runtime {
class TextField;
}

namespace components {

/// One editable line in a frame. `Event::CHANGE`, `FOCUS_IN` and `FOCUS_OUT` bubble up from the field inside it.
class TextInput final : public UIComponent {
public:
    const QString& text() const;
    void setText(const QString& text);

    /// While not empty, the frame is red and the text is its tool tip.
    const QString& errorString() const { return toolTip(); }
    void setErrorString(const QString& message);

    runtime::TextField& field() const { return *m_field; }

protected:
    void init() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;

private:
    std::shared_ptr<runtime::TextField> m_field;
};

/// Shows `field` as one line in `format`, centred in the height of `box`.
void placeLine(runtime::TextField& field, const runtime::TextFormat& format, const QRectF& box);

} // namespace components
