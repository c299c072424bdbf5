#pragma once

namespace dravlo::diagram::layouts {

class GraphItem;

/// The one thing a layout needs of the drawing that its graph mirrors: showing the steps of an animated run.
class IGraphProxy {
public:
    virtual ~IGraphProxy() = default;

    /// Brings the drawing's element for a node or an edge in line with that item.
    virtual void updateRendererFromGraph(GraphItem* item, bool animate = true, bool updateLinks = false) = 0;
};

} // namespace dravlo::diagram::layouts
