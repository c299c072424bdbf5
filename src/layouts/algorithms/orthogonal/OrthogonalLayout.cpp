/*
 * Drives the orthogonal drawing from the feasibility test to the final paths. The test builds an
 * OGraph with its embedding, finds a shape and keeps both in m_tested; the drawing takes them over
 * or computes them anew, then compacts the graph and lets the grid place nodes and edges. Each
 * step reads what the one before left in the OGraph, so their order is fixed. Fewer than two
 * nodes, or a pair joined by at most one edge, skip the shape altogether.
 */
#include "layouts/algorithms/orthogonal/OrthogonalLayout.h"

#include "layouts/LayoutError.h"
#include "layouts/algorithms/orthogonal/FlowCompaction.h"
#include "layouts/algorithms/orthogonal/OrthoRep.h"
#include "layouts/algorithms/orthogonal/OrthoShaper.h"
#include "layouts/algorithms/orthogonal/OrthogonalGrid.h"
#include "layouts/model/Graph.h"

#include <algorithm>
#include <utility>

namespace dravlo::diagram::layouts {

namespace {

constexpr double MAX_NODES_SPACING = 200;

} // namespace

OrthogonalLayout::OrthogonalLayout(Graph& graph, Options options)
    : Layout(graph, std::move(options), LayoutType::ORTHOGONAL_LAYOUT)
{
}

void OrthogonalLayout::setNodesSpacing(double spacing)
{
    // Zero is accepted; NaN fails the comparison and is ignored like a negative value.
    if (spacing >= 0)
        change(m_settings.nodesSpacing, spacing);
}

ParameterList OrthogonalLayout::params() const
{
    return withPacking({
        Parameter::number("Minimal nodes spacing", nodesSpacing(), 0, MAX_NODES_SPACING),
        Parameter::boolean("Use pseudo-orthogonal edges", usePseudoOrthogonalEdges()),
    });
}

void OrthogonalLayout::readParams(const ParameterList& params)
{
    readPacking(params);
    // The indices follow the order in params(). A negative number becomes 0 here, where the setter
    // would keep the old spacing.
    change(m_settings, {std::max(0.0, params[0].value), params[1].toBool()});
}

// Defined here because the header only declares OGraph and CombinatorialEmbedding, and the
// unique_ptrs in Shape need the complete types to delete them.
OrthogonalLayout::~OrthogonalLayout() = default;

bool OrthogonalLayout::testGraph()
{
    m_tested = {};
    const Graph* original = originalGraph();
    if (!original)
        return false;
    auto orthogonal = std::make_unique<OGraph>(*original);
    auto embedding = std::make_unique<CombinatorialEmbedding>(*orthogonal);
    // Dummies count too: two nodes with a double edge give three nodes here and go through the
    // full test. A smaller graph passes with no shape kept.
    if (orthogonal->nodes.size() <= 2)
        return true;
    if (!computeShape(*embedding, true))
        return false;
    // The embedding refers to the OGraph by address, which stays the same because only the owning
    // pointers move.
    m_tested = {original, original->numberOfNodes(), original->numberOfEdges(), std::move(orthogonal),
                std::move(embedding)};
    return true;
}

OrthogonalLayout::Shape OrthogonalLayout::takeTestedShape()
{
    // The member is emptied before the comparison, so a shape that does not fit is dropped and
    // none is used twice. Callers recognise "none" by the null graph.
    Shape tested = std::exchange(m_tested, {});
    if (tested.of != &graph() || tested.nodeCount != graph().numberOfNodes()
        || tested.edgeCount != graph().numberOfEdges())
        return {};
    return tested;
}

bool OrthogonalLayout::computeShape(CombinatorialEmbedding& embedding, bool verify) const
{
    const OGraph& orthogonal = embedding.graph();
    if (!embedding.planarize() || (verify && !embedding.check()))
        return false;
    // Planarizing again after the expansion could put a part of the graph inside a ring, where the node is drawn.
    embedding.expandHighDegreeVertices();
    if ((verify && (!orthogonal.check() || !embedding.check())) || !OrthoShaper::run(embedding))
        return false;

    // The representation ends with this call, while the compaction is handed the OGraph alone, so
    // whatever it needs from here has to be in that graph.
    OrthoRep representation(embedding);
    if (environment().trace)
        environment().trace(orthogonal.toString() + embedding.toString() + representation.toString());
    representation.normalize();
    if ((verify && !representation.check()) || !representation.dissect(verify))
        return false;
    representation.orientate();
    return true;
}

void OrthogonalLayout::performComputation()
{
    if (graph().numberOfNodes() < 2) {
        applyPlacementOptions();
        return;
    }
    Shape shape = takeTestedShape();
    if (!shape.graph) {
        shape.graph = std::make_unique<OGraph>(graph());
        if (shape.graph->nodes.size() == 2) {
            placePair();
            return;
        }
        shape.embedding = std::make_unique<CombinatorialEmbedding>(*shape.graph);
        if (!computeShape(*shape.embedding, false))
            throw LayoutError("The orthogonal drawing could not be compacted");
    }
    if (!FlowCompaction::constructiveHeuristics(*shape.graph))
        throw LayoutError("The orthogonal drawing could not be compacted");
    drawOnGrid(*shape.embedding);
    if (!disableCenterAfterLayout())
        moveToCenter({}, true);
    // Comes after the centring, so that the box is measured where the drawing finally stands.
    if (noNegativeCoordinates()) {
        const Point shift = shiftClearOfOrigin(graph().contentBox(true));
        graph().moveGraphItemsBy(shift.x, shift.y);
    }
    if (environment().trace)
        environment().trace("\nEnd.\n");
}

void OrthogonalLayout::placePair()
{
    Node& first = *graph().nodes()[0];
    Node& second = *graph().nodes()[1];
    // With spacing 20 and nodes of 40 by 20 and 60 by 30, y is 50 + 15 = 65 and the centres lie at
    // x = 70 and 70 + 20 + 20 + 30 = 140, which leaves 20 between the sides.
    const double y = OrthogonalGrid::ORIGIN + std::max(first.height(), second.height()) / 2;
    first.setCenter({OrthogonalGrid::ORIGIN + first.width() / 2, y});
    second.setCenter({first.x() + first.width() / 2 + nodesSpacing() + second.width() / 2, y});
    for (Edge* edge : graph().edges())
        edge->setPath({edge->source()->center(), edge->target()->center()});
}

void OrthogonalLayout::drawOnGrid(const CombinatorialEmbedding& embedding)
{
    const OrthogonalGrid grid(embedding, nodesSpacing(), environment().trace);
    // Nodes go first because every path ends at their centres. The straight paths must precede
    // drawEdges, or they would overwrite the routed ones.
    grid.placeNodes();
    // Loops are not in the orthogonal graph and keep this form.
    updateStraightEdges();
    grid.drawEdges(usePseudoOrthogonalEdges());
    grid.checkEdgeDrawing();
}

} // namespace dravlo::diagram::layouts
