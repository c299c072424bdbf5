// The layouts that a proxy keeps, and the playback of their results.

#include "diagram/proxies/DiagramProxy.h"

#include "diagram/proxies/LayoutPlayback.h"
#include "diagram/view/DiagramView.h"
#include "layouts/algorithms/IProgressiveLayout.h"
#include "layouts/algorithms/TreeLayout.h"
#include "layouts/utils/Constants.h"
#include "runtime/Timer.h"
#include "runtime/Trace.h"

#include <stdexcept>

namespace dravlo::diagram {

using layouts::LayoutType;

namespace {

layouts::Environment liveEnvironment()
{
    // Nothing here keeps the timer after the return, so its lifetime lies with whoever holds the
    // handle.
    const auto startTimer = [](int milliseconds, std::function<void()> call) -> layouts::Environment::Timer {
        auto timer = std::make_shared<runtime::Timer>();
        timer->startOnce(milliseconds, std::move(call));
        return timer;
    };
    return {.startTimer = startTimer};
}

} // namespace

// ---- Layouts ----

DiagramProxy::LayoutPointer DiagramProxy::createLayout(LayoutType type, layouts::Graph& graph,
                                                       layouts::Environment environment, IGraphProxy* shownBy) const
{
    // The centre is copied into the options here, so a layout that exists already does not notice
    // a later change of it. That is why `setCenterPoint` drops the kept ones.
    layouts::Layout::Options options{.noNegativeCoordinates = true, .environment = std::move(environment)};
    if (m_centerPoint)
        options.centerPosition = toLayoutPoint(*m_centerPoint);
    auto layout = layouts::Constants::createLayout(type, graph, std::move(options), shownBy);
    if (!layout)
        throw std::runtime_error("Layout Type Error: Invalid Layout Type");
    return layout;
}

DiagramProxy::LayoutPointer DiagramProxy::getLayoutFromType(LayoutType type)
{
    if (const auto found = m_layouts.find(type); found != m_layouts.end())
        return found->second;
    // The layout is made before the map is touched, so a type that throws leaves no empty entry
    // behind. It is tied to the present graph and to this proxy, and must be dropped when the
    // graph is replaced.
    return m_layouts.emplace(type, createLayout(type, *m_graph, liveEnvironment(), this)).first->second;
}

DiagramProxy::LayoutPointer DiagramProxy::getLayoutFromType(LayoutType type, layouts::Graph& graph,
                                                            layouts::Environment environment)
{
    LayoutPointer layout = createLayout(type, graph, std::move(environment), nullptr);
    // Asking for the parameters creates this proxy's own layout of the type if there is none yet.
    // The new layout gets no proxy to show its results through.
    layout->setParams(getLayoutFromType(type)->params());
    return layout;
}

void DiagramProxy::measureFor(const layouts::Layout& layout, layouts::Graph& graph)
{
    // The cast covers every class derived from `TreeLayout`, whatever its type code, while the
    // circular layout is told by its code alone.
    const bool placesNodesOnly =
        dynamic_cast<const layouts::TreeLayout*>(&layout) || layout.layoutType() == LayoutType::CIRCULAR_LAYOUT;
    graph.synchronizeProperties(!placesNodesOnly);
}

void DiagramProxy::setCenterPoint(std::optional<QPointF> center)
{
    // Two unset centres count as the same, and one set against one unset as different. Only two
    // set ones are compared as points.
    const bool isSame =
        center && m_centerPoint ? runtime::samePoint(*center, *m_centerPoint) : !center && !m_centerPoint;
    if (isSame)
        return;
    m_centerPoint = center;
    // Parameters set on the kept layouts go with them; those in `m_storedParameters` stay.
    initLayouts();
}

// The map is emptied before the first layout is stopped, so a call that comes back in during the
// loop finds none of the old ones.
void DiagramProxy::initLayouts()
{
    // The graph, or the application, may hold on to a layout that would go on calling this proxy.
    for (const auto& [type, layout] : std::exchange(m_layouts, {})) {
        if (layouts::IProgressiveLayout* progressive = layout->asProgressive()) {
            progressive->setStopComputation(true);
            progressive->setProxy(nullptr);
        }
    }
}

void DiagramProxy::endRunningLayout()
{
    // This asks the layout that the graph has now, which need not be one of those in `m_layouts`.
    if (layouts::IProgressiveLayout* progressive = m_graph->layout()->asProgressive())
        progressive->setStopComputation(true);
    if (view())
        view()->stopAnimation();
    // The list belongs to the top-level proxy, so tweeners that another proxy of the view has
    // queued are dropped too.
    tweeners().clear();
}

bool DiagramProxy::run(layouts::Layout& layout)
{
    // Cleared first, so that a run that throws does not leave the answer of the one before.
    m_exportSuccess = false;
    m_exportSuccess = layout.run();
    return m_exportSuccess;
}

data::XmlElement DiagramProxy::layoutConstaints() const
{
    return m_constraints ? m_constraints->constraintsXML() : data::XmlElement();
}

void DiagramProxy::alert(const QString& title, const QString& message) const
{
    runtime::trace("exportGraph", message);
    if (m_topLevel->m_alertHandler)
        m_topLevel->m_alertHandler(title, message);
}

// ---- Playback ----

void DiagramProxy::updateRendererFromGraph(layouts::GraphItem* item, bool animate, bool updateLinks)
{
    if (!item)
        return;
    // A null list tells the playback to place things at once instead of queueing tweeners.
    const LayoutPlayback playback(mirror(), animate ? &tweeners() : nullptr);
    const layouts::IProgressiveLayout* progressive = m_graph->layout()->asProgressive();
    if (const layouts::Edge* edge = item->asEdge())
        playback.playEdge(*edge);
    else if (const layouts::Node* node = item->asNode(); !node)
        throw std::runtime_error("Invalid Element");
    else if (!progressive || !progressive->isDragNode(node))
        playback.playNode(*node, updateLinks);
}

void DiagramProxy::doAnimatedTransition(const std::vector<layouts::Edge*>& groupEdges, bool animate,
                                        Tweeners* collected)
{
    // The shared list is taken over and left empty, so whatever is queued from here on belongs to
    // the next transition.
    Tweeners own = std::exchange(tweeners(), {});
    Tweeners* list = collected ? collected : &own;
    m_exportSuccess = false;
    // The temporary shared pointer keeps the graph alive for the whole playback, even if a
    // listener makes the proxy switch to another graph.
    LayoutPlayback(mirror(), animate ? list : nullptr).playGraph(*std::shared_ptr(m_graph));
    animateGroupLinks(groupEdges, animate ? list : nullptr);
    if (animate && !collected)
        play(std::move(own), animationDuration);
}

void DiagramProxy::animateGroupLinks(const std::vector<layouts::Edge*>& edges, Tweeners* tweeners) const
{
    const LayoutPlayback playback(mirror(), tweeners);
    // Placing at once reaches listeners, which may remove objects and thereby edges.
    std::vector<std::shared_ptr<layouts::Edge>> pinned(edges.size());
    std::transform(edges.begin(), edges.end(), pinned.begin(), [](auto* edge) { return layouts::shared(*edge); });
    for (const auto& edge : pinned) {
        // An edge whose object was removed during an earlier turn of the loop is still pinned but
        // has lost its binding, and there is no link left to route.
        if (!mirror().knows(edge.get()))
            continue;
        // The path must be renewed before it is played, or the link would be sent along the old
        // route.
        mirror().updateEdgeExtremities(*edge);
        playback.playEdge(*edge);
    }
}

void DiagramProxy::play(Tweeners list, unsigned duration)
{
    if (view())
        view()->animate(std::move(list), ANIMATION_FREQUENCY, duration, components::easing::cubicOut);
}

} // namespace dravlo::diagram
