/*
 * Picks the layers in which a link between two lanes belongs, by climbing from lane to panel to
 * container until one holds both, and tells from a layer's owner which of these levels it serves.
 */
#include "diagram/view/LinkScope.h"

#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/view/DiagramLink.h"

namespace dravlo::diagram {

LinkScope LinkScope::between(const DiagramLane& a, const DiagramLane& b)
{
    // Settled before any panel is asked for, so a lane without a panel still has a scope for links
    // within itself.
    if (&a == &b)
        return {a.linkslayer(), a.annotationslayer()};
    const DiagramPanel* const panel = a.panel();
    if (!panel || !b.panel())
        return {};
    if (panel == b.panel())
        return {panel->linkslayer(), panel->annotationslayer()};
    const DiagramPanelsContainer* const panels = panel->container();
    return panels ? LinkScope{panels->linkslayer(), panels->annotationslayer()} : LinkScope();
}

QString LinkScope::nameOf(const DiagramLayer* layer)
{
    if (!layer)
        return {};
    if (layer->lane())
        return DiagramLink::LANESCOPE;
    if (dynamic_cast<DiagramPanel*>(layer->parent()))
        return DiagramLink::PANELSCOPE;
    return dynamic_cast<DiagramPanelsContainer*>(layer->parent()) ? DiagramLink::VIEWSCOPE : QString();
}

} // namespace dravlo::diagram
