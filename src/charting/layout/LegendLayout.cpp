/*
 * Arranges the legend's entries in a row or a grid, draws them and returns the regions that
 * respond to taps. cellsFor() measures the entries and places their cells from (0, 0);
 * layOutLegend() then derives the size and overflow, moves the cells by margins and scroll, and
 * has addEntry() draw those in view. Cell widths and drawn texts must follow the same constants,
 * or texts would run out of their cells.
 */
#include "charting/layout/LegendLayout.h"

#include "charting/scene/Labels.h"

namespace charting {
namespace {

constexpr QRgb SWITCHED_OFF_COLOR = 0x9AA5B1;
// In font sizes.
constexpr double MARKER_SIZE = 1.1;
constexpr double MARKER_ROOM = 1.7;
constexpr double SPACING = 0.8;
/// The value column grows in such steps, so that it rests while the cursor changes the values.
constexpr double VALUE_WIDTH_STEP = 4;

double widthOf(const LegendEntry& entry, const LegendModel& model)
{
    const double size = model.text.toFont().pixelSize();
    const double labelled = MARKER_ROOM * size + lineOf(entry.title, model.text).width();
    if (!model.showsValues)
        return labelled;
    const double steps = std::ceil(lineOf(entry.value, model.text).width() / (VALUE_WIDTH_STEP * size));
    // At a font size of 10 a step is 40 pixels, so a value 25 wide reserves 40 and one 45 wide
    // reserves 80. An empty value still reserves one step, so the entry does not jump when a value
    // appears.
    return labelled + (SPACING + std::max(1.0, steps) * VALUE_WIDTH_STEP) * size;
}

/// A cell for each entry, from (0, 0).
std::vector<QRectF> cellsFor(const LegendModel& model, double room)
{
    const double height = lineOf({}, model.text).height();
    const double gap = model.gap.width() + 2 * SPACING * model.text.toFont().pixelSize();
    std::vector<QRectF> cells;
    double widest = 0;
    for (const LegendEntry& entry : model.entries) {
        cells.emplace_back(cells.empty() ? 0 : cells.back().right() + gap, 0, widthOf(entry, model), height);
        widest = std::max(widest, cells.back().width());
    }
    const int count = int(cells.size());
    // Without a column limit, entries that fit in one row keep their own widths. Otherwise they
    // all get equal cells below.
    if (count == 0 || (model.maxColumns == 0 && cells.back().right() <= room))
        return cells;

    // The last column has no gap after it, hence the gap added to the room. With a room of 300, a
    // widest entry of 90 and a gap of 10, 310 / 100 gives 3 columns, which take 290.
    const int columns = int(limited((room + gap) / (widest + gap), 1, model.maxColumns > 0 ? model.maxColumns : count));
    // A single column fills the room, which puts its values at the far edge.
    const double width = columns == 1 ? std::max(room, widest) : widest;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        cells[i] = {i % columns * (width + gap), row * (height + model.gap.height()), width, height};
    }
    return cells;
}

LegendRegion addEntry(Scene& scene, const LegendEntry& entry, const QRectF& cell, const LegendModel& model,
                      bool inColumns)
{
    runtime::TextFormat format = model.text;
    format.size = format.toFont().pixelSize();
    if (entry.hidden)
        format.color = SWITCHED_OFF_COLOR;

    const double side = MARKER_SIZE * format.size;
    const QRectF marker(cell.left(), cell.center().y() - side / 2, side, side);
    const double radius = side / 5;
    // A hidden entry gets an outline for a marker, or nothing here when the model uses switch
    // icons.
    if (!entry.hidden)
        scene.add(Figure{roundedPath(marker, radius), entry.color});
    else if (!model.switchIcons)
        scene.add(Figure{roundedPath(runtime::inflated(marker, -0.5), radius), {}, {QColor(SWITCHED_OFF_COLOR)}});

    const double labelLeft = cell.left() + MARKER_ROOM * format.size;
    Caption label{lineOf(entry.title, format)};
    label.center = {labelLeft + label.text.width() / 2, cell.center().y()};
    scene.add(label);
    if (!entry.value.isEmpty()) {
        Caption value{lineOf(entry.value, format)};
        // In a column the digits line up; in a row a value must stay near its own label.
        const double left =
            inColumns ? cell.right() - value.text.width() : label.bounds().right() + SPACING * format.size;
        value.center = {left + value.text.width() / 2, cell.center().y()};
        scene.add(std::move(value));
    }

    // The gaps take taps too.
    const QRectF reach = cell.adjusted(-model.gap.width(), -model.gap.height() / 2, 0, model.gap.height() / 2);
    // The reach is split where the label starts, so that the marker and the label can respond
    // separately.
    return {entry,
            {reach.topLeft(), QPointF(labelLeft, reach.bottom())},
            {QPointF(labelLeft, reach.top()), reach.bottomRight()},
            marker};
}

} // namespace

LegendPlot layOutLegend(const LegendModel& model, Scene& scene)
{
    const std::vector<QRectF> cells = cellsFor(model, model.size.shrunkBy(model.margins).width());
    QRectF all;
    for (const QRectF& cell : cells)
        all |= cell;

    const QSizeF entries = all.size().grownBy(model.margins);
    LegendPlot plot{entries.expandedTo(model.size)};
    // A fixed height wins over what the entries need, and the rest becomes overflow: 260 pixels of
    // entries in a height of 200 leave 60, which is also the furthest that the legend scrolls.
    if (model.size.height() > 0) {
        plot.size.setHeight(model.size.height());
        plot.overflow = std::max(0.0, entries.height() - plot.size.height());
    }
    scene.add(Box{{QPointF(), plot.size}, model.background, model.border});

    const bool cut = plot.overflow > 0;
    const QRectF view = runtime::inflated(QRectF(QPointF(), plot.size), -std::max(0.0, model.border.width));
    if (cut)
        scene.add(Clip{view});
    const double scroll = limited(model.scroll, 0, plot.overflow);
    // A last cell below the first row shows that the entries were wrapped into a grid.
    const bool inColumns = model.maxColumns == 1 || (!cells.empty() && cells.back().top() > 0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const QRectF cell = cells[i].translated(model.margins.left(), model.margins.top() - scroll);
        // Entries scrolled out of view are neither drawn nor given a region.
        if (!cell.intersects(view))
            continue;
        LegendRegion region = addEntry(scene, model.entries[i], cell, model, inColumns);
        if (cut) {
            // Clipping affects only what is drawn, so the regions of partly visible entries are
            // cut to the view separately.
            region.marker &= view;
            region.label &= view;
        }
        plot.regions.push_back(region);
    }
    if (cut)
        scene.add(Clip{});
    return plot;
}

} // namespace charting
