/*
 * Turns rows into slices and keeps what the last layout made of them: regions, balloon texts and
 * the slices as drawn. Hovering and taps use these three, which share the row's index and must be
 * replaced together. Legend entries are built from the rows afresh and do not wait for a layout.
 * Which slices are hidden is kept apart from the rows, by title and occurrence.
 */
#include "charting/PieChart.h"

#include "charting/ChartEvent.h"
#include "charting/model/LabelTemplate.h"
#include "charting/model/SerialData.h"
#include "charting/scene/Labels.h"
#include "components/StyleManager.h"
#include "runtime/input/MouseEvent.h"

namespace charting {
namespace {

using data::Value;

constexpr runtime::Rgb UNCOLORED = 0x9AA5B1;

// A slice with a blank title gets no label, balloon, click event or legend entry.
bool hasTitle(const Slice& slice)
{
    return !slice.title.trimmed().isEmpty();
}

} // namespace

void PieChart::init()
{
    Chart::init();
    static const Value defaults = Value::map({{"labelsEnabled", true},
                                              {"labelRadius", 20},
                                              {"labelText", "[[title]]: [[percents]]%"},
                                              {"balloonText", "[[title]]: [[percents]]% ([[value]])"}});
    setDefaultStyles(defaults);
}

void PieChart::setFields(Fields fields)
{
    m_fields = std::move(fields);
    invalidateData();
}

void PieChart::setEmptyText(const QString& text)
{
    m_emptyText = text;
    invalidateDisplayList();
}

std::vector<PieChart::SliceKey> PieChart::sliceKeys() const
{
    // Counts the earlier rows of the same title, so that equal titles can be hidden separately: A,
    // B, A gives (A, 0), (B, 0), (A, 1). There is one key for each row, in order.
    QHash<QString, int> seen;
    std::vector<SliceKey> keys;
    for (const Value& row : dataProvider().values()) {
        const QString title = row[m_fields.title].toString();
        keys.emplace_back(title, seen[title]++);
    }
    return keys;
}

std::vector<Slice> PieChart::slices() const
{
    const Value colors = getStyle("colors");
    std::vector<Slice> all;
    for (const SliceKey& key : sliceKeys()) {
        // No row is skipped, so the number of slices so far is also the row's index.
        const int index = int(all.size());
        const Value row = dataProvider()[index];
        // Colors repeat: with 3 of them, row 4 takes the one at 1. The max() avoids a remainder by
        // 0 when the list is empty.
        const runtime::Rgb color = components::toRgb(colors[index % std::max(colors.size(), 1)], UNCOLORED);
        const double alpha = plottedNumber(row[m_fields.alpha]);
        all.push_back({.title = key.first,
                       .value = plottedNumber(row[m_fields.value]),
                       .color = runtime::toColor(color, std::isnan(alpha) ? 1 : alpha),
                       .pulled = row[m_fields.pulled].toBool(),
                       .hidden = m_hidden.contains(key),
                       .visibleInLegend = row[m_fields.visibleInLegend].valueOr(true).toBool()});
    }
    return all;
}

QStringList PieChart::sliceTexts(const QString& pattern, const std::vector<Slice>& slices) const
{
    // Only drawn slices count, so the shares of the rest still make up the whole. With 50, 30 and
    // an undrawn 20, the total is 80 and the first has 62.5 percent.
    double total = 0;
    for (const Slice& slice : slices)
        total += slice.isDrawn() ? slice.value : 0;

    QStringList texts;
    for (const Slice& slice : slices) {
        texts.append(fillTemplate(pattern, [&](const QString& name) {
            if (name == u"title")
                return slice.title;
            if (name == u"value")
                return formatValue(slice.value, usePrefix());
            if (name == u"percents")
                return formatShare(slice.isDrawn() ? slice.value : 0, total);
            // Other names are read from the row. The text is appended only after it is filled, so
            // the size is still the current row's index; this needs `slices` to hold all rows in
            // order.
            return dataProvider()[texts.size()][name].toString();
        }));
    }
    return texts;
}

void PieChart::layOut(Scene& scene)
{
    // The style innerRadius is a percentage, so 40 becomes a share of 0.4.
    PieModel model{.slices = slices(),
                   .bounds = bounds(),
                   .margins = marginsOf(*this),
                   .text = chartTextFormat(*this),
                   .labelRadius = styleNumber("labelRadius"),
                   .innerShare = getStyle("innerRadius").parseFloat() / 100,
                   .pullOutRadius = styleNumber("pullOutRadius"),
                   .angle = styleNumber("angle"),
                   .depth3D = styleNumber("depth3D"),
                   .emptyText = m_emptyText};
    // The labels are filled in before layOutPie(), which receives them with the slices.
    if (styleFlag("labelsEnabled")) {
        const QStringList labels = sliceTexts(styleText("labelText"), model.slices);
        for (int index = 0; index < labels.size(); ++index) {
            if (hasTitle(model.slices[index]))
                model.slices[index].label = labels[index].trimmed();
        }
    }
    m_regions = layOutPie(model, scene);
    // Uses the slices before they are moved away below.
    m_balloonTexts = sliceTexts(styleText("balloonText"), model.slices);
    m_shownSlices = std::move(model.slices);
}

std::optional<int> PieChart::sliceAt(QPointF position) const
{
    // Gives the index that the region carries, which is the row's, and not the region's place in
    // the list.
    for (const SliceRegion& region : m_regions) {
        if (region.face.contains(position))
            return region.index;
    }
    return std::nullopt;
}

void PieChart::layOutOverlay(Scene& scene)
{
    // Can be read unchecked, as updateOverlay() calls this only while there is a pointer.
    const QPointF pointer = *pointerPosition();
    if (const auto index = sliceAt(pointer); index && hasTitle(m_shownSlices[*index])) {
        // Keeps the balloon 1 inside the chart's edge.
        addBalloons(scene, {{m_balloonTexts[*index], m_shownSlices[*index].color, pointer}},
                    runtime::inflated(bounds(), -1), balloonFormat());
    }
}

void PieChart::onTap(QPointF position, runtime::MouseEvent& click)
{
    // Takes the title from the slices as drawn, so the event names what was tapped even if the
    // rows have changed since.
    if (const auto index = sliceAt(position); index && hasTitle(m_shownSlices[*index]))
        dispatchEvent(ChartEvent(ChartEvent::SLICE_CLICK, m_shownSlices[*index].title, click));
}

std::vector<LegendEntry> PieChart::legendEntries(const QString& valueText) const
{
    const std::vector<Slice> all = slices();
    const QStringList values = sliceTexts(valueText, all);
    std::vector<LegendEntry> entries;
    for (int index = 0; index < int(all.size()); ++index) {
        const Slice& slice = all[index];
        // Entries that are left out do not shift the others' index, which setEntryHidden() takes
        // as a row's.
        if (slice.visibleInLegend && hasTitle(slice))
            entries.push_back(
                {index, slice.title, slice.hidden ? QString() : values[index], slice.color, slice.hidden});
    }
    return entries;
}

void PieChart::setEntryHidden(int index, bool hidden)
{
    const std::vector<SliceKey> keys = sliceKeys();
    // A legend may still hold an index from before the rows became fewer.
    if (index < 0 || index >= int(keys.size()))
        return;
    // What is stored is the key and not the index, so the choice follows a title that moves to
    // another row.
    if (hidden)
        m_hidden.insert(keys[index]);
    else
        m_hidden.remove(keys[index]);
    // Also reaches the legend, as the layout that follows dispatches LEGEND_CHANGED.
    invalidateDisplayList();
}

} // namespace charting
