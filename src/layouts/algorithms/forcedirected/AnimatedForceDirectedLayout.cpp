#include "layouts/algorithms/forcedirected/AnimatedForceDirectedLayout.h"

#include "layouts/IGraphProxy.h"
#include "layouts/LayoutError.h"
#include "layouts/model/Graph.h"

#include <algorithm>
#include <unordered_map>

namespace dravlo::diagram::layouts {

AnimatedForceDirectedLayout::AnimatedForceDirectedLayout(Graph& graph, IGraphProxy* proxy, Options options)
    : StaticForceDirectedLayout(graph, std::move(options), LayoutType::ANIMATED_FORCEDIRECTED_LAYOUT), m_proxy(proxy)
{
}

AnimatedForceDirectedLayout::~AnimatedForceDirectedLayout()
{
    for (const Pointer& layout : setLayouts()) {
        layout->m_owner = nullptr;
        layout->m_proxy = nullptr;
        layout->m_stopComputation = true;
        layout->m_timer.reset();
    }
}

ParameterList AnimatedForceDirectedLayout::params() const
{
    ParameterList params = StaticForceDirectedLayout::params();
    params.push_back(Parameter::boolean("Lock node after drag", m_lockNodeAfterDrag));
    return params;
}

void AnimatedForceDirectedLayout::readParams(const ParameterList& params)
{
    StaticForceDirectedLayout::readParams(params);
    m_lockNodeAfterDrag = params.back().toBool();
}

bool AnimatedForceDirectedLayout::run()
{
    // The proxy may change the graph, and thereby drop this layout, while it shows a step.
    const Pointer self = shared_from_this();
    m_timer.reset();
    Graph* original = originalGraph();
    if (!original || original->nodes().empty())
        return true;
    if (!environment().startTimer)
        throw LayoutError("The animated layout needs a timer");

    if (layoutConnectionSets() && !original->isAConnectedSet())
        runSets(*original, true);
    else
        runSteps();
    return true;
}

void AnimatedForceDirectedLayout::runSets(Graph& original, bool stepNow)
{
    std::erase_if(m_setLayouts, [](const auto& layout) { return layout.expired(); });
    std::erase_if(m_dragNodes, [&](const auto& node) { return !original.contains(node.get()); });

    const ParameterList settings = params();
    m_severalSets = original.connectedSets().size() > 1;
    for (const auto& set : std::vector(original.connectedSets())) {
        auto dragged = m_dragNodes;
        std::erase_if(dragged, [&](const auto& node) { return !set->contains(node.get()); });
        // A drag wakes only the sets it touches, and a set without a layout has been dropped by its graph meanwhile.
        if ((dragged.empty() && !m_dragNodes.empty()) || !set->layout())
            continue;

        const Pointer layout = layoutOf(*set);
        layout->setParams(settings);
        layout->m_dragNodes = std::move(dragged);
        layout->m_isDragging = m_isDragging;
        layout->m_stopComputation = m_stopComputation;
        layout->m_timerDelay = m_timerDelay;
        layout->m_timerCount = m_timerCount;
        layout->reInitialize();
        // A drag only wakes a set that has come to rest; one that is still stepping goes on from where the pointer
        // has put the nodes at its next step.
        if (stepNow || !layout->hasTimer())
            layout->run();
    }
}

AnimatedForceDirectedLayout::Pointer AnimatedForceDirectedLayout::layoutOf(Graph& set)
{
    Pointer layout = std::dynamic_pointer_cast<AnimatedForceDirectedLayout>(set.layout());
    if (!layout || layout->m_owner != this) {
        layout = std::make_shared<AnimatedForceDirectedLayout>(set, m_proxy, Options{.environment = environment()});
        layout->m_owner = this;
        set.setLayout(layout);
        m_setLayouts.push_back(layout);
    }
    return layout;
}

std::vector<AnimatedForceDirectedLayout::Pointer> AnimatedForceDirectedLayout::setLayouts() const
{
    std::vector<Pointer> layouts;
    for (const auto& entry : m_setLayouts) {
        if (Pointer layout = entry.lock())
            layouts.push_back(std::move(layout));
    }
    return layouts;
}

void AnimatedForceDirectedLayout::performComputation()
{
    if (isSettled() || m_stopComputation) {
        settle();
        return;
    }
    calculateForces();
    // One round of pushes a step keeps the forces from holding boxes on one another, without fighting them.
    separateNodes(1);
    if (m_owner && m_dragNodes.empty())
        m_owner->keepSetsApart(*this);
    updateStraightEdges();
    showStep();
    restartTimer();
}

void AnimatedForceDirectedLayout::nodesMoved()
{
    // During a drag this would pull the nodes from under the pointer. The sets of a graph are kept clear of the
    // corner together, as they are packed.
    if (m_dragNodes.empty() && !(m_owner && m_owner->m_severalSets))
        removeNegativeCoordinates();
}

void AnimatedForceDirectedLayout::keepSetsApart(const AnimatedForceDirectedLayout& stepping) const
{
    // Each set settles by itself and would keep clear of the corner by itself, on top of the others. They are packed
    // after every step, as the other layouts pack theirs once, and stay where the user drags them meanwhile.
    Graph* original = originalGraph();
    const auto layouts = setLayouts();
    const bool dragged =
        std::any_of(layouts.begin(), layouts.end(), [](const Pointer& layout) { return !layout->m_dragNodes.empty(); });
    if (!original || !m_severalSets || dragged || !original->hasConnectedSets())
        return;

    // The packer sorts the sets, so each is known by itself rather than by its place.
    std::unordered_map<const Graph*, Point> before;
    for (const auto& set : original->connectedSets()) {
        if (!set->nodes().empty())
            before.emplace(set.get(), set->nodes().front()->center());
    }
    original->packingManager().run();
    const Point shift = shiftClearOfOrigin(original->contentBox());
    original->moveGraphItemsBy(shift.x, shift.y);

    // Held here and walked by position, because the proxy may add and remove items.
    const std::vector<std::shared_ptr<Graph>> sets = original->connectedSets();
    for (const auto& set : sets) {
        const auto start = before.find(set.get());
        if (set.get() == stepping.originalGraph() || set->nodes().empty()
            || (start != before.end() && set->nodes().front()->center() == start->second))
            continue;
        for (int i = 0; m_proxy && i < set->numberOfNodes(); ++i)
            m_proxy->updateRendererFromGraph(set->nodes()[i], false, false);
        for (int i = 0; m_proxy && i < set->numberOfEdges(); ++i)
            m_proxy->updateRendererFromGraph(set->edges()[i], false, false);
    }
}

void AnimatedForceDirectedLayout::showStep()
{
    // By position, because the proxy may add and remove items.
    for (int i = 0; m_proxy && i < graph().numberOfNodes(); ++i)
        m_proxy->updateRendererFromGraph(graph().nodes()[i], false, false);
    for (int i = 0; m_proxy && i < graph().numberOfEdges(); ++i)
        m_proxy->updateRendererFromGraph(graph().edges()[i], false, false);
}

void AnimatedForceDirectedLayout::restartTimer()
{
    m_timer = environment().startTimer(m_timerDelay * m_timerCount, [this] { run(); });
}

void AnimatedForceDirectedLayout::settle()
{
    if (!m_stopComputation) {
        separateNodes();
        showStep();
    }
    if (m_lockNodeAfterDrag && !m_isDragging)
        m_dragNodes.clear();
    if (noNegativeCoordinates())
        removeNegativeCoordinates();
}

void AnimatedForceDirectedLayout::setStopComputation(bool stop)
{
    m_stopComputation = stop;
    for (const Pointer& layout : setLayouts())
        layout->setStopComputation(stop);
}

void AnimatedForceDirectedLayout::setProxy(IGraphProxy* proxy)
{
    m_proxy = proxy;
    for (const Pointer& layout : setLayouts())
        layout->setProxy(proxy);
}

bool AnimatedForceDirectedLayout::isRunning() const
{
    const auto layouts = setLayouts();
    return hasTimer()
           || std::any_of(layouts.begin(), layouts.end(), [](const Pointer& layout) { return layout->hasTimer(); });
}

void AnimatedForceDirectedLayout::startDrag(const std::vector<Node*>& nodes)
{
    m_isDragging = true;
    m_dragNodes.clear();
    for (Node* node : nodes)
        m_dragNodes.push_back(shared(*node));
    reInitialize();
    run();
}

void AnimatedForceDirectedLayout::doDrag()
{
    if (m_dragNodes.empty())
        return;
    reInitialize();
    Graph* original = originalGraph();
    if (original && layoutConnectionSets() && !original->isAConnectedSet())
        runSets(*original, false);
    else if (!hasTimer())
        run();
}

void AnimatedForceDirectedLayout::finishDrag()
{
    m_isDragging = false;
    if (m_dragNodes.empty())
        return;
    if (!m_lockNodeAfterDrag)
        m_dragNodes.clear();
    reInitialize();
    run();
}

std::vector<Node*> AnimatedForceDirectedLayout::dragNodes() const
{
    std::vector<Node*> nodes;
    for (const auto& node : m_dragNodes)
        nodes.push_back(node.get());
    return nodes;
}

bool AnimatedForceDirectedLayout::isDragNode(const Node* node) const
{
    return std::any_of(m_dragNodes.begin(), m_dragNodes.end(),
                       [node](const auto& dragged) { return dragged.get() == node; });
}

} // namespace dravlo::diagram::layouts
