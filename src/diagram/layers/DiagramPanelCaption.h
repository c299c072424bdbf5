#pragma once

#include "diagram/layers/BandCaption.h"

namespace dravlo::diagram {

class DiagramPanel;
class DiagramPanelsContainer;

/// The caption of a panel. It stands left of the panel's lanes.
class DiagramPanelCaption final : public BandCaption {
public:
    explicit DiagramPanelCaption(DiagramView* view);

    DiagramPanel* panel() const;
    DiagramPanelsContainer* container() const;
    /// The panel leaves its caption out of an export; an application that wants it calls this.
    void appendToSVGDocument(svg::SVGSVGElement* root) override;
};

} // namespace dravlo::diagram
