#pragma once

#include "diagram/anim/Tweener.h"
#include "diagram/ui/Utils.h"

namespace dravlo::diagram {

namespace layouts {
class Edge;
class Graph;
class Node;
} // namespace layouts

class GraphMirror;

/// Carries the geometry of graph items over to the objects that they stand for, captions included: at once, or as
/// tweeners for the view to play. Items whose geometry is not finite are left out.
class LayoutPlayback final {
public:
    /// Appends to `tweeners`, or places at once when that is null.
    LayoutPlayback(const GraphMirror& mirror, Tweeners* tweeners) : m_mirror(mirror), m_tweeners(tweeners) {}

    /// A nested graph moves its group as a whole. `updateLinks` lets an object that is placed at once change lane.
    /// Both throw for an item that has never stood for anything.
    void playNode(const layouts::Node& node, bool updateLinks = false) const;
    /// The link takes the edge's type at once.
    void playEdge(const layouts::Edge& edge) const;
    /// The graph's own nodes, and then its own edges.
    void playGraph(const layouts::Graph& graph) const;

private:
    /// The edge's path, with each end on the sprite that it really belongs to.
    Path pathOf(const layouts::Edge& edge) const;

    const GraphMirror& m_mirror;
    Tweeners* m_tweeners;
};

} // namespace dravlo::diagram
