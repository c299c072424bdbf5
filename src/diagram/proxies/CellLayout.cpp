/*
 * Copies some sprites and the links among them into a private graph, lays that graph out, and
 * carries the result to the nodes of the view's top-level proxy. The constructor holds affiliates
 * back, and rulers enter as one box with them. `run` computes the layout, shifts it to the corner
 * and lets `writeBack` shrink the rulers and bring the affiliates in. `play` and `reach` read the
 * positions left in the private graph, so they belong after a successful `run`.
 */
#include "diagram/proxies/CellLayout.h"

#include "diagram/proxies/DiagramProxy.h"
#include "diagram/proxies/LayoutPlayback.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "layouts/utils/StepQueue.h"

namespace dravlo::diagram {

using layouts::Edge;
using layouts::Node;

namespace {

/// A progressive layout that has not come to rest by then is taken as it stands.
constexpr int mostRounds = 5000;

// The cast is unchecked, so pass sprites only. The cell's own nodes qualify, as the constructor
// and `writeBack` make them from nothing else.
bool isRuler(const DiagramObject* object)
{
    return !static_cast<const DiagramSprite*>(object)->affilatedSprites().empty();
}

} // namespace

CellLayout::CellLayout(DiagramProxy& proxy, const std::vector<DiagramSprite*>& sprites)
    : m_proxy(proxy), m_graph(layouts::Graph::create(nullptr, proxy.graph()->uid()))
{
    for (DiagramSprite* sprite : sprites) {
        if (sprite->ownerSprite()) {
            m_affiliates.emplace_back(sprite);
            continue;
        }
        Node* node = m_mirror.addNode(*sprite, *m_graph);
        if (isRuler(sprite))
            GraphMirror::setBox(*node, rulerBox(*sprite));
    }

    const auto links = proxy.view()->getLinksFromSelection({sprites.begin(), sprites.end()});
    m_crossingLinks.assign(links.crossing.begin(), links.crossing.end());
    for (DiagramLink* link : links.inner) {
        // An affiliate has no node in the cell yet, so a link that touches one gets no edge here
        // and is set aside for `play`.
        if (!m_mirror.addEdge(*link, *m_graph))
            m_affiliateLinks.emplace_back(link);
    }
}

QRectF CellLayout::knownBox(const DiagramSprite& sprite) const
{
    const Node* node = m_proxy.mirror().nodeOf(&sprite);
    return node ? GraphMirror::boxOf(*node) : GraphMirror::boxOf(sprite);
}

QRectF CellLayout::rulerBox(const DiagramSprite& sprite) const
{
    runtime::Bounds box = knownBox(sprite);
    for (const DiagramSprite* affiliate : sprite.affilatedSprites()) {
        if (affiliate->parent() == sprite.parent())
            runtime::unite(box, knownBox(*affiliate));
    }
    return *box;
}

bool CellLayout::run(layouts::LayoutType type, QPointF corner)
{
    if (!runLayout(type))
        return false;
    // The shift is clamped at zero on each axis, so a result is pushed right or down but never
    // pulled back. With corner (100, 40) and a result whose top left is (20, 60), everything moves
    // by (80, 0).
    if (const auto box = m_graph->updateGraphBounds())
        m_graph->moveGraphItemsBy(std::max(0.0, corner.x() - box->left), std::max(0.0, corner.y() - box->top));
    writeBack();
    return true;
}

bool CellLayout::runLayout(layouts::LayoutType type)
{
    // The layout stays with the graph, which may outlive this call, so it holds on to its source of steps.
    const auto steps = std::make_shared<layouts::StepQueue>();
    const auto startTimer = [steps](int delay, std::function<void()> call) {
        return steps->startTimer()(delay, std::move(call));
    };
    const auto layout = m_proxy.getLayoutFromType(type, *m_graph, {.startTimer = startTimer});
    m_graph->setLayout(layout);
    DiagramProxy::measureFor(*layout, *m_graph);
    if (!layout->run())
        return false;
    if (layout->asProgressive()) {
        int rounds = 0;
        // Working the queue off here lets a progressive layout finish within this call, and the
        // cap ends one that keeps asking for further steps.
        while (rounds < mostRounds && steps->runRound())
            ++rounds;
        // Coming to rest may move the nodes once more.
        for (Edge* edge : m_graph->edges())
            m_mirror.updateEdgeExtremities(*edge);
    }
    return true;
}

void CellLayout::writeBack()
{
    const GraphMirror& top = m_proxy.mirror();
    for (Node* node : m_graph->nodes()) {
        const auto& sprite = static_cast<DiagramSprite&>(*m_mirror.objectOf(node));
        // `rulerBox` still reads the old top-level places, because the ruler's top-level node is
        // written only after this block. If the old box began at (10, 10) and the node now begins
        // at (50, 30), ruler and affiliates all move by (40, 20) and keep their arrangement.
        if (isRuler(&sprite)) {
            // The node has stood for the whole ruler box so far.
            const QPointF shift = GraphMirror::boxOf(*node).topLeft() - rulerBox(sprite).topLeft();
            GraphMirror::setBox(*node, knownBox(sprite).translated(shift));
            for (const DiagramSprite* affiliate : sprite.affilatedSprites()) {
                if (Node* follower = top.nodeOf(affiliate))
                    follower->moveBy(toLayoutPoint(shift));
            }
        }
        if (Node* topNode = top.nodeOf(&sprite))
            GraphMirror::setBox(*topNode, GraphMirror::boxOf(*node));
    }

    // These edges were laid out against the large ruler box. Now that the node has shrunk to the
    // ruler itself, their ends have to be found again.
    for (Edge* edge : m_graph->edges()) {
        if (isRuler(m_mirror.objectOf(edge->source())) || isRuler(m_mirror.objectOf(edge->target())))
            m_mirror.updateEdgeExtremities(*edge);
    }
    // Affiliates join the cell's graph after the layout, so it could not move them separately, yet
    // `play` places them with the rest. They copy top-level boxes, which the first loop must
    // already have shifted.
    for (DiagramSprite* affiliate : m_affiliates) {
        if (const Node* follower = top.nodeOf(affiliate))
            GraphMirror::setBox(*m_mirror.addNode(*affiliate, *m_graph), GraphMirror::boxOf(*follower));
    }
    m_graph->synchronizeProperties();
}

void CellLayout::play(Tweeners* tweeners)
{
    LayoutPlayback(m_mirror, tweeners).playGraph(*m_graph);
    for (const DiagramLink* link : m_affiliateLinks) {
        if (Edge* edge = m_proxy.mirror().edgeOf(link))
            m_proxy.animateGroupLinks({edge}, tweeners);
    }
}

std::vector<DiagramObject*> CellLayout::sprites() const
{
    std::vector<DiagramObject*> placed;
    for (const Node* node : m_graph->nodes()) {
        if (DiagramObject* sprite = m_mirror.objectOf(node))
            placed.push_back(sprite);
    }
    return placed;
}

QPointF CellLayout::reach() const
{
    QPointF reach;
    for (const DiagramObject* sprite : sprites()) {
        // A sprite whose box ends at 100, with an inner bottom of 40 and a caption down to 55,
        // reaches to 115. The maximum starts at (0, 0), which is also the answer for a cell
        // without sprites.
        QPointF corner = GraphMirror::boxOf(*m_mirror.nodeOf(sprite)).bottomRight();
        // A lane that ended at the sprites would cut their captions off.
        if (const DiagramAnnotation* caption = sprite->annotation())
            corner.ry() += std::max(0.0, caption->innerbottom() - sprite->innerbottom());
        if (runtime::isFinite(corner))
            reach = {std::max(reach.x(), corner.x()), std::max(reach.y(), corner.y())};
    }
    return reach;
}

} // namespace dravlo::diagram
