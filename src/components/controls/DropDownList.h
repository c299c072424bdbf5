#pragma once

#include "components/UIComponent.h"

namespace components {

class ScrollBar;

/// The open list of a `ComboBox`. It shapes only the rows in view, so its length does not matter.
/// It dispatches `Event::CHANGE` when the user has tapped a row, which is then the highlighted one.
class DropDownList final : public UIComponent {
public:
    struct Look {
        runtime::TextFormat format;
        double rowHeight = 22;
        runtime::Rgb rowColor = 0xFFFFFF;
        runtime::Rgb alternateRowColor = 0xFFFFFF;
    };

    explicit DropDownList(Look look) : m_look(std::move(look)) {}

    const QStringList& rows() const { return m_rows; }
    /// Takes the height of the rows, at most `maxVisibleRows` of them.
    void setRows(QStringList rows, int maxVisibleRows);

    /// -1 for none. Setting it scrolls the row into view.
    int highlightedRow() const { return m_highlighted; }
    void setHighlightedRow(int row);

    QRectF rowRect(int row) const;

protected:
    void init() override;
    void updateDisplayList(double width, double height) override;
    runtime::Bounds contentBounds() const override;
    void paintContent(QPainter& painter) const override;

private:
    int rowAt(QPointF stagePosition) const;
    void fitScrollBar();

    Look m_look;
    QStringList m_rows;
    int m_highlighted = -1;
    std::shared_ptr<ScrollBar> m_scrollBar;
};

} // namespace components
