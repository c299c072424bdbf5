#pragma once

#include "charting/layout/AxisLayout.h"

namespace charting {

/// Lays out one value axis of a plot: its scale, grid, labels and guides. layOutSerial() calls the steps in order.
class ValueAxisLayout final : public AxisLayout {
public:
    ValueAxisLayout(SerialPlot& plot, int index, Scene& scene);

    /// Whether any graph on the axis has a value to show. Without, it has neither labels nor guides.
    bool hasValues() const { return !m_values.isEmpty(); }
    /// How far its first and last label reach past its ends.
    double overhang() const;

    /// Needs the plot's breadth, and the scales of the axes before it.
    ValueScale chooseScale();
    /// What its labels take; known once the scale is.
    double room() const;

    void addGrid();
    void addLine();
    void addGuides();
    /// `taken` holds what stands in the plot so far; the guides' labels keep clear of it and join it.
    void addLabels(std::vector<QRectF>& taken);

private:
    Extent extentOfValues() const;
    Extent withHeadroom(Extent extent) const;
    bool showsLabels() const;
    bool isOnScale(const ValueGuide& guide) const;
    QLineF lineAt(double value) const;
    Caption guideLabel(const ValueGuide& guide) const;
    void addInsideLabel(const ValueGuide& guide, std::vector<QRectF>& taken);
    /// Where the plate of a horizontal guide's label goes, `offset` away from its line.
    QRectF placeBesideLine(QSizeF size, double lineY, double offset, const std::vector<QRectF>& taken) const;
    std::vector<Caption> outsideLabels() const;
    void addTickLabels(const std::vector<Caption>& others);

    const ValueAxis& m_axis;
    int m_index;
    Extent m_values;
    std::vector<Caption> m_tickLabels;
};

} // namespace charting
