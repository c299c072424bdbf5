/*
 * Computes all cells first and plays them only when their surroundings have the right size. `run`
 * goes through the columns in order, has the proxy lay out the cell in each lane, and keeps the
 * results in `m_cells` and the depth of each lane in `m_bottoms`. Columns and panels are then
 * resized, and `m_runningResizes` counts the resizes that have yet to report their end. Both `run`
 * and each ending resize call `playWhenResized`, which goes ahead only at a count of zero.
 */
#include "diagram/proxies/MultiLayout.h"

#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/proxies/MVRProxy.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramView.h"

#include <unordered_set>

namespace dravlo::diagram {

void MultiLayout::run(layouts::LayoutType type)
{
    const DiagramView& view = *m_proxy.view();
    double shift = 0;
    for (DiagramColumn* column : view.columns()->getColumns()) {
        if (view.multicolumn() && column->collapsed())
            continue;
        // The shift adds up: if the first column widens by 40 and the second by 25, the third is
        // laid out 65 further right, where it will stand once both have grown.
        shift += layOutColumn(*column, type, shift);
        // Unless columns are shown, every one of them answers with the whole lane.
        if (!view.multicolumn())
            break;
    }
    for (DiagramPanel* panel : view.panels()->getPanels())
        growPanel(*panel);
    playWhenResized();
}

double MultiLayout::layOutColumn(DiagramColumn& column, layouts::LayoutType type, double shift)
{
    const DiagramView& view = *m_proxy.view();
    double needed = 0;
    for (const DiagramLane* lane : view.panels()->getLanes()) {
        const double left = Utils::convert(&column, lane, QPointF()).x() + shift;
        const auto sprites = objectsOfType<DiagramSprite>(view.getGridObjects(lane, &column, ObjectClass::Sprite));
        if (auto cell = m_proxy.layOutCell(type, sprites, {left, 0})) {
            const QPointF reach = cell->reach();
            // `reach` is measured from the lane's origin, so `left` is taken off to get a width: a
            // reach of 520 with `left` at 300 needs 220.
            needed = std::max(needed, reach.x() - left);
            m_bottoms[lane] = std::max(m_bottoms[lane], reach.y());
            m_cells.push_back(std::move(*cell));
        }
    }

    // A column 200 wide that needs 260 answers 60, and one that needs 180 keeps its width and
    // answers 0.
    const double width = column.explicitOrMeasuredWidth();
    if (needed <= width || !view.multicolumn())
        return 0;
    if (column.fitToContent(true, needed, resizeEnded()))
        ++m_runningResizes;
    return needed - width;
}

void MultiLayout::growPanel(DiagramPanel& panel)
{
    // A band that is alone in its stack is never animated, and never reports an end.
    const auto grow = [this](components::UIComponent& band, double height, const auto& resize) {
        if (band.explicitOrMeasuredHeight() >= height)
            return;
        if (resize(band.explicitOrMeasuredHeight(), height, resizeEnded()))
            ++m_runningResizes;
        else
            band.setHeight(height);
    };

    bool hasGrown = false;
    // Starts one gap short because each lane adds a gap after itself: lanes of 100 and 150 with a
    // gap of 10 give -10 + 110 + 160 = 260.
    double needed = -panel.gap();
    for (DiagramLane* lane : panel.getLanes()) {
        // A lane without a cell gets an entry of 0 here and so keeps its height.
        const double bottom = m_bottoms[lane];
        hasGrown |= bottom > lane->explicitOrMeasuredHeight();
        needed += std::max(bottom, lane->explicitOrMeasuredHeight()) + panel.gap();
        grow(*lane, bottom, std::bind_front(&DiagramPanel::resizeLane, &panel, lane));
    }
    if (hasGrown)
        grow(panel, needed, std::bind_front(&DiagramPanelsContainer::resizePanel, panel.container(), &panel));
}

std::function<void()> MultiLayout::resizeEnded()
{
    // Held weakly, as a resize may end after the run has been destroyed. The lock then keeps the
    // run alive through the playback.
    return [self = runtime::Weak(this)] {
        if (const auto run = self.lock()) {
            --run->m_runningResizes;
            run->playWhenResized();
        }
    };
}

void MultiLayout::playWhenResized()
{
    const auto view = runtime::share(m_proxy.view());
    // The test for empty cells also makes the playback happen once: the cells are moved out below,
    // so a later call returns here.
    if (m_runningResizes > 0 || !view || m_cells.empty())
        return;
    std::vector<CellLayout> cells = std::exchange(m_cells, {});
    view->stopAnimation();
    view->panels()->arrange();
    view->columns()->arrange();

    Tweeners tweeners;
    std::unordered_set<const DiagramObject*> placed;
    for (CellLayout& cell : cells) {
        cell.play(&tweeners);
        for (const DiagramObject* sprite : cell.sprites())
            placed.insert(sprite);
    }

    // Whatever no cell has placed stays where it is, wherever a constraint or a ruler has put its node.
    const GraphMirror& mirror = m_proxy.mirror();
    for (layouts::Node* node : m_proxy.graph()->nodes()) {
        if (const DiagramObject* object = mirror.objectOf(node); object && !placed.contains(object))
            mirror.updateNodePropertiesFromSprite(*node);
    }
    // Routing waits until the unplaced nodes are back at their sprites, since links may end there.
    // A link between two cells leaves both of them, and the set lets it through once.
    std::unordered_set<const DiagramLink*> rerouted;
    for (const CellLayout& cell : cells) {
        for (const DiagramLink* link : cell.crossingLinks()) {
            if (layouts::Edge* edge = mirror.edgeOf(link); edge && rerouted.insert(link).second)
                m_proxy.animateGroupLinks({edge}, &tweeners);
        }
    }
    m_proxy.play(std::move(tweeners), DiagramProxy::DEFAULT_ANIMATION_DURATION);
}

} // namespace dravlo::diagram
