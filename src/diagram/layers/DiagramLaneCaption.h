#pragma once

#include "diagram/layers/BandCaption.h"

namespace dravlo::diagram {

class DiagramLane;

/// The caption of a lane. It lies inside the lane, over its objects.
class DiagramLaneCaption final : public BandCaption {
public:
    explicit DiagramLaneCaption(DiagramView* view);

    DiagramLane* lane() const;
    /// `root` is the lane's own area of the export.
    void appendToSVGDocument(svg::SVGSVGElement* root) override;
};

} // namespace dravlo::diagram
