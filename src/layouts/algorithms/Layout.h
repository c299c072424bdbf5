#pragma once

#include "layouts/Environment.h"
#include "layouts/LayoutEvent.h"
#include "layouts/Parameter.h"
#include "layouts/model/WeakRef.h"
#include "layouts/utils/Geometry.h"

#include <optional>

namespace dravlo::diagram::layouts {

class Graph;
class IProgressiveLayout;

struct LayoutOptions {
    /// Keep the result clear of the top-left corner.
    bool noNegativeCoordinates = false;
    bool disableCenterAfterLayout = false;
    /// Where the result is centred. Without it, on the graph's own centre.
    std::optional<Point> centerPosition;
    Environment environment;
};

/// The base of all layouts, and by itself the layout that does nothing.
///
/// run() gives each connected set of the graph a new layout of the same type and parameters and then packs the sets.
/// A connected graph goes through the algorithm's steps: test, preparation, computation and completion. A layout does
/// not keep its graph alive; once the graph is gone, run() does nothing.
class Layout {
public:
    using Options = LayoutOptions;

    /// Resets the graph's packing to one row, sorted by position.
    explicit Layout(Graph& graph, Options options = {}, LayoutType type = LayoutType::NONE);
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
    virtual ~Layout();

    /// Answers false, with nothing moved, when the graph or one of its sets does not suit the layout. May throw a
    /// LayoutError.
    virtual bool run();
    virtual bool testGraph();

    virtual ParameterList params() const { return {}; }
    /// Reads the values by position. A refused value throws a LayoutError and leaves all settings as they were.
    void setParams(const ParameterList& params);
    /// Returns to the default parameters.
    virtual void initParams() {}

    virtual IProgressiveLayout* asProgressive() { return nullptr; }

    LayoutType layoutType() const { return m_type; }
    /// The graph that receives the result.
    Graph* originalGraph() const { return m_originalGraph.get(); }
    void setOriginalGraph(Graph* graph);

    bool noNegativeCoordinates() const { return m_options.noNegativeCoordinates; }
    void setNoNegativeCoordinates(bool on) { change(m_options.noNegativeCoordinates, on); }
    bool disableCenterAfterLayout() const { return m_options.disableCenterAfterLayout; }
    void setDisableCenterAfterLayout(bool on) { change(m_options.disableCenterAfterLayout, on); }
    std::optional<Point> centerPosition() const { return m_options.centerPosition; }
    void setCenterPosition(std::optional<Point> center) { m_options.centerPosition = center; }
    /// When off, a graph of several connected sets is handed to the algorithm whole.
    bool layoutConnectionSets() const { return m_layoutConnectionSets; }
    void setLayoutConnectionSets(bool on) { m_layoutConnectionSets = on; }

    // These two live in the graph's packer.
    PackingPolicy packingPolicy() const;
    void setPackingPolicy(PackingPolicy policy);
    std::uint32_t packingSpacing() const;
    void setPackingSpacing(std::uint32_t spacing);

    /// The listener hears of changed parameters, but only after setNoEvent(false).
    void setListener(std::function<void(const LayoutEvent&)> listener) { m_listener = std::move(listener); }
    bool noEvent() const { return m_noEvent; }
    void setNoEvent(bool silent) { m_noEvent = silent; }

protected:
    /// How many edges a pass that gathers their ends before working on them takes at a time.
    static constexpr std::size_t EDGE_BLOCK = 256;

    /// Chooses the working graph: by default the original itself.
    virtual void preLayoutProcessing() {}
    virtual void performComputation() {}
    /// Commits the working graph when it is a clone.
    virtual void postLayoutProcessing();
    /// Stores a list of the right length, after checking every value that can be refused.
    virtual void readParams(const ParameterList&) {}
    /// A layout like this one for one of the graph's connected sets, still with default parameters.
    virtual std::shared_ptr<Layout> createSetLayout(Graph& set) const;

    /// Preparation, computation and completion, for a graph that has passed the test.
    void runSteps();
    /// The working graph. There is one only during the steps.
    Graph& graph() const { return *m_workingGraph; }
    void setGraph(std::shared_ptr<Graph> graph) { m_workingGraph = std::move(graph); }
    const Environment& environment() const { return m_options.environment; }

    /// The point, or else the working graph's centre in the frame of its content.
    Point centerOr(std::optional<Point> point) const;
    /// Centres the nodes' box. Unless paths move too, a top-level graph given no point also keeps a margin of 40.
    void moveToCenter(std::optional<Point> point = {}, bool moveAll = false);
    /// Moves the nodes, not the paths, right and down as far as shiftClearOfOrigin() asks.
    void removeNegativeCoordinates();
    /// The shift that brings a box's left edge to at least 50 and its top edge to at least 10.
    static Point shiftClearOfOrigin(const Box& box);
    /// Removes negative coordinates and then centres, each as the options say.
    void applyPlacementOptions();
    /// Gives every edge the two-point path between its real ends.
    void updateStraightEdges();

    // Descriptors and checks that several layouts share.
    static Parameter orientationParameter(Orientation orientation);
    static Parameter edgeDrawingParameter(EdgeType drawing);
    static EdgeType checkedEdgeDrawing(EdgeType drawing);
    static OverlapMethod checkedOverlapMethod(OverlapMethod method);
    /// The list with the two packing entries at its end.
    ParameterList withPacking(ParameterList params) const;
    /// Reads the last two entries.
    void readPacking(const ParameterList& params);

    void notifyParametersChanged() const;
    template <typename Setting>
    void change(Setting& setting, Setting value)
    {
        setting = value;
        notifyParametersChanged();
    }
    /// Changes one member of a group of settings, unless the group's check() throws for the new value.
    template <typename Settings, typename Value>
    void changeChecked(Settings& settings, Value Settings::*member, Value value)
    {
        Settings changed = settings;
        changed.*member = value;
        changed.check();
        change(settings, changed);
    }

private:
    bool runPerSet(Graph& original);
    void moveNodesBy(Point shift);

    WeakRef<Graph> m_originalGraph;
    std::shared_ptr<Graph> m_workingGraph;
    Options m_options;
    LayoutType m_type;
    std::function<void(const LayoutEvent&)> m_listener;
    bool m_layoutConnectionSets = true;
    bool m_noEvent = true;
};

} // namespace dravlo::diagram::layouts
