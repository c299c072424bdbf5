#pragma once

#include "charting/Chart.h"
#include "charting/ChartCursor.h"
#include "components/PointerDrag.h"

namespace charting {

class ChartScrollbar;

/// Graphs over a category axis and one or two value axes. The component keeps the state (rows, zoom, cursor) and
/// answers the pointer; layOutSerial() makes the geometry. Taps are dispatched as ChartEvents.
///
/// Its styles are color, fontSize, balloonFontSize, the four margins, columnWidth, maxColumnWidth, columnSpacing, angle
/// and depth3D.
class SerialChart : public Chart {
public:
    /// What was dragged over: two rows, or two times on a time axis whose spacing is not equal. Never backwards.
    struct Selection {
        double start;
        double end;
    };

    SerialChart();
    ~SerialChart() override;

    void invalidateData() override;
    /// The rows as the chart reads them.
    const SerialData& rows() const;
    void setCategoryField(const QString& field);

    const std::vector<std::shared_ptr<Graph>>& graphs() const { return m_model.graphs; }
    void setGraphs(std::vector<std::shared_ptr<Graph>> graphs);
    void setAxes(std::shared_ptr<CategoryAxis> categoryAxis, std::vector<std::shared_ptr<ValueAxis>> valueAxes);

    void setRotate(bool rotate);
    bool columnsAboveLines() const { return m_model.columnsAboveLines; }
    void setColumnsAboveLines(bool above);

    const std::optional<ChartCursor>& chartCursor() const { return m_cursor; }
    void setChartCursor(std::optional<ChartCursor> cursor);
    /// It previews the first graph.
    bool hasScrollbar() const { return m_scrollbar != nullptr; }
    void setScrollbarShown(bool shown);

    /// A zoom outlasts new rows: on a time axis it keeps its times, on any other its row numbers. It ends when it would
    /// show nothing.
    bool isZoomed() const { return m_zoom.has_value(); }
    RowRange shownRows() const;
    /// False, with nothing changed, for a range outside the rows.
    bool zoomToIndexes(RowRange range);
    void zoomOut();
    /// The button is shown in the plot's corner while the chart is zoomed.
    void setZoomOutButton(std::shared_ptr<runtime::Sprite> button);
    /// Acts on the cursor's selection.
    virtual void zoomed(Selection selection);
    virtual void handleZoomOut() { zoomOut(); }

    /// Values are those under the cursor, else each graph's last shown one.
    std::vector<LegendEntry> legendEntries(const QString& valueText) const override;
    void setEntryHidden(int index, bool hidden) override;

    /// As of the last layout.
    const SerialPlot& plot() const { return m_plot; }

protected:
    void init() override;
    void layOut(Scene& scene) override;
    void layOutOverlay(Scene& scene) override;
    void onTap(QPointF position, runtime::MouseEvent& click) override;
    void pointerMoved() override;

    bool selectsTimes() const;

private:
    struct Zoom {
        RowRange rows;
        std::optional<std::pair<double, double>> times;
    };

    RowRange zoomedRows() const;
    SerialModel currentModel() const;
    void placeControls();

    /// Where the cursor stands on the category axis; none when it does not show.
    std::optional<double> cursorPosition() const;
    const HitRegion* tappableLabelAt(std::optional<QPointF> position) const;
    void onMouseDown(runtime::MouseEvent& event);
    void finishSelection();

    SerialModel m_model;
    mutable std::shared_ptr<const SerialData> m_rows;
    QString m_categoryField;
    SerialPlot m_plot;

    std::optional<Zoom> m_zoom;
    std::shared_ptr<runtime::Sprite> m_zoomOutButton;
    std::shared_ptr<ChartScrollbar> m_scrollbar;

    std::optional<ChartCursor> m_cursor;
    std::optional<int> m_cursorRow;
    std::optional<double> m_selectedFrom;
    bool m_pressSelected = false; ///< The click that ends such a press is no tap.
    components::PointerDrag m_drag;
};

} // namespace charting
