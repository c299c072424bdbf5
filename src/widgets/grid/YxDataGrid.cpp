/*
 * Lays out a table with a header, a vertically scrolled body and grid lines. Setters store their
 * value and ask for a redraw; `updateDisplayList` then works out widths, column edges and header
 * height before the scroll position and the visible rows, because the later steps read what the
 * earlier ones stored. Only rows in view have renderers, which are reused while scrolling. Taps
 * are traced back through the same edges, header height and scroll position.
 */
#include "widgets/grid/YxDataGrid.h"

#include "components/Container.h"
#include "components/PropertyTable.h"
#include "components/controls/Look.h"
#include "components/controls/ScrollBar.h"
#include "runtime/input/MouseEvent.h"
#include "widgets/WebLinks.h"
#include "widgets/grid/DataGridHtmlItemRenderer.h"
#include "widgets/grid/YxVerticalDataGridHeader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace yorvex {

using components::bindProperty;
using components::toRgb;
using data::Value;
using runtime::MouseEvent;
using HeaderRenderer = YxDataGridColumn::HeaderRenderer;
namespace look = components::look;

namespace {

constexpr double defaultColumnWidth = 100;
// Keeps a height that is set above zero, since the layout and `rowAt` divide by it.
constexpr double lowestRow = 4;
/// Bounds the nodes that a dashboard can ask for through a grid's height.
constexpr double maxRowsInView = 1000;
constexpr runtime::Rgb defaultLineColor = 0xEEEEEE;

void fillRect(runtime::Graphics& graphics, const QRectF& rect, runtime::Rgb color, double alpha = 1)
{
    graphics.beginFill(color, alpha);
    graphics.drawRect(rect);
    graphics.endFill();
}

} // namespace

void YxDataGrid::init()
{
    static const Value defaults = Value::map({{"borderStyle", "solid"},
                                              {"borderColor", look::border},
                                              {"alternatingItemColors", Value::list({0xF7F7F7, 0xFFFFFF})},
                                              {"headerColors", Value::list({0xFFFFFF, 0xE6E6E6})},
                                              {"verticalGridLines", true}});
    setDefaultStyles(defaults);

    // Children are added from bottom to top: the header covers the body, and the lines cover both.
    m_body = addChild(runtime::make<runtime::Sprite>());
    // Cells get no mouse events of their own; links are found by position through `linkAt`.
    m_body->setMouseChildren(false);
    m_body->setDoubleClickEnabled(true);
    setDoubleClickEnabled(true);
    m_header = addChild(runtime::make<runtime::Shape>());
    m_lines = addChild(runtime::make<runtime::Shape>());
    m_scrollBar = addChild(runtime::make<components::ScrollBar>(Qt::Vertical));
    m_scrollBar->followGestures(*this);

    m_scrollBar->addEventListener(runtime::Event::CHANGE, this, [this] { invalidateDisplayList(); });
    // From then on `applyColumnWidths` leaves the widths alone, so the stored list does not undo
    // the stretching.
    addEventListener(COLUMN_STRETCH, this, [this] { m_stretched = true; });
    addEventListener(MouseEvent::CLICK, this, &YxDataGrid::onClick);
    addEventListener(MouseEvent::MOUSE_MOVE, this, [this](MouseEvent& event) {
        setCursor(linkAt(event.stagePosition).isEmpty() ? std::nullopt : std::optional(Qt::PointingHandCursor));
    });
}

// ---- Properties ----

void YxDataGrid::setDataProvider(const Value& rows)
{
    m_rows = rows.isList() ? rows : Value::list(rows.values());
    // The selection is an index and could point at an unrelated row among the new ones.
    m_selectedRow.reset();
    invalidateDisplayList();
}

void YxDataGrid::setColumns(std::vector<YxDataGridColumn> columns)
{
    m_columns = std::move(columns);
    invalidateDisplayList();
}

void YxDataGrid::setColumnWidths(const Value& widths)
{
    // Every refresh ends with the stored properties, whose default list is empty.
    if (widths.isEmpty())
        return;
    m_columnWidths = Value::list(widths.values());
    invalidateDisplayList();
}

void YxDataGrid::setLabelPosition(const QString& position)
{
    // This reaches only the columns present now, so it has to run after `setColumns`.
    for (YxDataGridColumn& column : m_columns)
        column.headerRenderer = position == "vertical" ? HeaderRenderer::Vertical : HeaderRenderer::Html;
    m_labelPosition = position;
    invalidateDisplayList();
}

void YxDataGrid::setRowHeight(double height)
{
    if (std::isfinite(height))
        m_rowHeight = std::max(lowestRow, height);
    invalidateDisplayList();
}

void YxDataGrid::setShowHeaders(bool show)
{
    m_showHeaders = show;
    invalidateDisplayList();
}

