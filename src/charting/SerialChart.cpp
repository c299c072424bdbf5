/*
 * Keeps the state of a chart of graphs over a category axis and turns it into a plot. Setters
 * change the model, zoom or cursor and invalidate; layOut() later completes a copy of the model
 * with sizes, styles and shown rows, and stores the plot made from it. Pointer handling, balloons
 * and the cursor's place are read from that stored plot, which can be older than the current rows.
 * A drag runs from onMouseDown() through m_selectedFrom to finishSelection(), which passes a
 * selection to zoomed().
 */
#include "charting/SerialChart.h"

#include "charting/ChartEvent.h"
#include "charting/ChartScrollbar.h"
#include "charting/layout/SerialLayout.h"
#include "runtime/input/MouseEvent.h"

#include <utility>

namespace charting {
namespace {

using runtime::MouseEvent;

/// A shorter drag is a tap.
constexpr double SHORTEST_SELECTION = 6;
constexpr double SCROLLBAR_GAP = 4;

} // namespace

SerialChart::SerialChart() = default;
SerialChart::~SerialChart() = default;

void SerialChart::init()
{
    Chart::init();
    // The model's own axes go through setAxes() too, as that is where an axis gets its link to
    // this chart.
    setAxes(m_model.categoryAxis, m_model.valueAxes);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &SerialChart::onMouseDown);
}

// ---- Content ----

void SerialChart::invalidateData()
{
    // The last plot shares ownership of the rows it was made from, so it can still be asked about
    // them until the next layout.
    m_rows.reset();
    Chart::invalidateData();
}

// Reads the rows at the first call after invalidateData() and keeps them. The category axis must
// be set by then, since its parseDates() decides how the categories are read.
const SerialData& SerialChart::rows() const
{
    if (!m_rows)
        m_rows = std::make_shared<SerialData>(dataProvider(), m_categoryField, m_model.categoryAxis->parseDates());
    return *m_rows;
}

void SerialChart::setCategoryField(const QString& field)
{
    m_categoryField = field;
    invalidateData();
}

void SerialChart::setGraphs(std::vector<std::shared_ptr<Graph>> graphs)
{
    m_model.graphs = std::move(graphs);
    // Values are looked up by the graph's field when they are needed, so other graphs do not
    // require the rows to be read again.
    invalidateDisplayList();
}

void SerialChart::setAxes(std::shared_ptr<CategoryAxis> categoryAxis, std::vector<std::shared_ptr<ValueAxis>> valueAxes)
{
    m_model.categoryAxis = std::move(categoryAxis);
    m_model.valueAxes = std::move(valueAxes);
    m_model.categoryAxis->m_chart = this;
    for (const auto& axis : m_model.valueAxes)
        axis->m_chart = this;
    // The new axis may parse dates where the old one did not, so redrawing alone would leave rows
    // read in the wrong way.
    invalidateData();
}

void SerialChart::setRotate(bool rotate)
{
    m_model.rotate = rotate;
    invalidateDisplayList();
}

void SerialChart::setColumnsAboveLines(bool above)
{
    m_model.columnsAboveLines = above;
    invalidateDisplayList();
}

void SerialChart::setChartCursor(std::optional<ChartCursor> cursor)
{
    m_cursor = cursor;
    invalidateDisplayList();
}

void SerialChart::setScrollbarShown(bool shown)
{
    // Beyond saving work, this keeps the branches below valid: one would add a second scrollbar,
    // the other would call through a null pointer.
    if (shown == hasScrollbar())
        return;
    if (shown) {
        m_scrollbar = runtime::make<ChartScrollbar>([this](RowRange range) {
            // The full range counts as no zoom at all. Kept as a zoom, it would leave isZoomed()
            // true and the zoom-out button in view.
            if (range == rows().all())
                handleZoomOut();
            else
                zoomToIndexes(range);
        });
        addChildAt(m_scrollbar, 0);
    } else {
        std::exchange(m_scrollbar, nullptr)->removeFromParent();
    }
    invalidateDisplayList();
}

// ---- Zoom ----

