#pragma once

#include "diagram/anim/Tweener.h"
#include "diagram/constraints/ConstraintManager.h"
#include "diagram/proxies/GraphMirror.h"
#include "layouts/IGraphProxy.h"
#include "layouts/algorithms/Layout.h"

#include <map>

namespace dravlo::diagram {

class DiagramSprite;
class DiagramView;
class GroupDiagramProxy;
class IDiagramElement;

/// Keeps a layout graph in step with a drawing, holds the layouts that work on it, and plays their results back.
///
/// `MVRProxy` is the top-level proxy of a whole view. Each group has a `GroupDiagramProxy` for its nested graph, which
/// the top-level proxy owns; all proxies of a view share the top-level one's mirror. Failures are `std::runtime_error`.
class DiagramProxy : public runtime::Trackable, public layouts::IGraphProxy {
public:
    using LayoutPointer = std::shared_ptr<layouts::Layout>;

    static constexpr unsigned ANIMATION_FREQUENCY = 50;
    static constexpr unsigned DEFAULT_ANIMATION_DURATION = 1000;

    ~DiagramProxy() override;

    /// Builds the graph anew.
    virtual layouts::Graph* importGraph() = 0;
    /// Lays the drawing out. A layout that does not suit it shows an alert and moves nothing; a code without a layout
    /// throws.
    virtual void exportGraph(layouts::LayoutType type) = 0;
    /// The view or group that is mirrored; null once it is gone.
    virtual runtime::DisplayObject* source() const = 0;
    /// Anything of the wrong kind leaves the proxy without a source. The graph follows at the next import.
    virtual void setSource(runtime::DisplayObject* source) = 0;
    /// What shows the graph, which is the source itself.
    runtime::DisplayObject* renderer() const { return source(); }
    void setRenderer(runtime::DisplayObject* renderer) { setSource(renderer); }
    DiagramView* view() const;

    /// Builds first the graph whose import waits, if there is one.
    layouts::Graph* graph() const
    {
        importIfAwaited();
        return m_graph.get();
    }
    /// Starts over on another graph, which gets a circular layout; the top-level proxy also forgets all items, and
    /// no longer waits to import.
    void setGraph(std::shared_ptr<layouts::Graph> graph);
    DiagramProxy* topLevelProxy() const { return m_topLevel; }
    /// Builds first, as `graph` does, the graph whose import waits.
    const GraphMirror& mirror() const
    {
        importIfAwaited();
        return m_topLevel->m_mirror;
    }
    void setMirror(GraphMirror mirror) { m_topLevel->m_mirror = std::move(mirror); }
    /// Forgets which item stands for which object. The graph stays as it is.
    void initMaps() { setMirror({}); }
    /// Null for a group that has no nested graph.
    GroupDiagramProxy* getGroupProxy(const DiagramGroup* group) const;
    /// Whether any group has a nested graph.
    bool hasGroupProxies() const { return !m_topLevel->m_groupProxies.empty(); }
    /// The proxy of the group that holds the object, else the top-level one.
    DiagramProxy* getObjectProxy(const DiagramObject* object) const;

    // ---- Following the drawing ----

    /// Neither looks whether the object has an item already. See `GraphMirror::addEdge` for links without an edge.
    layouts::Node* addDiagramSpriteAsNode(DiagramSprite& sprite);
    layouts::Edge* addDiagramLinkAsEdge(DiagramLink& link);
    /// Nests the group's members and links, in place of the items they had. It then selects the group and sends a click
    /// from it, which makes the group's proxy the selected one.
    layouts::Graph* addDiagramGroupAsMetaNode(DiagramGroup& group, bool withExternalLinks = true);
    /// Adds a sprite or a link. A link with an end that has no node, such as a composed sprite, is traced and left out.
    void addItem(IDiagramElement* element);
    /// Removes a node with its edges, or an edge. A group marked as ungrouped is left to `ungroupGroupElement`.
    void removeItem(IDiagramElement* element);
    /// Takes a sprite that follows an owner out of the graph.
    void affilateItem(IDiagramElement* element);
    /// Puts the former members of a dissolved group, and their links, into the graph that held the group.
    void ungroupGroupElement(DiagramGroup* group);

