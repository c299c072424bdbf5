#pragma once

#include "charting/Chart.h"
#include "charting/layout/PieLayout.h"

#include <QSet>

namespace charting {

/// One slice for each row. A tap on a slice is dispatched as a ChartEvent. A slice without a title, such as the one of
/// a pie that waits for its data, has no label, balloon or legend entry and takes no taps: nothing would name it.
///
/// Its styles are colors (in row order), labelsEnabled, labelRadius, labelText, balloonText, innerRadius (such as
/// "40%"), pullOutRadius, angle, depth3D, the four margins, color and fontSize. Its templates know the tags title,
/// value and percents, and the members of the row.
class PieChart : public Chart {
public:
    /// The members of a row that make its slice.
    struct Fields {
        QString title;
        QString value;
        QString alpha;
        QString pulled;
        QString visibleInLegend;
    };

    void setFields(Fields fields);
    /// Shown on a plain disc where there are slices but all that are not hidden are 0.
    void setEmptyText(const QString& text);
    std::vector<Slice> slices() const;

    std::vector<LegendEntry> legendEntries(const QString& valueText) const override;
    /// A slice is known by its title, so it stays hidden when new rows come.
    void setEntryHidden(int index, bool hidden) override;

protected:
    void init() override;
    void layOut(Scene& scene) override;
    void layOutOverlay(Scene& scene) override;
    void onTap(QPointF position, runtime::MouseEvent& click) override;

private:
    /// A slice's title, and how many slices before it have the same.
    using SliceKey = std::pair<QString, int>;

    /// One text for each slice.
    QStringList sliceTexts(const QString& pattern, const std::vector<Slice>& slices) const;
    std::vector<SliceKey> sliceKeys() const;
    std::optional<int> sliceAt(QPointF position) const;

    Fields m_fields;
    QString m_emptyText;
    QSet<SliceKey> m_hidden;
    /// As of the last layout.
    std::vector<Slice> m_shownSlices;
    QStringList m_balloonTexts;
    std::vector<SliceRegion> m_regions;
};

} // namespace charting