RowRange SerialChart::zoomedRows() const
{
    // Times win over row numbers, because new rows may have moved the same times to other indexes.
    if (m_zoom->times && rows().isDated())
        return rows().rowsBetween(m_zoom->times->first, m_zoom->times->second);
    // Only the end is cut. With rows 0 to 6, a zoom on 5 to 9 becomes 5 to 6; with rows 0 to 3 it
    // becomes 5 to 3, which is empty and makes callers drop it.
    return {m_zoom->rows.first, std::min(m_zoom->rows.last, rows().all().last)};
}

RowRange SerialChart::shownRows() const
{
    // New rows can leave the zoom empty before layOut() has ended it; all rows are shown in the
    // meantime.
    return m_zoom && zoomedRows().count() > 0 ? zoomedRows() : rows().all();
}

bool SerialChart::zoomToIndexes(RowRange range)
{
    if (range.count() <= 0 || !rows().all().contains(range.first) || !rows().all().contains(range.last))
        return false;
    m_zoom = Zoom{range};
    // The times of the first and last row are what lets zoomedRows() find the same span again in
    // new rows.
    if (rows().isDated())
        m_zoom->times = {rows().times()[range.first], rows().times()[range.last]};
    invalidateDisplayList();
    return true;
}

void SerialChart::zoomOut()
{
    m_zoom.reset();
    invalidateDisplayList();
}

void SerialChart::setZoomOutButton(std::shared_ptr<runtime::Sprite> button)
{
    if (m_zoomOutButton)
        m_zoomOutButton->removeFromParent();
    m_zoomOutButton = addChild(std::move(button));
    // Visibility is right at once, but the position has to wait for placeControls(), which knows
    // the plot.
    m_zoomOutButton->setVisible(isZoomed());
    invalidateDisplayList();
}

bool SerialChart::selectsTimes() const
{
    // With equal spacing, distances on the axis count rows and not time, so a selection is then
    // given in row numbers even if the rows are dated.
    return rows().isDated() && !m_model.categoryAxis->equalSpacing();
}

void SerialChart::zoomed(Selection selection)
{
    // A selection that zoomToIndexes() refuses, such as one that holds no row, leaves the present
    // zoom as it was.
    zoomToIndexes(selectsTimes() ? rows().rowsBetween(selection.start, selection.end)
                                 : RowRange{data::toInt32(selection.start), data::toInt32(selection.end)});
}

// ---- Layout ----

SerialModel SerialChart::currentModel() const
{
    SerialModel model = m_model;
    // Has to come before m_rows is copied: shownRows() calls rows(), which fills m_rows if it was
    // reset.
    model.shown = shownRows();
    model.rows = m_rows;
    model.usePrefix = usePrefix();
    return model;
}

void SerialChart::layOut(Scene& scene)
{
    // Done before the model is built, so that the shown rows and the corner button below agree
    // that the zoom is over. Going through handleZoomOut() lets a subclass take part.
    if (m_zoom && zoomedRows().count() <= 0)
        handleZoomOut();

    SerialModel model = currentModel();
    model.bounds = bounds();
    model.margins = marginsOf(*this);
    if (m_scrollbar)
        model.margins.setBottom(model.margins.bottom() + ChartScrollbar::HEIGHT + SCROLLBAR_GAP);
    model.text = chartTextFormat(*this);
    model.columnWidth = styleNumber("columnWidth", model.columnWidth);
    model.columnSpacing = styleNumber("columnSpacing");
    // Zero or less means no limit of its own, and the model keeps its default.
    if (const double widest = styleNumber("maxColumnWidth"); widest > 0)
        model.maxColumnWidth = widest;
    model.angle = styleNumber("angle");
    model.depth3D = styleNumber("depth3D");
    if (m_zoomOutButton && isZoomed())
        model.cornerButton = {m_zoomOutButton->width(), m_zoomOutButton->height()};

    m_plot = layOutSerial(std::move(model), scene);
    // Has to follow the new plot, whose frame and margins it reads.
    placeControls();
}