void YxDataGrid::setSelectable(bool selectable)
{
    m_selectable = selectable;
    m_selectedRow.reset();
    invalidateDisplayList();
}

const components::PropertyTable& YxDataGrid::propertyTable() const
{
    static const components::PropertyTable table(
        &UIComponent::propertyTable(),
        {
            bindProperty("columnWidths", &YxDataGrid::columnWidths, &YxDataGrid::setColumnWidths),
            bindProperty("labelPosition", &YxDataGrid::labelPosition, &YxDataGrid::setLabelPosition),
            bindProperty("rowHeight", &YxDataGrid::rowHeight, &YxDataGrid::setRowHeight),
            bindProperty("showHeaders", &YxDataGrid::showHeaders, &YxDataGrid::setShowHeaders),
            bindProperty("selectable", &YxDataGrid::selectable, &YxDataGrid::setSelectable),
        });
    return table;
}

// ---- Layout ----

void YxDataGrid::measure()
{
    constexpr int defaultRowCount = 7;
    setMeasuredSize(defaultColumnWidth * double(m_columns.size()), m_rowHeight * defaultRowCount);
}

void YxDataGrid::updateDisplayList(double width, double height)
{
    applyColumnWidths();
    placeColumnEdges();
    layOutHeaders();

    const QRectF body(0, m_headerHeight, width, std::max(0.0, height - m_headerHeight));
    m_body->setClipRect(body);
    // What the rows need beyond the body: 30 rows of 20 in a body of 180 leave 420 to scroll.
    m_scrollBar->fitTo(body, m_columns.empty() ? 0 : m_rows.size() * m_rowHeight - body.height());
    // The position is read after the bar has its new range. At 45 with rows of 20, row 2 is the
    // first, cut off at its top.
    m_firstRow = static_cast<int>(m_scrollBar->scrollPosition() / m_rowHeight);
    // One row more than fits, since a scrolled body can show parts of two: 100 / 20 gives 5 + 1.
    m_rowsInView = static_cast<int>(std::min(maxRowsInView, std::ceil(body.height() / m_rowHeight) + 1));

    drawRowBackgrounds();
    layOutRows();
    drawGridLines();
}

void YxDataGrid::applyColumnWidths()
{
    // A list that does not match the columns one to one is ignored, which also keeps the index
    // below in bounds.
    if (m_stretched || m_columnWidths.size() != static_cast<int>(m_columns.size()))
        return;

    // Percentages refer to what the pixel widths leave. In 500, the entries 100, 50% and 50% leave
    // 400 and give 100, 200 and 200.
    double remaining = width();
    for (const Value& entry : m_columnWidths.values()) {
        if (const double pixels = entry.toNumber(); std::isfinite(pixels))
            remaining -= pixels;
    }
    for (int index = 0; index < m_columnWidths.size(); ++index) {
        const QString entry = m_columnWidths[index].toString();
        const double pixels =
            entry.contains('%') ? remaining * data::toNumber(entry.chopped(1)) / 100 : data::toNumber(entry);
        // An entry that is no number, or comes to zero or less, as a percentage does when pixel
        // widths exceed the grid, makes the column share the rest.
        m_columns[index].width = std::isfinite(pixels) && pixels > 0 ? std::optional(pixels) : std::nullopt;
    }
}

void YxDataGrid::placeColumnEdges()
{
    // Columns without a width share what the others leave. There is no scrolling sideways, so columns that ask for too
    // much shrink together, and the last one takes what nobody has asked for.
    double given = 0;
    int open = 0;
    for (const YxDataGridColumn& column : m_columns) {
        given += column.width.value_or(0);
        open += column.width ? 0 : 1;
    }
    // With no room left, an open column asks for the default instead. In 300, a width of 350 and
    // one open column total 450, so both shrink by 2/3 to about 233 and 67.
    const double share = open > 0 && given < width() ? (width() - given) / open : defaultColumnWidth;
    const double total = given + open * share;
    const double shrink = total > width() ? width() / total : 1;

    // One edge more than there are columns: column i lies between edges i and i + 1.
    m_edges = {0};
    for (const YxDataGridColumn& column : m_columns)
        m_edges.push_back(m_edges.back() + column.width.value_or(share) * shrink);
    if (!m_columns.empty())
        m_edges.back() = width();
}

runtime::TextFormat YxDataGrid::formatOf(const YxDataGridColumn& column) const
{
    runtime::TextFormat format = textFormat();
    format.color = toRgb(column.styles["color"], format.color);
    if (const double size = column.styles["fontSize"].toNumber(); size > 0)
        format.size = size;
    if (column.styles["textAlign"].isText())
        format.align = runtime::textAlignFromName(column.styles["textAlign"].toString());
    return format;
}

