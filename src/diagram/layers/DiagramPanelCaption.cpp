/*
 * Sets up the caption bar of a panel and can write it to an SVG export, where the bar's length is
 * taken from the panel that holds it.
 */
#include "diagram/layers/DiagramPanelCaption.h"

#include "diagram/DiagramEvent.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/layers/SVGExport.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

DiagramPanelCaption::DiagramPanelCaption(DiagramView* view)
    : BandCaption(view, "panel", view->uiPanelTextFormat(), DiagramEvent::DIAGRAM_PANEL_CAPTION_DOUBLE_CLICKED)
{
}

DiagramPanel* DiagramPanelCaption::panel() const
{
    return dynamic_cast<DiagramPanel*>(parent());
}

DiagramPanelsContainer* DiagramPanelCaption::container() const
{
    return panel() ? panel()->container() : nullptr;
}

void DiagramPanelCaption::appendToSVGDocument(svg::SVGSVGElement* root)
{
    const DiagramPanel* owner = panel();
    if (!owner || !view())
        return;
    const double exportWidth = owner->globalhorizontalextent();
    // A collapsed panel's bar lies across it: an export width of 800 and a caption of 30 make 830.
    // An upright bar on the last panel ends with the content, not the panel's height.
    const double across = exportWidth > 0 ? exportWidth + expandedsize() : owner->width();
    const double upright = owner->lastpanel() ? owner->verticalextent() : owner->height();
    exportBar(*root, SVGExport::originOf(*this, *view()), collapsed() ? across : upright);
}

} // namespace dravlo::diagram
