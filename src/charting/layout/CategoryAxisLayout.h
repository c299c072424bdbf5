#pragma once

#include "charting/layout/AxisLayout.h"

namespace charting {

/// Lays out the category axis of a plot: its grid, bands and labels. Labels never collide: they are shortened while
/// that leaves them readable, and thinned out beyond that. layOutSerial() calls the steps in order.
class CategoryAxisLayout final : public AxisLayout {
public:
    CategoryAxisLayout(SerialPlot& plot, Scene& scene);

    /// What its labels take.
    double room() const;

    /// These need the plot's frame and category scale.
    void addGrid();
    void addBands();
    void addLineAndLabels();

private:
    struct Tick {
        int id;
        double position;
        QString text;
        bool hasGridLine;
    };

    Caption widestLabel() const;
    QString withinLengthLimit(const QString& text) const;
    bool showsLabels() const { return m_axis.labelsEnabled() && hasRoomFor(m_widest); }
    bool labelsLieAlong() const { return isHorizontal() && m_look.labelRotation == 0; }
    /// How far apart labels like `label` must stand.
    double pitchOf(const Caption& label) const;

    void chooseRowTicks();
    void chooseDateTicks();
    void addLabel(const Tick& tick, std::optional<Caption>& previous);

    const CategoryAxis& m_axis;
    Caption m_widest;
    double m_labelWidth; ///< Wider labels are shortened.
    std::vector<Tick> m_ticks;
};

} // namespace charting
