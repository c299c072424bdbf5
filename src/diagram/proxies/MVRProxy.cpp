// How the top-level proxy follows its view. Its layout runs are in MVRProxyLayouts.cpp.

#include "diagram/proxies/MVRProxy.h"

#include "diagram/DiagramDragEvent.h"
#include "diagram/DiagramError.h"
#include "diagram/DiagramEvent.h"
#include "diagram/proxies/GenericDialog.h"
#include "diagram/proxies/GroupDiagramProxy.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramView.h"
#include "layouts/algorithms/IProgressiveLayout.h"
#include "runtime/Cast.h"
#include "runtime/input/MouseEvent.h"

#include <QScopedValueRollback>

#include <stdexcept>

namespace dravlo::diagram {

namespace {

bool isCarrying(const DiagramDragEvent& event)
{
    return event.group() && !event.group()->members().empty();
}

} // namespace

MVRProxy::MVRProxy(DiagramView* view) : DiagramProxy(nullptr), m_view(view), m_selectedProxy(this)
{
    if (!view)
        throw DiagramError(DiagramError::INTERNAL);
    importGraph();
    view->addEventListener(DiagramEvent::ELEMENT_CREATED, this, &MVRProxy::handleAddItem);
    view->addEventListener(DiagramEvent::ELEMENT_REMOVED, this, &MVRProxy::handleRemoveItem);
    view->addEventListener(DiagramEvent::DIAGRAM_GROUP_CREATED, this, &MVRProxy::handleGroupCreated);
    view->addEventListener(DiagramEvent::DIAGRAM_GROUP_UNGROUPED, this, &MVRProxy::handleGroupUngrouped);
    view->addEventListener(DiagramEvent::ELEMENT_PROPERTY_CHANGED, this, &MVRProxy::handlePropertyChanged);
    view->addEventListener(runtime::MouseEvent::CLICK, this, &MVRProxy::selectProxy);
    view->addEventListener(DiagramDragEvent::DRAG_STARTED, this, &MVRProxy::handleDragStarted);
    view->addEventListener(DiagramDragEvent::DRAGGING, this, &MVRProxy::handleDragging);
    view->addEventListener(DiagramDragEvent::DRAG_FINISHED_WITHOUT_GROUP, this, &MVRProxy::handleDragFinished);
}

MVRProxy::~MVRProxy() = default;

runtime::DisplayObject* MVRProxy::source() const
{
    return m_view.get();
}

void MVRProxy::setSource(runtime::DisplayObject* source)
{
    endRunningLayout();
    m_view = dynamic_cast<DiagramView*>(source);
}

layouts::Graph* MVRProxy::importGraph()
{
    const auto owner = m_view.lock();
    if (!owner)
        return graph();
    startEmptyGraph(*owner);

    const std::vector<DiagramSprite*> sprites = owner->getSprites();
    const std::vector<DiagramLink*> links = owner->getLinks();
    // The new graph has left the mirror empty; it is about to hold an item for nearly every sprite and link.
    GraphMirror mirror;
    mirror.reserve(sprites.size() + links.size());
    setMirror(std::move(mirror));
    for (DiagramSprite* sprite : sprites) {
        if (isFreeSprite(sprite))
            addDiagramSpriteAsNode(*sprite);
    }
    // Every node exists before the first edge, as a stored link may lie in any group.
    const std::vector<DiagramGroup*> groups = owner->getGroups();
    for (DiagramGroup* group : groups)
        addSpritesToMetaNode(*group);
    for (const DiagramGroup* group : groups)
        addGroupInternalLinks(*group);
    for (DiagramLink* link : links)
        addLinkIfPossible(*link);

    {
        // Looking through the selection at each of these clicks would take quadratic time.
        const QScopedValueRollback importing(m_importing, true);
        for (DiagramGroup* group : std::vector<runtime::Weak<DiagramGroup>>(groups.begin(), groups.end())) {
            if (group)
                pick(*group);
        }
    }
    m_selectedProxy = nullptr;
    selectProxy();
    return graph();
}

void MVRProxy::importGraphWhenAsked()
{
    const auto owner = m_view.lock();
    if (!owner || !owner->getGroups().empty()) {
        importGraph();
        return;
    }
    refuseAsTheImportWould(*owner);
    startEmptyGraph(*owner);
    m_selectedProxy = nullptr;
    selectProxy();
    awaitImport();
}

void MVRProxy::refuseAsTheImportWould(const DiagramView& owner)
{
    // The import gives an edge of the link's kind to every link between two nodes, and some kinds have none. That is
    // the one way in which it can fail on a drawing without groups, and a drawing that it refuses is refused now.
    const auto hasNode = [](const DiagramObject* end) {
        const auto* sprite = runtime::fastCast<const DiagramSprite>(end);
        return isFreeSprite(end) && !sprite->ownerSprite();
    };
    for (const DiagramLink* link : owner.getLinks()) {
        if (GraphMirror::hasEdgeType(link->linktype()))
            continue;
        const DiagramObject* source = link->sourceobject();
        const DiagramObject* target = link->targetobject();
        if (source != target && hasNode(source) && hasNode(target))
            GraphMirror::getEdgeTypeFromLinkType(link->linktype());
    }
}

void MVRProxy::startEmptyGraph(const DiagramView& owner)
{
    m_multiLayout.reset();
    setGraph(layouts::Graph::create(nullptr, owner.uid().toStdString(), owner.x() + owner.width() / 2,
                                    owner.y() + owner.height() / 2, owner.width(), owner.height()));
}

// ---- Changes of the drawing ----

// While the import waits, the changes are left to it, which will read the drawing as they have left it.

void MVRProxy::handleAddItem(DiagramEvent& event)
{
    IDiagramElement* element = event.diagramelement();
    const auto* sprite = runtime::fastCast<DiagramSprite>(element);
    if (sprite && !isFreeSprite(sprite))
        return;
    if (!awaitsImport()) {
        addItem(element);
        return;
    }
    // A layout at every addition still runs, on the graph that it then imports.
    if (layoutOnDiagramChanged() && m_view && !m_view->loading())
        exportGraph(defaultLayout());
}

void MVRProxy::handleRemoveItem(DiagramEvent& event)
{
    if (!awaitsImport())
        removeItem(event.diagramelement());
}

void MVRProxy::handleGroupCreated(DiagramEvent& event)
{
    auto* group = dynamic_cast<DiagramGroup*>(event.diagramelement());
    // The import nests the new group, and selects it, as the group's own addition would.
    if (group && awaitsImport())
        importIfAwaited();
    else if (group)
        addDiagramGroupAsMetaNode(*group);
}

void MVRProxy::handleGroupUngrouped(DiagramEvent& event)
{
    if (!awaitsImport())
        ungroupGroupElement(dynamic_cast<DiagramGroup*>(event.diagramelement()));
}

void MVRProxy::handlePropertyChanged(DiagramEvent& event)
{
    if (awaitsImport())
        return;
    auto* sprite = runtime::fastCast<DiagramSprite>(event.diagramelement());
    if (sprite && event.property == property::compositionMaster)
        removeItem(sprite);
    else if (sprite && event.property == property::compositionMasterLeave && isFreeSprite(sprite))
        addItem(sprite);
}

// ---- The selected proxy ----

DiagramProxy* MVRProxy::selectedProxy() const
{
    return m_selectedProxy ? m_selectedProxy.get() : topLevelProxy();
}

GenericDialog* MVRProxy::layoutOptions() const
{
    return m_panel;
}

void MVRProxy::setLayoutOptions(GenericDialog* panel)
{
    m_panel = panel;
    m_selectedProxy = nullptr;
    selectProxy();
}

void MVRProxy::selectProxy()
{
    if (m_importing || !m_view)
        return;
    // Only a group with a nested graph has a proxy to pick; without one, the drawing need not be searched.
    DiagramProxy* groupProxy = nullptr;
    if (hasGroupProxies()) {
        const auto groups = objectsOfType<DiagramGroup>(m_view->getSelectedObjects());
        groupProxy = groups.empty() ? nullptr : getGroupProxy(groups.front());
    }
    DiagramProxy* picked = groupProxy ? groupProxy : this;
    if (std::exchange(m_selectedProxy, picked) == picked || !m_panel)
        return;
    m_panel->setDiagramProxy(picked);
    m_panel->setTitle(groupProxy ? "Parameters\t(Group Layout)" : "Parameters");
}

// ---- Dragging under a progressive layout ----

layouts::IProgressiveLayout* MVRProxy::progressiveLayout() const
{
    // A graph that waits has no layout running on it.
    return awaitsImport() ? nullptr : graph()->layout()->asProgressive();
}

void MVRProxy::handleDragStarted(DiagramDragEvent& event)
{
    layouts::IProgressiveLayout* layout = progressiveLayout();
    if (!layout || !isCarrying(event))
        return;
    layout->setStopComputation(true);
    std::vector<layouts::Node*> nodes;
    for (const auto& member : event.group()->members()) {
        if (!isFreeSprite(member.get()) && !dynamic_cast<DiagramGroup*>(member.get()))
            continue;
        nodes.push_back(mirror().nodeOf(member.get()));
        if (!nodes.back())
            throw std::runtime_error("Invalid dragged object");
    }
    if (nodes.empty())
        return;
    layout->setStopComputation(false);
    layout->startDrag(nodes);
    event.stopImmediatePropagation();
}

void MVRProxy::handleDragging(DiagramDragEvent& event)
{
    layouts::IProgressiveLayout* layout = progressiveLayout();
    if (!layout || !isCarrying(event))
        return;
    followDraggedSprites(*layout);
    if (!layout->hasTimer())
        layout->doDrag();
}

void MVRProxy::handleDragFinished(DiagramDragEvent& event)
{
    if (layouts::IProgressiveLayout* layout = progressiveLayout()) {
        followDraggedSprites(*layout);
        layout->setStopComputation(false);
        layout->finishDrag();
    }
    event.stopImmediatePropagation();
}

void MVRProxy::followDraggedSprites(const layouts::IProgressiveLayout& layout)
{
    for (layouts::Node* node : layout.dragNodes()) {
        if (mirror().objectOf(node))
            mirror().updateNodePropertiesFromSprite(*node);
    }
}

} // namespace dravlo::diagram