    // Each of these four does nothing for an object without an item.

    /// Removes the sprite's node with its edges.
    void removeSpriteElementReferences(const DiagramSprite* sprite);
    void removeLinkElementReferences(const DiagramLink* link);
    /// Removes the group's nested graph with its content, its edges and its proxy.
    void removeGroupElementReferences(const DiagramGroup* group);
    /// Forgets which links the edges at the object's node stand for. The edges stay in the graph.
    void updateReferences(const DiagramObject* object);

    // ---- Layouts ----

    /// This proxy's one layout of the type, with its parameters as they were last set.
    LayoutPointer getLayoutFromType(layouts::LayoutType type);
    /// A new layout for another graph, with the parameters of that one.
    LayoutPointer getLayoutFromType(layouts::LayoutType type, layouts::Graph& graph, layouts::Environment environment);
    LayoutPointer circularLayout() { return getLayoutFromType(layouts::LayoutType::CIRCULAR_LAYOUT); }
    LayoutPointer hierarchicalLayout() { return getLayoutFromType(layouts::LayoutType::HIERARCHICAL_LAYOUT); }
    LayoutPointer radialLayout() { return getLayoutFromType(layouts::LayoutType::RADIAL_LAYOUT); }
    LayoutPointer balloonLayout() { return getLayoutFromType(layouts::LayoutType::BALLOON_LAYOUT); }
    LayoutPointer sugiyamaLayout() { return getLayoutFromType(layouts::LayoutType::SUGIYAMA_LAYOUT); }
    LayoutPointer organicLayout() { return getLayoutFromType(layouts::LayoutType::STATIC_GEM_LAYOUT); }
    LayoutPointer animatedOrganicLayout()
    {
        return getLayoutFromType(layouts::LayoutType::ANIMATED_FORCEDIRECTED_LAYOUT);
    }
    LayoutPointer orthogonalLayout() { return getLayoutFromType(layouts::LayoutType::ORTHOGONAL_LAYOUT); }
    LayoutPointer mindMapLayout() { return getLayoutFromType(layouts::LayoutType::MINDMAP_LAYOUT); }

    /// Stops whatever an earlier layout of this proxy has left moving or waiting.
    virtual void endRunningLayout();
    /// Gives the graph the box of its content, which is where a layout centres its result by default.
    static void measureFor(const layouts::Layout& layout, layouts::Graph& graph);
    /// Where layouts centre their result; without it, where the objects are now. A change drops the layouts.
    std::optional<QPointF> centerPoint() const { return m_centerPoint; }
    void setCenterPoint(std::optional<QPointF> center);
    /// For each type, the parameters that were last confirmed in the parameter panel.
    std::map<layouts::LayoutType, layouts::ParameterList>& storedParameters() { return m_storedParameters; }
    /// The answer of the last run, until its result has been played back.
    bool exportSuccess() const { return m_exportSuccess; }

    /// With the flag on, every element that is added has the drawing laid out by the default layout.
    bool layoutOnDiagramChanged() const { return m_layoutOnDiagramChanged; }
    void setLayoutOnDiagramChanged(bool on) { m_layoutOnDiagramChanged = on; }
    layouts::LayoutType defaultLayout() const { return m_defaultLayout; }
    void setDefaultLayout(layouts::LayoutType type) { m_defaultLayout = type; }

    /// Null until a constraints document has been set.
    const ConstraintManager* constraintManager() const { return m_constraints ? &*m_constraints : nullptr; }
    data::XmlElement layoutConstaints() const;
    void setLayoutConstraints(const data::XmlElement& document) { m_constraints.emplace(document); }

    /// How the top-level proxy tells the user that a layout does not suit. It must not block.
    using AlertHandler = std::function<void(const QString& title, const QString& message)>;
    void setAlertHandler(AlertHandler handler) { m_alertHandler = std::move(handler); }

    // ---- Playback ----