void SerialChart::placeControls()
{
    const QRectF& area = m_plot.frame.rect;
    if (m_zoomOutButton) {
        m_zoomOutButton->setVisible(isZoomed());
        // Aligns the visible corner, not the button's origin. If its content spans (-10, -5) to
        // (30, 15) and the plot's corner is (500, 20), the button goes to (470, 25).
        m_zoomOutButton->setPosition(area.topRight() - m_zoomOutButton->getBounds(m_zoomOutButton.get()).topRight());
    }
    if (m_scrollbar) {
        // Starts one gap inside the bottom margin that layOut() widened for the bar.
        const double top = bounds().bottom() - m_plot.model.margins.bottom() + SCROLLBAR_GAP;
        const QString field = graphs().empty() ? QString() : graphs().front()->valueField;
        // The preview gets the values of all rows, not just the zoomed ones, so that the shown
        // range can be marked within the whole.
        m_scrollbar->show({area.left(), top, area.width(), ChartScrollbar::HEIGHT}, rows().values(field, rows().all()),
                          shownRows());
    }
}

// ---- Pointer ----

std::optional<double> SerialChart::cursorPosition() const
{
    const auto pointer = pointerPosition();
    if (!m_cursor || !pointer || m_plot.model.shown.count() <= 0)
        return std::nullopt;
    // Outside a drag the cursor ends at the plot's edge. During one it stays, limited to the axis:
    // on a frame 400 long, a pointer at 450 gives 400.
    if (!m_selectedFrom && !m_plot.frame.rect.contains(*pointer))
        return std::nullopt;
    return limited(m_plot.frame.along(*pointer), 0, m_plot.frame.length());
}

void SerialChart::layOutOverlay(Scene& scene)
{
    // To be called only while there is a pointer position.
    const QPointF pointer = *pointerPosition();
    const std::optional<double> along = cursorPosition();
    if (along)
        m_cursor->addTo(scene, m_plot, *along, m_selectedFrom, balloonFormat());

    std::vector<Balloon> balloons;
    const auto addBalloonOf = [&](PlotItem item) {
        if (auto balloon = balloonOf(m_plot, item))
            balloons.push_back(std::move(*balloon));
    };
    // Value balloons show one row across the graphs. Without them, or while the cursor does not
    // show, only the item under the pointer gets one.
    if (along && m_cursor->valueBalloons) {
        for (const PlottedGraph& plotted : m_plot.graphs)
            addBalloonOf({&plotted, m_plot.categories.rowAt(*along)});
    } else if (const auto item = m_plot.itemAt(pointer)) {
        addBalloonOf(*item);
    }
    if (const HitRegion* region = m_plot.regionAt(pointer); region && !region->balloonText.isEmpty())
        balloons.push_back({region->balloonText, region->color, pointer});
    addBalloons(scene, balloons, runtime::inflated(bounds(), -1), balloonFormat());
}

// A label counts only if someone listens for its click, so that the pointing hand and the
// roll-over color promise nothing that a tap would not do. The result points into m_plot and ends
// with the next layout.
const HitRegion* SerialChart::tappableLabelAt(std::optional<QPointF> position) const
{
    const HitRegion* region = position ? m_plot.regionAt(*position) : nullptr;
    const bool isLabel = region && region->kind == HitRegion::Kind::CategoryLabel;
    return isLabel && hasEventListener(ChartEvent::CATEGORY_LABEL_CLICK) ? region : nullptr;
}

void SerialChart::pointerMoved()
{
    updateOverlay();

    const HitRegion* label = tappableLabelAt(pointerPosition());
    const std::optional<int> hovered = label ? std::optional(label->id) : std::nullopt;
    // The hovered label is part of the model, as its color is set in the layout; comparing old and
    // new avoids a layout for each move of the pointer.
    if (std::exchange(m_model.hoveredLabel, hovered) != hovered) {
        setCursor(label ? std::optional(Qt::PointingHandCursor) : std::nullopt);
        invalidateDisplayList();
    }

    const std::optional<double> along = cursorPosition();
    const std::optional<int> row = along ? std::optional(m_plot.categories.rowAt(*along)) : std::nullopt;
    // Legend values depend on the cursor's row and not on its exact place, so moves within one row
    // send nothing.
    if (std::exchange(m_cursorRow, row) != row)
        dispatchEvent(runtime::Event(LEGEND_CHANGED));
}

