#pragma once

#include "components/UIComponent.h"
#include "runtime/text/TextLayout.h"

namespace components {

/// One line of plain text in the text styles, centred in its height and cut short with an ellipsis when it is too long.
/// It lets the pointer through.
class Label final : public UIComponent {
public:
    /// Kept clear around the text.
    static constexpr double margin = 2;

    explicit Label(QString text = {});

    const QString& text() const { return m_text; }
    void setText(const QString& text);

    /// What is shown since the last redraw.
    const QString& shownText() const { return m_layout.text(); }

protected:
    void measure() override;
    void updateDisplayList(double width, double height) override;
    runtime::Bounds contentBounds() const override;
    void paintContent(QPainter& painter) const override;

private:
    QString m_text;
    runtime::TextLayout m_layout;
    QPointF m_origin;
};

/// Lays out one line that is aligned in `width`, and ends in an ellipsis when it would not fit.
runtime::TextLayout elidedLine(const QString& text, const runtime::TextFormat& format, double width);

} // namespace components
