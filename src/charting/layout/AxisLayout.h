#pragma once

#include "charting/layout/SerialPlot.h"

namespace charting {

/// The side of the plot on which an axis stands.
Qt::Edge edgeOf(bool horizontal, bool farSide);

/// What laying out a value axis and the category axis have in common. Places on the axis are points of the plot's
/// front plane.
class AxisLayout {
public:
    Qt::Edge edge() const { return m_edge; }

protected:
    AxisLayout(SerialPlot& plot, Scene& scene, const Axis& axis, Qt::Edge edge);

    bool isHorizontal() const { return m_edge == Qt::TopEdge || m_edge == Qt::BottomEdge; }
    /// Between the plot and the labels.
    double labelDistance() const { return m_look.text.toFont().pixelSize() / 2.0; }
    double extentAlong(const Caption& label) const;
    double extentAcross(const Caption& label) const;
    /// The most that labels may take from the plot.
    double mostRoom() const;

    /// False where such a label would leave next to nothing of the plot: a tiny chart does better without.
    bool hasRoomFor(const Caption& label) const;
    /// Puts a label beside the axis, level with `place` and inside the chart. A slanted one points at its place.
    void putBeside(Caption& label, QPointF place) const;
    /// A slanted label near an end of the axis has only the room up to the chart's edge.
    double longestLabelAt(QPointF place) const;
    /// Whether two labels are far enough apart to be read as two.
    bool areApart(const Caption& a, const Caption& b) const;

    void addAxisLine();
    /// A line across the plot: on the back plane, and along the side or floor that leads there.
    void addCrossLine(QLineF front, const Stroke& stroke);

    SerialPlot& m_plot;
    Scene& m_scene;
    AxisLook m_look;

private:
    /// How far a slanted label runs along the axis, away from its place, for each pixel of its length.
    QPointF leanOf(double rotation) const;

    Qt::Edge m_edge;
};

} // namespace charting