void YxDataGrid::layOutHeaders()
{
    // Headers are built anew at each layout, and clearing before the early return leaves none
    // behind when they are hidden.
    m_header->removeAllChildren();
    m_header->graphics().clear();
    m_headerHeight = m_showHeaders ? m_rowHeight : 0;
    if (!m_showHeaders)
        return;

    // A column's text colour is chosen for its own background, not for the header's.
    const auto headerFormat = [this](const YxDataGridColumn& column) {
        runtime::TextFormat format = formatOf(column);
        format.color = styleColor("color");
        format.bold = true;
        return format;
    };

    // Two passes, because a horizontal header is centred in the final height, which is known only
    // once every turned header has been measured. Entries for horizontal columns stay null.
    std::vector<std::shared_ptr<YxVerticalDataGridHeader>> turned(m_columns.size());
    for (std::size_t index = 0; index < m_columns.size(); ++index) {
        if (m_columns[index].headerRenderer != HeaderRenderer::Vertical)
            continue;
        turned[index] = runtime::make<YxVerticalDataGridHeader>();
        turned[index]->setHeader(m_columns[index].headerText, headerFormat(m_columns[index]));
        m_headerHeight = std::max(m_headerHeight, std::ceil(turned[index]->neededHeight()));
    }
    m_headerHeight = std::max(0.0, std::min(m_headerHeight, height()));

    for (std::size_t index = 0; index < m_columns.size(); ++index) {
        const QSizeF size(m_edges[index + 1] - m_edges[index], m_headerHeight);
        if (turned[index]) {
            m_header->addChild(turned[index])->fit(size);
        } else {
            m_header->addChild(runtime::make<DataGridHtmlItemRenderer>())
                ->showHeader(m_columns[index], headerFormat(m_columns[index]), size);
        }
        m_header->children().back()->setX(m_edges[index]);
    }

    // A missing second colour falls back to the first, which gives a plain fill.
    const Value colors = getStyle("headerColors");
    const runtime::Rgb top = toRgb(colors[0], look::paper);
    m_header->graphics().beginGradientFill(
        {.stops = {{0, top}, {1, toRgb(colors[1], top)}},
         .matrix = runtime::gradientBox(width(), m_headerHeight, std::numbers::pi / 2)});
    m_header->graphics().drawRect(0, 0, width(), m_headerHeight);
    m_header->graphics().endFill();
}

void YxDataGrid::layOutRows()
{
    const int shownRows = std::clamp(m_rows.size() - m_firstRow, 0, m_rowsInView);
    const auto slots = static_cast<std::size_t>(std::min(m_rows.size(), m_rowsInView));
    // The renderers are rebuilt only when the number of slots or columns changes; otherwise
    // scrolling just refills them.
    if (m_cells.size() != slots || (slots > 0 && m_cells.front().size() != m_columns.size())) {
        m_body->removeAllChildren();
        m_cells.assign(slots, RowOfCells(m_columns.size()));
        for (RowOfCells& row : m_cells) {
            for (auto& cell : row)
                cell = m_body->addChild(runtime::make<DataGridHtmlItemRenderer>());
        }
    }

    for (int column = 0; column < static_cast<int>(m_columns.size()); ++column) {
        const runtime::TextFormat format = formatOf(m_columns[column]);
        for (int offset = 0; offset < static_cast<int>(slots); ++offset) {
            const int row = m_firstRow + offset;
            // A row keeps its slot while it stays in view. With 6 slots, going from rows 2-7 to
            // 3-8 hands slot 2 from row 2 to row 8, and no two rows in view can meet in one slot.
            DataGridHtmlItemRenderer& cell = *m_cells[row % slots][column];
            cell.setVisible(offset < shownRows);
            if (offset >= shownRows)
                continue;
            const QRectF rect = cellRect(row, column);
            cell.setPosition(rect.topLeft());
            cell.showCell(m_rows[row], m_columns[column], format, rect.size());
        }
    }
}

QRectF YxDataGrid::cellRect(int row, int column) const
{
    // The result includes the header's height: header 20, row 3, rows of 20 and a scroll of 45
    // give a top of 35. An unknown column gives an empty rectangle.
    if (column < 0 || column + 1 >= static_cast<int>(m_edges.size()))
        return {};
    return {m_edges[column], m_headerHeight + row * m_rowHeight - m_scrollBar->scrollPosition(),
            m_edges[column + 1] - m_edges[column], m_rowHeight};
}

const DataGridHtmlItemRenderer* YxDataGrid::cellRenderer(int row, int column) const
{
    // The upper bound also rules out an empty pool, so the modulo below never divides by zero.
    if (row < m_firstRow || row >= std::min(m_rows.size(), m_firstRow + static_cast<int>(m_cells.size())))
        return nullptr;
    const RowOfCells& cells = m_cells[row % m_cells.size()];
    return column >= 0 && column < static_cast<int>(cells.size()) ? cells[column].get() : nullptr;
}

