/*
 * Sets up the shared band caption for lanes and writes it into an SVG export, sized by the lane
 * that is its parent.
 */
#include "diagram/layers/DiagramLaneCaption.h"

#include "diagram/DiagramEvent.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

DiagramLaneCaption::DiagramLaneCaption(DiagramView* view)
    : BandCaption(view, "lane", view->uiLaneTextFormat(), DiagramEvent::DIAGRAM_LANE_CAPTION_DOUBLE_CLICKED)
{
}

DiagramLane* DiagramLaneCaption::lane() const
{
    return dynamic_cast<DiagramLane*>(parent());
}

void DiagramLaneCaption::appendToSVGDocument(svg::SVGSVGElement* root)
{
    // With an export size of 800 by 200 it passes 800 when collapsed, otherwise 200.
    if (const DiagramLane* owner = lane())
        exportBar(*root, {}, collapsed() ? owner->exportSize().width() : owner->exportSize().height());
}

} // namespace dravlo::diagram
