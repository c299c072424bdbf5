#include "diagram/proxies/GroupDiagramProxy.h"

#include "diagram/anim/TweenEngineEvent.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Trace.h"

namespace dravlo::diagram {

using layouts::LayoutType;

namespace {

bool liesInside(const layouts::Node* node, const layouts::Graph* graph)
{
    while (node && node != graph)
        node = node->parent();
    return node;
}

} // namespace

GroupDiagramProxy::GroupDiagramProxy(DiagramProxy& topLevel, layouts::Graph& metaNode, DiagramGroup& group)
    : DiagramProxy(&topLevel), m_group(&group)
{
    setGraph(layouts::shared(metaNode));
}

layouts::Graph* GroupDiagramProxy::importGraph()
{
    setGraph(layouts::shared(*graph()));
    return graph();
}

runtime::DisplayObject* GroupDiagramProxy::source() const
{
    return m_group.get();
}

void GroupDiagramProxy::setSource(runtime::DisplayObject* source)
{
    m_group = dynamic_cast<DiagramGroup*>(source);
}

void GroupDiagramProxy::exportGraph(LayoutType type)
{
    const auto pinned = pin();
    const auto group = m_group.lock();
    const auto owner = runtime::share(view());
    if (!group || !owner)
        return;
    runtime::trace("exportGraph",
                   QString("Group Graph : %1.....%2").arg(graph()->numberOfNodes()).arg(graph()->numberOfEdges()));
    topLevelProxy()->endRunningLayout();

    const LayoutType oldType = graph()->layout()->layoutType();
    const layouts::ParameterList oldParams = graph()->layout()->params();
    chooseLayout(type);
    // The far ends of the links that leave the group must be current too.
    refreshWholeView();
    if (graph()->layout()->asProgressive())
        return;

    // For the run the graph lies in the frame of its content, which is where a layout centres its result. In the outer
    // graph it stays where the group is until the animation has ended.
    const layouts::Box place = graph()->box();
    graph()->setCenter(graph()->size() / 2);
    const bool suits = run(*LayoutPointer(graph()->layout()));
    graph()->setCenter(place.center());
    graph()->setSize({place.width(), place.height()});
    if (!suits) {
        graph()->setLayout(getLayoutFromType(oldType));
        graph()->layout()->setParams(oldParams);
        alert("Layout Error", "The Diagram does not match layout requirement");
        return;
    }

    group->clearUI();
    doAnimatedTransition(crossingEdges());
    if (owner->isAnimationPlaying())
        owner->addEventListener(TweenEngineEvent::TWEENENGINE_STOPPED, this, &GroupDiagramProxy::animFinishedHandler);
    group->setSelected(true);
}

void GroupDiagramProxy::chooseLayout(LayoutType type)
{
    const LayoutType present = graph()->layout()->layoutType();
    if (present != LayoutType::NONE && present != type)
        graph()->setLayout(getLayoutFromType(type));
    if (const auto stored = storedParameters().find(graph()->layout()->layoutType());
        stored != storedParameters().end())
        graph()->layout()->setParams(stored->second);
}

std::vector<layouts::Edge*> GroupDiagramProxy::crossingEdges() const
{
    std::vector<layouts::Edge*> edges;
    for (const layouts::Node* level = graph(); level; level = level->parent()) {
        for (layouts::Edge* edge : level->connections()) {
            if (liesInside(edge->innerSource(), graph()) || liesInside(edge->innerTarget(), graph()))
                edges.push_back(edge);
        }
    }
    return edges;
}

void GroupDiagramProxy::animFinishedHandler()
{
    const auto pinned = pin();
    if (!m_group || !view())
        return;
    view()->removeEventListener(TweenEngineEvent::TWEENENGINE_STOPPED, this, &GroupDiagramProxy::animFinishedHandler);
    // Fitting the outermost group fits all those inside it.
    (m_group->toplevelgroup() ? m_group->toplevelgroup() : m_group.get())->updateBox();
    validateGroupPosition();
}

void GroupDiagramProxy::validateGroupPosition()
{
    // A new box moves the origin of the group, and with it that of every group around it.
    refreshWholeView();
}

} // namespace dravlo::diagram
