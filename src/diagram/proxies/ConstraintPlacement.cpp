/*
 * Turns rules about symbols into node positions: for each dependant symbol it finds the matching
 * rulers in the graph, gathers their neighbours of that symbol along the edges, and hands both to
 * `ConstraintManager` for placing. Symbols are read from the sprites through the mirror, so a node
 * that stands for no sprite matches no rule.
 */
#include "diagram/proxies/ConstraintPlacement.h"

#include "diagram/constraints/ConstraintManager.h"
#include "diagram/proxies/GraphMirror.h"
#include "diagram/view/DiagramSprite.h"

#include <algorithm>
#include <unordered_set>

namespace dravlo::diagram {

using layouts::Edge;
using layouts::Node;

void ConstraintPlacement::applyConstraints(const ConstraintManager& manager) const
{
    for (const QString& id : manager.keys()) {
        const LayoutConstraint constraint = manager.getConstraints(id).front();
        for (const Node* ruler : getRulers(constraint.rulerId)) {
            const auto [dependants, edges] = getAffilateNodes(*ruler, id);
            // `front` below needs at least one dependant. Four dependants, the first of them 60
            // wide, start with an offset of 30; three start with 0.
            if (dependants.empty())
                continue;
            // An even number has no middle one to sit on the ruler's centre line.
            const double firstOffset = dependants.size() % 2 == 0 ? dependants.front()->width() / 2 : 0;
            ConstraintManager::applyConstaints(dependants, *ruler, constraint, firstOffset);
            // The dependants have just moved, so the ends of their edges are out of date.
            for (Edge* edge : edges)
                m_mirror.updateEdgeExtremities(*edge);
        }
    }
}

std::vector<Node*> ConstraintPlacement::getRulers(const QString& rulerId) const
{
    std::vector<Node*> rulers = m_graph.nodes();
    std::erase_if(rulers,
                  [this, symbols = QStringList{rulerId}](const Node* node) { return !showsAny(node, symbols); });
    return rulers;
}

ConstraintPlacement::Neighbours ConstraintPlacement::getAffilateNodes(const Node& ruler,
                                                                      const QString& dependantId) const
{
    return neighboursShowing(ruler, {dependantId});
}

ConstraintPlacement::Neighbours ConstraintPlacement::getNodeRulers(const Node& node, const QStringList& rulerIds) const
{
    return neighboursShowing(node, rulerIds);
}

bool ConstraintPlacement::showsAny(const Node* node, const QStringList& symbols) const
{
    const auto* sprite = dynamic_cast<DiagramSprite*>(m_mirror.objectOf(node));
    return sprite && symbols.contains(sprite->spriteid());
}

ConstraintPlacement::Neighbours ConstraintPlacement::neighboursShowing(const Node& node,
                                                                       const QStringList& symbols) const
{
    Neighbours found;
    std::unordered_set<const Node*> seen;
    const auto consider = [&](Edge* edge, Node* other) {
        // A second edge to the same node fails the `insert` and is dropped. Both lists grow
        // together, so `nodes[i]` is the neighbour that `edges[i]` leads to.
        if (showsAny(other, symbols) && seen.insert(other).second) {
            found.nodes.push_back(other);
            found.edges.push_back(edge);
        }
    };
    for (Edge* edge : node.inEdges())
        consider(edge, edge->source());
    for (Edge* edge : node.outEdges())
        consider(edge, edge->target());
    return found;
}

} // namespace dravlo::diagram
