#pragma once

#include "components/UIComponent.h"
#include "widgets/Widget.h"
#include "widgets/grid/YxDataGridColumn.h"

namespace components {
class ScrollBar;
}

namespace runtime {
class MouseEvent;
}

namespace yorvex {

class DataGridHtmlItemRenderer;

/// A table of status data with markup in its cells. Only the rows in view have nodes, so their number does not matter.
///
/// Styles: the text styles, those of `drawFrame`, alternatingItemColors, headerColors (top and bottom),
/// horizontalGridLines, horizontalGridLineColor, verticalGridLines and verticalGridLineColor.
class YxDataGrid final : public components::UIComponent, public Widget {
public:
    /// Whoever lets a user resize a column dispatches this; `columnWidths` is not applied from then on.
    static constexpr std::string_view COLUMN_STRETCH = "columnStretch";

    QString className() const override { return "YxDataGrid"; }

    /// The list of rows, shared. Set it again after changing it.
    const data::Value& dataProvider() const { return m_rows; }
    void setDataProvider(const data::Value& rows);

    const std::vector<YxDataGridColumn>& columns() const { return m_columns; }
    void setColumns(std::vector<YxDataGridColumn> columns);

    /// One entry a column: pixels, or a text such as "30%" for a share of what the pixels leave. A list of another
    /// length is not applied, and an empty one leaves the widths as they were last given.
    const data::Value& columnWidths() const { return m_columnWidths; }
    void setColumnWidths(const data::Value& widths);

    /// "vertical" turns the headers of the present columns on their side; anything else gives them markup headers.
    const QString& labelPosition() const { return m_labelPosition; }
    void setLabelPosition(const QString& position);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    bool showHeaders() const { return m_showHeaders; }
    void setShowHeaders(bool show);

    /// Whether a tap marks a row.
    bool selectable() const { return m_selectable; }
    void setSelectable(bool selectable);

    // ---- As of the last redraw ----

    double headerHeight() const { return m_headerHeight; }
    /// In the grid's coordinates.
    QRectF cellRect(int row, int column) const;
    /// Null for a cell that is out of view.
    const DataGridHtmlItemRenderer* cellRenderer(int row, int column) const;

protected:
    void init() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;
    const components::PropertyTable& propertyTable() const override;

private:
    using RowOfCells = std::vector<std::shared_ptr<DataGridHtmlItemRenderer>>;

    void applyColumnWidths();
    void placeColumnEdges();
    runtime::TextFormat formatOf(const YxDataGridColumn& column) const;
    void layOutHeaders();
    void layOutRows();
    void drawRowBackgrounds();
    void drawGridLines();

    QString linkAt(QPointF stagePosition) const;
    std::optional<int> rowAt(QPointF stagePosition) const;
    void onClick(runtime::MouseEvent& event);

    data::Value m_rows = data::Value::list();
    std::vector<YxDataGridColumn> m_columns;
    data::Value m_columnWidths = data::Value::list();
    QString m_labelPosition = "horizontal";
    double m_rowHeight = 24;
    std::optional<int> m_selectedRow;
    bool m_showHeaders = true;
    bool m_selectable = true;
    bool m_stretched = false;

    /// From the left edge of the first column to the right edge of the last.
    std::vector<double> m_edges;
    double m_headerHeight = 0;
    /// The first row in view, and how many fit, whether or not there is data for them.
    int m_firstRow = 0;
    int m_rowsInView = 0;

    std::shared_ptr<runtime::Sprite> m_body;
    std::shared_ptr<runtime::Shape> m_header;
    std::shared_ptr<runtime::Shape> m_lines;
    std::shared_ptr<components::ScrollBar> m_scrollBar;
    /// Row r is shown by entry r modulo the size, so a row that stays in view keeps its laid-out text.
    std::vector<RowOfCells> m_cells;
};

} // namespace yorvex
