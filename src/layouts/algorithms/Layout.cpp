/*
 * Drives a layout from run() to the finished drawing and holds the helpers for parameters,
 * placement and straight edges. A graph that falls into several connected sets gets one layout per
 * set, whose results the graph's packer then arranges; otherwise runSteps() takes this layout
 * through preparation, computation and commit. The working graph is held only during runSteps().
 * Packing settings live in the original graph's packer, not in the layout, so they follow the
 * graph.
 */
#include "layouts/algorithms/Layout.h"

#include "layouts/LayoutError.h"
#include "layouts/model/Graph.h"
#include "layouts/utils/Constants.h"

#include <algorithm>
#include <array>

namespace dravlo::diagram::layouts {

namespace {

constexpr Point ORIGIN_MARGIN{50, 10};
constexpr Point CENTERING_MARGIN{40, 40};
constexpr double MAX_PACKING_SPACING = 100;

// Shifts only right and down, never back towards the origin. For the margin 50, 10 and a box with
// left -20 and top 30 the shift is 70, 0.
Point shiftClearOf(Point margin, const Box& box)
{
    return {std::max(0.0, margin.x - box.left), std::max(0.0, margin.y - box.top)};
}

} // namespace

// Constructing a layout changes the graph: its packer loses any earlier policy, sort order and
// limits. The packing spacing is left as it was.
Layout::Layout(Graph& graph, Options options, LayoutType type)
    : m_originalGraph(&graph), m_options(std::move(options)), m_type(type)
{
    Packer& packer = graph.packingManager();
    packer.setPackingPolicy(PackingPolicy::HORIZONTAL_PACKING);
    packer.setSortPolicy(PackingSortPolicy::PACKING_SORT_BY_POSITION);
    packer.setLimitXPosition(Packer::DEFAULT_LIMIT);
    packer.setLimitYPosition(Packer::DEFAULT_LIMIT);
}

Layout::~Layout() = default;

void Layout::setOriginalGraph(Graph* graph)
{
    m_originalGraph = graph;
}

// Having nothing to do counts as success, so false means that testGraph() refused. A graph that is
// itself a connected set is never split again, which keeps the layouts made by runPerSet() from
// dividing further.
bool Layout::run()
{
    Graph* original = originalGraph();
    if (!original || original->nodes().empty() || original->preventLayout())
        return true;
    if (m_layoutConnectionSets && !original->isAConnectedSet() && !original->isConnected())
        return runPerSet(*original);
    if (!testGraph())
        return false;
    runSteps();
    return true;
}

bool Layout::runPerSet(Graph& original)
{
    const ParameterList settings = params();
    std::vector<std::shared_ptr<Layout>> layouts;
    // Every set is tested before any is laid out, so that a refusal moves nothing.
    for (const auto& set : original.connectedSets()) {
        layouts.push_back(createSetLayout(*set));
        layouts.back()->setParams(settings);
        if (!layouts.back()->testGraph())
            return false;
    }
    for (const auto& layout : layouts)
        layout->runSteps();
    // The sets have been laid out independently of each other, so packing has to wait until the
    // last one has its final size.
    original.packingManager().run();
    return true;
}

std::shared_ptr<Layout> Layout::createSetLayout(Graph& set) const
{
    auto layout = Constants::getLayoutByIndex(m_type, set, centerPosition(), nullptr, environment());
    // When there is no layout for the type, a plain Layout takes the set, so runPerSet() can use
    // the result without a null check.
    return layout ? layout : std::make_shared<Layout>(set);
}

bool Layout::testGraph()
{
    return originalGraph() != nullptr;
}

void Layout::runSteps()
{
    // The graph usually owns this layout, so the hold on it must end with the run, whichever way that ends.
    const auto original = m_originalGraph.lock();
    m_workingGraph = original;
    try {
        preLayoutProcessing();
        performComputation();
        postLayoutProcessing();
    } catch (...) {
        m_workingGraph.reset();
        // The caller of run() sees the original exception. If preparation or computation threw,
        // postLayoutProcessing() was skipped and nothing has been committed.
        throw;
    }
    m_workingGraph.reset();
}

void Layout::postLayoutProcessing()
{
    // runSteps() starts with the original as the working graph, so there is something to copy back
    // only if another graph has taken its place meanwhile.
    if (&graph() != originalGraph())
        originalGraph()->commit(graph());
}

void Layout::setParams(const ParameterList& params)
{
    // A layout without parameters ignores whatever list it is given. For the others the length
    // must match, because readParams() indexes the list without checks of its own; names are not
    // compared.
    const std::size_t expected = this->params().size();
    if (expected == 0)
        return;
    if (params.size() != expected)
        throw LayoutError("The parameter list belongs to another layout");
    readParams(params);
}

PackingPolicy Layout::packingPolicy() const
{
    return originalGraph() ? originalGraph()->packingManager().packingPolicy() : PackingPolicy::HORIZONTAL_PACKING;
}

void Layout::setPackingPolicy(PackingPolicy policy)
{
    if (originalGraph())
        originalGraph()->packingManager().setPackingPolicy(policy);
    notifyParametersChanged();
}

std::uint32_t Layout::packingSpacing() const
{
    const double spacing =
        originalGraph() ? originalGraph()->packingManager().packingSpacing() : Packer::DEFAULT_SPACING;
    return static_cast<std::uint32_t>(Geometry::toWhole(spacing));
}

void Layout::setPackingSpacing(std::uint32_t spacing)
{
    if (originalGraph())
        originalGraph()->packingManager().setPackingSpacing(spacing);
    notifyParametersChanged();
}

Point Layout::centerOr(std::optional<Point> point) const
{
    // The fallback for a meta node is the middle of its own area measured from zero, for instance
    // 100, 50 for a size of 200 by 100, and not its place in the surrounding graph.
    return point.value_or(graph().isMetaNode() ? graph().size() / 2 : graph().center());
}

void Layout::moveToCenter(std::optional<Point> point, bool moveAll)
{
    const Point shift = centerOr(point) - graph().contentBox().center();
    if (moveAll) {
        graph().moveGraphItemsBy(shift.x, shift.y);
        return;
    }
    moveNodesBy(shift);
    // The content box is read again because the nodes have just moved. Centring can push a large
    // drawing past the left or top edge: a box now at left -10 and top 60 goes 50 to the right and
    // stays at its height. A point given by the caller is kept exactly, without this correction.
    if (!point && !graph().isMetaNode())
        moveNodesBy(shiftClearOf(CENTERING_MARGIN, graph().contentBox()));
}

void Layout::removeNegativeCoordinates()
{
    moveNodesBy(shiftClearOfOrigin(graph().contentBox()));
}

Point Layout::shiftClearOfOrigin(const Box& box)
{
    return shiftClearOf(ORIGIN_MARGIN, box);
}

void Layout::applyPlacementOptions()
{
    if (noNegativeCoordinates())
        removeNegativeCoordinates();
    // Centring comes second, so its target, not the origin margin, decides where the drawing ends
    // up.
    if (!disableCenterAfterLayout())
        moveToCenter(centerPosition());
}

void Layout::moveNodesBy(Point shift)
{
    for (Node* node : graph().nodes())
        node->moveBy(shift);
}

void Layout::updateStraightEdges()
{
    // The ends of a block of edges are gathered first, in a loop that asks for little else, so that the processor can
    // fetch many nodes of a large graph at once; making the paths would hold it up after each. The block is small
    // enough that its edges are still at hand when their paths are made.
    const std::vector<Edge*>& edges = graph().edges();
    std::array<Graph::Extremities, EDGE_BLOCK> ends;
    for (std::size_t start = 0; start < edges.size(); start += EDGE_BLOCK) {
        // The last block holds only the edges that remain; entries of the array beyond count are
        // left over from the block before and must not be read.
        const std::size_t count = std::min(EDGE_BLOCK, edges.size() - start);
        for (std::size_t i = 0; i < count; ++i)
            ends[i] = graph().getEdgeExtremities(*edges[start + i]);
        for (std::size_t i = 0; i < count; ++i) {
            edges[start + i]->setType(EdgeType::FREE_POLYLINE_EDGE);
            edges[start + i]->setPath({ends[i].start, ends[i].end});
        }
    }
}

Parameter Layout::orientationParameter(Orientation orientation)
{
    return Parameter::choice("Orientation", static_cast<double>(orientation),
                             {"Top To Bottom", "Bottom To Top", "Left To Right", "Right to Left"});
}

Parameter Layout::edgeDrawingParameter(EdgeType drawing)
{
    // The value doubles as the index of the label, so the labels must stay in the order of the
    // EdgeType codes.
    return Parameter::choice(
        "Link drawing type", static_cast<double>(drawing),
        {"Straight", "Straight polyline", "Curved polyline", "Orthogonal polyline", "Orthogonal curved"});
}

EdgeType Layout::checkedEdgeDrawing(EdgeType drawing)
{
    // Relies on the enum's order: every code after this one is refused.
    if (drawing > EdgeType::ORTHOGONAL_CURVE_EDGE)
        throw LayoutError("Invalid edge drawing policy");
    return drawing;
}

OverlapMethod Layout::checkedOverlapMethod(OverlapMethod method)
{
    if (method > OverlapMethod::DETERMINISTIC_OVERLAP_AVOID)
        throw LayoutError("Inavalid overlapping avoid method");
    return method;
}

ParameterList Layout::withPacking(ParameterList params) const
{
    // These two go at the very end, where readPacking() looks for them, so a layout may put any
    // number of its own parameters in front.
    params.push_back(
        Parameter::choice("Packing Policy", static_cast<double>(packingPolicy()), {"Vertical", "Horizontal"}));
    params.push_back(Parameter::number("Packing Spacing", packingSpacing(), 0, MAX_PACKING_SPACING));
    return params;
}

void Layout::readPacking(const ParameterList& params)
{
    if (!originalGraph())
        return;
    Packer& packer = originalGraph()->packingManager();
    // Counting from the end needs at least two entries, which the length check in setParams()
    // ensures for a layout whose params() goes through withPacking().
    packer.setPackingPolicy(params[params.size() - 2].toCode<PackingPolicy>());
    packer.setPackingSpacing(params.back().toUnsigned());
}

void Layout::notifyParametersChanged() const
{
    if (!m_noEvent && m_listener)
        m_listener({m_type, LayoutEvent::LAYOUT_PARAMETERS_CHANGED});
}

} // namespace dravlo::diagram::layouts