// ---- Drawing ----

void YxDataGrid::drawRowBackgrounds()
{
    runtime::Graphics& graphics = m_body->graphics();
    graphics.clear();

    const Value colors = getStyle("alternatingItemColors");
    const double alpha = styleNumber("backgroundAlpha", 1);
    const auto rowRect = [this](int row) {
        return QRectF(0, m_headerHeight + row * m_rowHeight - m_scrollBar->scrollPosition(), width(), m_rowHeight);
    };
    // Stripes that only abut would let the background through as a seam, so opaque ones overlap the next.
    const double overlap = alpha >= 1 ? 1 : 0;
    // Stripes follow the row number, so a row keeps its colour as it scrolls, and they go on past
    // the last row to fill the body.
    for (int row = m_firstRow; row < m_firstRow + m_rowsInView; ++row) {
        const runtime::Rgb color = toRgb(colors[row % std::max(1, colors.size())], look::paper);
        fillRect(graphics, rowRect(row).adjusted(0, 0, 0, overlap), color, alpha);
    }

    // These go over the stripes; the body's clip hides the stretch behind the header.
    for (std::size_t index = 0; index < m_columns.size(); ++index) {
        if (const Value color = m_columns[index].styles["backgroundColor"]; !color.isNullish())
            fillRect(graphics, {QPointF(m_edges[index], 0), QPointF(m_edges[index + 1], height())}, toRgb(color),
                     alpha);
    }
    // Painted last and translucent, so the colours beneath still show.
    if (m_selectedRow)
        fillRect(graphics, rowRect(*m_selectedRow), look::accent, 0.25);
}

void YxDataGrid::drawGridLines()
{
    runtime::Graphics& graphics = m_lines->graphics();
    graphics.clear();

    if (styleFlag("horizontalGridLines")) {
        const runtime::Rgb color = styleColor("horizontalGridLineColor", defaultLineColor);
        const double firstTop = m_headerHeight + m_firstRow * m_rowHeight - m_scrollBar->scrollPosition();
        // Each line takes the last pixel of its row: with a first top of 15 and rows of 20, the
        // first is at 34.
        for (int line = 1; line <= m_rowsInView && firstTop + line * m_rowHeight < height(); ++line)
            fillRect(graphics, {0, firstTop + line * m_rowHeight - 1, width(), 1}, color);
    }
    if (styleFlag("verticalGridLines")) {
        const runtime::Rgb color = styleColor("verticalGridLineColor", defaultLineColor);
        // Only inner edges get a line; the outer two are left to the border. Rounding keeps the
        // line on whole pixels.
        for (std::size_t index = 1; index + 1 < m_edges.size(); ++index)
            fillRect(graphics, {std::round(m_edges[index]) - 1, 0, 1, height()}, color);
    }
    if (m_showHeaders)
        fillRect(graphics, {0, m_headerHeight - 1, width(), 1}, styleColor("borderColor"));
    components::drawBorder(*this, graphics);
}

// ---- Taps ----

std::optional<int> YxDataGrid::rowAt(QPointF stagePosition) const
{
    const double y = globalToLocal(stagePosition).y() - m_headerHeight;
    // A point 30 below the header, with a scroll of 45 and rows of 20, gives 75 / 20 = 3.75, hence
    // row 3. The header and the space after the last row give nothing.
    const double row = (y + m_scrollBar->scrollPosition()) / m_rowHeight;
    return y >= 0 && row < m_rows.size() ? std::optional(static_cast<int>(row)) : std::nullopt;
}

QString YxDataGrid::linkAt(QPointF stagePosition) const
{
    // The first edge beyond the point, less one, is the column: with edges 0, 100 and 250, x = 100
    // gives column 1. Points outside yield -1 or the column count, for which `cellRenderer`
    // returns null.
    const auto edge = std::upper_bound(m_edges.begin(), m_edges.end(), globalToLocal(stagePosition).x());
    const auto* cell = cellRenderer(rowAt(stagePosition).value_or(-1), static_cast<int>(edge - m_edges.begin()) - 1);
    return cell ? cell->linkAt(stagePosition) : QString();
}

void YxDataGrid::onClick(MouseEvent& event)
{
    if (m_selectable) {
        // A tap on the header or below the last row clears the selection.
        m_selectedRow = rowAt(event.stagePosition);
        invalidateDisplayList();
    }
    if (const QString link = linkAt(event.stagePosition); !link.isEmpty()) {
        // A tap that follows a link is not passed on to the grid's ancestors as well.
        event.stopPropagation();
        followLink(link, *this, event);
    }
}

} // namespace yorvex
