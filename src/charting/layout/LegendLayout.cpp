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

struct EntryWidths {
    double label = 0;
    double value = 0;
};

EntryWidths widestOf(const LegendModel& model)
{
    EntryWidths widest;
    for (const LegendEntry& entry : model.entries) {
        widest.label = std::max(widest.label, lineOf(entry.title, model.text).width());
        widest.value = std::max(widest.value, lineOf(entry.value, model.text).width());
    }
    const double step = VALUE_WIDTH_STEP * model.text.size;
    widest.value = model.showsValues ? std::max(1.0, std::ceil(widest.value / step)) * step + SPACING * model.text.size : 0;
    return widest;
}

LegendRegion addEntry(Scene& scene, const LegendEntry& entry, const QRectF& cell, const LegendModel& model)
{
    runtime::TextFormat format = model.text;
    if (entry.hidden)
        format.color = SWITCHED_OFF_COLOR;

    const double side = MARKER_SIZE * format.size;
    const QRectF marker(cell.left(), cell.center().y() - side / 2, side, side);
    const double radius = side / 5;
    if (entry.hidden)
        scene.add(Figure{roundedPath(runtime::inflated(marker, -0.5), radius), {}, {QColor(SWITCHED_OFF_COLOR)}});
    else
        scene.add(Figure{roundedPath(marker, radius), entry.color});

    const double labelLeft = cell.left() + MARKER_ROOM * format.size;
    Caption label{lineOf(entry.title, format)};
    label.center = {labelLeft + label.text.width() / 2, cell.center().y()};
    scene.add(std::move(label));
    if (!entry.value.isEmpty()) {
        Caption value{lineOf(entry.value, format)};
        value.center = {cell.right() - value.text.width() / 2, cell.center().y()};
        scene.add(std::move(value));
    }

    // The gaps take taps too.
    const QRectF reach = cell.adjusted(-model.gap.width(), -model.gap.height() / 2, 0, model.gap.height() / 2);
    return {entry, {reach.topLeft(), QPointF(labelLeft, reach.bottom())}, {QPointF(labelLeft, reach.top()), reach.bottomRight()}};
}

} // namespace

LegendPlot layOutLegend(const LegendModel& model, Scene& scene)
{
    const QMarginsF& margins = model.margins;
    const int count = int(model.entries.size());
    const EntryWidths widest = widestOf(model);
    const double entryWidth = MARKER_ROOM * model.text.size + widest.label + widest.value;
    const double lineHeight = lineOf({}, model.text).height();
    const QSizeF gap(model.gap.width() + 2 * SPACING * model.text.size, model.gap.height());

    const double room = model.size.width() - margins.left() - margins.right();
    const int most = std::max(1, model.maxColumns > 0 ? std::min(model.maxColumns, count) : count);
    const int columns = int(limited((room + gap.width()) / (entryWidth + gap.width()), 1, most));
    const int rows = (count + columns - 1) / columns;
    const QSizeF needed(count > 0 ? entryWidth : 0, std::max(0.0, rows * (lineHeight + gap.height()) - gap.height()));

    LegendPlot plot{needed.grownBy(margins).expandedTo(model.size)};
    scene.add(Box{{QPointF(), plot.size}, model.background, model.border});

    // A single column of values stands at the legend's right edge.
    const double cellWidth = model.maxColumns == 1 ? std::max(room, entryWidth) : entryWidth;
    for (int i = 0; i < count; ++i) {
        const QRectF cell(margins.left() + i % columns * (cellWidth + gap.width()),
                          margins.top() + i / columns * (lineHeight + gap.height()), cellWidth, lineHeight);
        plot.regions.push_back(addEntry(scene, model.entries[i], cell, model));
    }
    return plot;
}

} // namespace charting