    /// With `animate` the item's tweeners only join `tweeners()`. A node that the user holds is left alone.
    void updateRendererFromGraph(layouts::GraphItem* item, bool animate = true, bool updateLinks = false) override;
    /// Plays the whole graph back after what waits in `tweeners()`, and re-routes `groupEdges` to their ends.
    /// With `collected` the tweeners are appended there, for the caller to play.
    void doAnimatedTransition(const std::vector<layouts::Edge*>& groupEdges = {}, bool animate = true,
                              Tweeners* collected = nullptr);
    /// Gives each edge the shortest path between its real ends. Its link follows by tweeners appended to `tweeners`, or
    /// at once when that is null.
    void animateGroupLinks(const std::vector<layouts::Edge*>& edges, Tweeners* tweeners) const;
    /// What the next transition of any proxy of the view starts with.
    Tweeners& tweeners() const { return m_topLevel->m_tweeners; }

    /// Milliseconds.
    unsigned animationDuration = DEFAULT_ANIMATION_DURATION;

protected:
    /// A null `topLevel` makes this proxy its own.
    explicit DiagramProxy(DiagramProxy* topLevel);

    /// Whether the top-level proxy has put off its import until the graph is asked for. Until then the drawing's
    /// changes need not be followed: the import reads the drawing as it then stands.
    bool awaitsImport() const { return m_topLevel->m_awaitsImport; }
    void awaitImport() { m_topLevel->m_awaitsImport = true; }
    void importIfAwaited() const
    {
        if (m_topLevel->m_awaitsImport)
            m_topLevel->importAwaited();
    }
    /// Builds the graph that the top-level proxy has put off. The base has nothing to import.
    virtual void importAwaitedGraph() {}

    /// Nests the group's members, at every depth, but none of its links.
    layouts::Graph* addSpritesToMetaNode(DiagramGroup& group);
    void addGroupInternalLinks(const DiagramGroup& group);
    /// Gives the link an edge, unless it has one or an end has no node.
    void addLinkIfPossible(DiagramLink& link);
    static void pick(DiagramGroup& group);
    /// Whether the object is one that has a node of its own: a sprite that is neither a caption nor composed.
    static bool isFreeSprite(const DiagramObject* object);

    /// Reads the drawing into the top-level graph and all nested in it. Items whose objects have left the drawing
    /// unannounced are dropped.
    void refreshWholeView();
    /// Drops the layouts that the proxy keeps.
    void initLayouts();
    /// Runs the layout and notes its answer as the export's success.
    bool run(layouts::Layout& layout);
    void play(Tweeners list, unsigned duration);
    void alert(const QString& title, const QString& message) const;

private:
    void importAwaited()
    {
        m_awaitsImport = false;
        importAwaitedGraph();
    }
    GraphMirror& editMirror() { return m_topLevel->m_mirror; }
    void removeNode(layouts::Node& node);
    void removeEdge(layouts::Edge& edge);
    /// Replaces a nested graph by those of its members that are still in the drawing.
    void dissolve(layouts::Graph& metaNode);
    void addLinksOf(const DiagramObject& object);
    bool hasLeftDrawing(const layouts::GraphItem* item) const;
    void updateNodesFromSprites(layouts::Graph& graph);
    void updateEdgesFromLinks(layouts::Graph& graph);

    LayoutPointer createLayout(layouts::LayoutType type, layouts::Graph& graph, layouts::Environment environment,
                               IGraphProxy* shownBy) const;

    DiagramProxy* m_topLevel;
    std::shared_ptr<layouts::Graph> m_graph;
    std::map<layouts::LayoutType, LayoutPointer> m_layouts;
    std::map<layouts::LayoutType, layouts::ParameterList> m_storedParameters;
    std::optional<QPointF> m_centerPoint;
    std::optional<ConstraintManager> m_constraints;
    layouts::LayoutType m_defaultLayout = layouts::LayoutType::CIRCULAR_LAYOUT;
    bool m_layoutOnDiagramChanged = false;
    bool m_exportSuccess = false;

    // Used in the top-level proxy only.
    bool m_awaitsImport = false;
    GraphMirror m_mirror;
    std::unordered_map<const layouts::Node*, std::shared_ptr<GroupDiagramProxy>> m_groupProxies;
    Tweeners m_tweeners;
    AlertHandler m_alertHandler;
};

} // namespace dravlo::diagram