void SerialChart::onTap(QPointF position, MouseEvent& click)
{
    // The click that ends a selecting drag is stopped, so that it does not also act as a tap on
    // what lies below.
    if (m_pressSelected)
        click.stopImmediatePropagation();
    else if (const HitRegion* label = tappableLabelAt(position))
        dispatchEvent(ChartEvent(ChartEvent::CATEGORY_LABEL_CLICK, label->text, click));
    else if (const auto item = m_plot.itemAt(position))
        dispatchEvent(ChartEvent(ChartEvent::GRAPH_ITEM_CLICK, item->plotted->graph->title, click));
}

void SerialChart::onMouseDown(MouseEvent& event)
{
    // Reset before the early return, or else a past selection would swallow this press's tap.
    m_pressSelected = false;
    const std::optional<double> pressed = cursorPosition();
    if (!pressed || !m_cursor->zoomable)
        return;
    event.preventDefault();

    const auto follow = [this, pressed](QPointF stagePosition) {
        const QPointF position = globalToLocal(stagePosition);
        // Measured along the category axis alone. From a press at 100, a pointer at 104 selects
        // nothing yet; at 106 the selection starts from 100, and it goes on even if the pointer
        // returns to 102.
        if (std::abs(m_plot.frame.along(position) - *pressed) >= SHORTEST_SELECTION)
            m_selectedFrom = pressed;
        setPointerPosition(position);
    };
    m_drag.start(*this, follow, [this](QPointF) { finishSelection(); });
}

void SerialChart::finishSelection()
{
    // Read before m_selectedFrom is cleared: afterwards a pointer that was dragged out of the plot
    // would give no position.
    const std::optional<double> to = cursorPosition();
    const std::optional<double> from = std::exchange(m_selectedFrom, std::nullopt);
    // The drag stayed too short, so m_pressSelected remains false and the click is handled as a
    // tap.
    if (!from)
        return;
    m_pressSelected = true;
    setPointerPosition(std::nullopt);
    if (!to)
        return;

    // Ordering the ends here lets a drag go either way: from 300 back to 120 selects from the row
    // at 120 to the row at 300.
    const int first = m_plot.categories.rowAt(std::min(*from, *to));
    const int last = m_plot.categories.rowAt(std::max(*from, *to));
    // The row numbers come from the plot, so the times must come from its rows too. Those may be
    // undated although the current rows are not, hence the check for empty times.
    const std::vector<double>& times = m_plot.model.rows->times();
    zoomed(selectsTimes() && !times.empty() ? Selection{times[first], times[last]}
                                            : Selection{double(first), double(last)});
}

// ---- Legend ----

std::vector<LegendEntry> SerialChart::legendEntries(const QString& valueText) const
{
    const SerialModel model = currentModel();
    const std::optional<double> along = cursorPosition();
    const auto valueOf = [&](const Graph& graph) {
        // Under the cursor the loop looks at one row and gives no text if that has no number.
        // Otherwise it walks back from the last shown row: with 0 to 4 shown and no number in 4,
        // row 3 is used. The contains() test covers a cursor row of an older plot that the current
        // rows no longer have.
        const int first = along ? m_plot.categories.rowAt(*along) : model.shown.first;
        for (int row = along ? first : model.shown.last; row >= first && model.shown.contains(row); --row) {
            if (!std::isnan(plottedNumber(model.rows->row(row)[graph.valueField])))
                return model.itemText(graph.legendValueText.isEmpty() ? valueText : graph.legendValueText, graph, row);
        }
        return QString();
    };

    std::vector<LegendEntry> entries;
    for (int index = 0; index < int(graphs().size()); ++index) {
        const Graph& graph = *graphs()[index];
        if (graph.visibleInLegend) {
            // The index is the graph's place in graphs(), which setEntryHidden() takes back. It
            // can differ from the entry's own place: with the second of three graphs left out, the
            // entries carry 0 and 2.
            entries.push_back({index, graph.title, valueText.isEmpty() || graph.hidden ? QString() : valueOf(graph),
                               runtime::toColor(graph.legendColor.value_or(graph.mainColor()), graph.legendAlpha),
                               graph.hidden});
        }
    }
    return entries;
}

void SerialChart::setEntryHidden(int index, bool hidden)
{
    if (index >= 0 && index < int(graphs().size()))
        graphs()[index]->hidden = hidden;
    invalidateDisplayList();
}

} // namespace charting
