// How the top-level proxy lays its view out.

#include "diagram/proxies/MVRProxy.h"

#include "diagram/anim/TweenEngineEvent.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/proxies/ConstraintPlacement.h"
#include "diagram/proxies/GenericDialog.h"
#include "diagram/proxies/GroupDiagramProxy.h"
#include "diagram/proxies/MultiLayout.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramView.h"
#include "layouts/algorithms/IProgressiveLayout.h"
#include "layouts/algorithms/TreeLayout.h"
#include "layouts/utils/SpanningTree.h"

#include <unordered_set>

namespace dravlo::diagram {

using layouts::Edge;
using layouts::LayoutType;
using layouts::Node;

namespace {

// In milliseconds as `play` takes it, and longer values delay the start of a progressive layout,
// which waits for this animation to end.
constexpr unsigned straighteningDuration = 200;
/// A tree that is moved to the centre point keeps this far from the left and the top.
constexpr double treeMargin = 200;

// Sprites without a column are disregarded: the columns A, A and null leave one entry, so the
// answer is true. Sprites that all lack a column pass as well.
bool shareOneColumn(const std::vector<DiagramSprite*>& sprites)
{
    std::unordered_set<const DiagramColumn*> columns;
    for (const DiagramSprite* sprite : sprites)
        columns.insert(sprite->column());
    columns.erase(nullptr);
    return columns.size() <= 1;
}

} // namespace

void MVRProxy::setRootNode(Node* root)
{
    // Held weakly, so once the node is destroyed `rootNode()` answers null instead of dangling.
    m_rootNode = root ? layouts::shared(*root) : nullptr;
}

void MVRProxy::setMoveRootToCenter(bool on)
{
    m_moveRootToCenter = on;
    // A centre point that is already set is kept. With the origin as the default, the margin in
    // `bringRootToCenter` decides where the tree ends up.
    if (on && !centerPoint())
        setCenterPoint(QPointF());
}

void MVRProxy::exportGraph(LayoutType type)
{
    // The proxy and the view are both held until the end, because the calls below could otherwise
    // release either of them midway.
    const auto pinned = pin();
    const auto owner = m_view.lock();
    if (!owner)
        return;
    owner->initialize();
    // Has to come before the choice below: it drops a cell run that still waits for its resizes,
    // which would otherwise play its old results over the new ones.
    endRunningLayout();

    if (const auto groups = objectsOfType<DiagramGroup>(owner->getSelectedObjects()); !groups.empty()) {
        // The list is copied into weak references, so a group that is destroyed while an earlier
        // one is laid out comes up as null.
        for (const DiagramGroup* group : std::vector<runtime::Weak<DiagramGroup>>(groups.begin(), groups.end())) {
            if (GroupDiagramProxy* proxy = getGroupProxy(group))
                proxy->exportGraph(type);
        }
    } else if (isSingleCell()) {
        layOutWholeView(type);
    } else {
        refreshWholeView();
        // Constraints move nodes of the graph before the cells are computed. Nodes that end up in
        // no cell are set back to their sprites when the run is played.
        if (constraintManager())
            ConstraintPlacement(*graph(), mirror()).applyConstraints(*constraintManager());
        m_multiLayout = std::make_shared<MultiLayout>(*this);
        // The temporary shared pointer keeps the run alive until `run` returns, even if something
        // called on the way resets `m_multiLayout`.
        std::shared_ptr(m_multiLayout)->run(type);
    }
    if (m_panel)
        m_panel->parseParams();
}

void MVRProxy::endRunningLayout()
{
    // First, because stopping the animation would set the waiting layout going.
    if (m_view)
        m_view->removeEventListener(TweenEngineEvent::TWEENENGINE_STOPPED, this, &MVRProxy::handleStopAnimation);
    // Resize callbacks that are still to come hold the run weakly, so after this they do nothing.
    m_multiLayout.reset();
    DiagramProxy::endRunningLayout();
}

// A direction that the view does not show counts as single, whatever its container holds: three
// columns with `multicolumn()` off still make one cell, provided that the lanes pass too.
bool MVRProxy::isSingleCell() const
{
    return (!m_view->multipanel() || m_view->panels()->getLanes().size() == 1)
           && (!m_view->multicolumn() || m_view->columns()->numColumns() == 1);
}

void MVRProxy::alertRefusal(LayoutType type) const
{
    if (type == LayoutType::ORTHOGONAL_LAYOUT)
        alert("Layout Under Development", "The layout could not process the diagram.");
    else
        alert("Layout Incompatibity", "The Diagram does not match layout requirements");
}

// ---- The view as a whole ----

void MVRProxy::layOutWholeView(LayoutType type)
{
    if (graph()->layout()->layoutType() != LayoutType::NONE)
        graph()->setLayout(getLayoutFromType(type));
    const LayoutPointer layout = graph()->layout();
    auto* treeLayout = dynamic_cast<layouts::TreeLayout*>(layout.get());
    if (treeLayout)
        treeLayout->setRootNode(rootNode());
    refreshWholeView();
    measureFor(*layout, *graph());

    // A progressive layout is not run here. It starts once the links have been straightened, so
    // the refusal, the root's move and the transition below do not apply to it.
    if (layout->asProgressive()) {
        switchToStraightLineType();
        return;
    }
    if (!run(*layout)) {
        alertRefusal(type);
        return;
    }
    // The root is moved while only the graph has changed, so the sprites travel straight to their
    // final places in one transition.
    if (treeLayout && m_moveRootToCenter)
        bringRootToCenter();
    doAnimatedTransition({}, m_withAnimation);
}

// Moves the whole graph by one vector, the larger of the wanted and the least allowed shift on
// each axis. With the centre point at (600, 100), the root at (300, 250) and a box starting at (0,
// 50), the wanted shift is (300, -150) and the least is (200, 150), so everything moves by (300,
// 150).
void MVRProxy::bringRootToCenter()
{
    const auto box = graph()->updateGraphBounds();
    // Without bounds there is nothing to move, and `front()` below needs at least one node.
    if (!box)
        return;
    const Node* root = graph()->spanningTree() ? graph()->spanningTree()->rootNode() : graph()->nodes().front();
    const QPointF shift = centerPoint().value_or(QPointF()) - toPoint(root->center());
    graph()->moveGraphItemsBy(std::max(shift.x(), treeMargin - box->left), std::max(shift.y(), treeMargin - box->top));
}

void MVRProxy::switchToStraightLineType()
{
    for (Edge* edge : graph()->edges())
        edge->setType(layouts::EdgeType::FREE_POLYLINE_EDGE);
    Tweeners list;
    animateGroupLinks(graph()->edges(), &list);
    play(std::move(list), straighteningDuration);

    // Asked only after `play`, which may have had nothing to animate. In that case no stop event
    // would come and the layout would never start, so the handler is called directly.
    if (m_view && m_view->isAnimationPlaying())
        m_view->addEventListener(TweenEngineEvent::TWEENENGINE_STOPPED, this, &MVRProxy::handleStopAnimation);
    else
        handleStopAnimation();
}

void MVRProxy::handleStopAnimation()
{
    // The listener serves once. If it stayed, the end of every later animation would restart the
    // layout.
    if (m_view)
        m_view->removeEventListener(TweenEngineEvent::TWEENENGINE_STOPPED, this, &MVRProxy::handleStopAnimation);
    // Looked up afresh, as the graph may have been given another layout while the links were
    // moving. If that one is not progressive, nothing is started.
    if (layouts::IProgressiveLayout* layout = progressiveLayout()) {
        layout->setStopComputation(false);
        layout->reInitialize();
        graph()->layout()->run();
    }
}

// ---- Selections and cells ----

std::shared_ptr<layouts::Graph> MVRProxy::layoutSelection(LayoutType type, const std::vector<DiagramSprite*>& sprites,
                                                          const SelectionLayoutOptions& options)
{
    const auto pinned = pin();
    const auto owner = m_view.lock();
    if (!owner || sprites.size() < 2 || !shareOneColumn(sprites))
        return nullptr;
    // While results wait in the caller's list, the nodes are ahead of their sprites and must stay so.
    if (!options.tweeners || options.tweeners->empty()) {
        endRunningLayout();
        refreshWholeView();
    }
    auto cell = layOutCell(type, sprites, options.corner);
    if (!cell)
        return nullptr;

    // A null `list` places the sprites at once, the caller's list leaves the playing to the
    // caller, and only `own` is played here. In the first two cases `own` stays empty.
    Tweeners own;
    Tweeners* list = nullptr;
    if (options.animate)
        list = options.tweeners ? options.tweeners : &own;
    cell->play(list);
    handOverCrossingLinks(*cell, list, options.crossingEdges);
    play(std::move(own), animationDuration);
    if (m_panel)
        m_panel->parseParams();
    return cell->graph();
}

void MVRProxy::handOverCrossingLinks(const CellLayout& cell, Tweeners* tweeners, std::vector<Edge*>* collected)
{
    std::vector<Edge*> own;
    std::vector<Edge*>& edges = collected ? *collected : own;
    // Seeded with what the caller has collected so far, so an edge that leaves two selections of
    // the same list is entered once.
    std::unordered_set<const Edge*> listed(edges.begin(), edges.end());
    for (const DiagramLink* link : cell.crossingLinks()) {
        if (Edge* edge = mirror().edgeOf(link); edge && listed.insert(edge).second)
            edges.push_back(edge);
    }
    // When the caller collects the edges, `own` is empty and no link is routed here.
    animateGroupLinks(own, tweeners);
}

std::optional<CellLayout> MVRProxy::layOutCell(LayoutType type, std::vector<DiagramSprite*> sprites, QPointF corner)
{
    // A column also lists composed sprites and members of groups, which go where their masters and groups go.
    std::erase_if(sprites, [](const DiagramSprite* sprite) { return !isFreeSprite(sprite) || sprite->grouped(); });
    // Counted after the filter: three sprites of which two are grouped leave one, and the cell is
    // skipped without an alert.
    if (sprites.size() < 2)
        return std::nullopt;

    CellLayout cell(*this, sprites);
    if (!cell.run(type, corner)) {
        alertRefusal(type);
        return std::nullopt;
    }
    // The parameter panel edits the graph's layout. A progressive one would wake up at a drag, and ignore the cells.
    if (const LayoutPointer used = getLayoutFromType(type); !used->asProgressive())
        graph()->setLayout(used);
    return cell;
}

} // namespace dravlo::diagram
