#pragma once

#include "diagram/layers/DiagramCaption.h"

namespace dravlo::diagram {

/// The caption of a lane or panel. It stands upright along the left edge of an expanded band, and lies across a
/// collapsed one.
class BandCaption : public DiagramCaption {
public:
    bool collapsed() const final { return parent() && parent()->height() <= collapsedsize(); }

protected:
    using DiagramCaption::DiagramCaption;

    /// Exports the bar and the title at `origin`; the bar is `length` long in whichever way it runs.
    void exportBar(svg::SVGSVGElement& root, QPointF origin, double length) const;

private:
    void measure() final;
    void draw() final;
    void layOutAcross(double margin);
    void layOutUpright(double margin);

    QSizeF barSize() const;
    runtime::Rgb printColor() const;
    /// Where the label's box must start for its letters to sit in the middle of the bar's thickness.
    double labelInset() const;
};

} // namespace dravlo::diagram
