#pragma once

#include <QStringList>

#include <vector>

namespace dravlo::diagram {

namespace layouts {
class Edge;
class Graph;
class Node;
} // namespace layouts

class ConstraintManager;
class GraphMirror;

/// Finds the nodes of a graph that layout constraints speak of, by the symbols of their sprites, and has them placed.
///
/// Only nodes move; the sprites follow with a later playback. Members of groups are left where their group has them.
class ConstraintPlacement final {
public:
    /// Some neighbours of a node, each once, and for each the first edge that leads to it.
    struct Neighbours {
        std::vector<layouts::Node*> nodes;
        std::vector<layouts::Edge*> edges;
    };

    ConstraintPlacement(const layouts::Graph& graph, const GraphMirror& mirror) : m_graph(graph), m_mirror(mirror) {}

    /// Places each ruler's dependants by the first rule for their symbol, and straightens the edges to them.
    void applyConstraints(const ConstraintManager& manager) const;

    /// The nodes whose sprites show the symbol.
    std::vector<layouts::Node*> getRulers(const QString& rulerId) const;
    /// The ruler's neighbours that show the symbol, those at its incoming edges first.
    Neighbours getAffilateNodes(const layouts::Node& ruler, const QString& dependantId) const;
    /// The node's neighbours that show any of the symbols, in the same order.
    Neighbours getNodeRulers(const layouts::Node& node, const QStringList& rulerIds) const;

private:
    bool showsAny(const layouts::Node* node, const QStringList& symbols) const;
    Neighbours neighboursShowing(const layouts::Node& node, const QStringList& symbols) const;

    const layouts::Graph& m_graph;
    const GraphMirror& m_mirror;
};

} // namespace dravlo::diagram
