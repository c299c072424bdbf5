#pragma once

#include "diagram/layers/DiagramCaption.h"
#include "diagram/ui/Utils.h"

namespace dravlo::diagram {

class DiagramColumn;
class DiagramColumnContainer;

/// The caption of a column, drawn over the band of the columns container. All but the first have a notch in their left
/// side, so that they read as a row of chevrons.
class DiagramColumnCaption final : public DiagramCaption {
public:
    /// What an export leaves free at the right of the band.
    static constexpr double EXPORT_RIGHT_MARGIN = 30;

    explicit DiagramColumnCaption(DiagramView* view);

    DiagramColumn* column() const;
    DiagramColumnContainer* container() const;
    bool collapsed() const override { return parent() && parent()->width() <= collapsedsize(); }
    void appendToSVGDocument(svg::SVGSVGElement* root) override;

private:
    void measure() override;
    void draw() override;
    bool swallowsClick(Button which) const override { return which != Button::Add; }

    /// Open at the right, where the next caption begins.
    Path outline(double width) const;
    void layOutControls();
};

} // namespace dravlo::diagram
