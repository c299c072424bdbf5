#include "layouts/algorithms/HierarchicalLayout.h"

#include "layouts/algorithms/TidyTree.h"
#include "layouts/model/Graph.h"
#include "layouts/utils/LevelAxes.h"
#include "layouts/utils/SpanningTree.h"

#include <algorithm>
#include <cmath>

namespace dravlo::diagram::layouts {

HierarchicalLayout::HierarchicalLayout(Graph& graph, Options options)
    : TreeLayout(graph, std::move(options), LayoutType::HIERARCHICAL_LAYOUT, RootSelection::DIRECTED_ROOT_SELECTION)
{
}

ParameterList HierarchicalLayout::params() const
{
    return withPacking({
        Parameter::number("Distance between levels", layerDistance(), MIN_LAYER_DISTANCE, MAX_LAYER_DISTANCE),
        Parameter::number("Distance between nodes", defaultNodeDistance(), MIN_SIBLING_DISTANCE, MAX_SIBLING_DISTANCE),
        orientationParameter(orientation()),
        edgeDrawingParameter(edgeDrawing()),
    });
}

void HierarchicalLayout::readParams(const ParameterList& params)
{
    storeTreeSettings(rootSelectionPolicy(), checkedEdgeDrawing(params[3].toCode<EdgeType>()));
    readPacking(params);
    change(m_settings, {params[0].value, params[1].value, params[2].toCode<Orientation>()});
}

void HierarchicalLayout::placeNodes()
{
    const LevelAxes axes(orientation());
    std::vector<double> extents(tree().size());
    for (int slot = 0; slot < tree().size(); ++slot)
        extents[slot] = axes.across(tree().nodeAt(slot).size());

    const std::vector<double> breadths = TidyTree(tree(), extents, defaultNodeDistance()).breadths();
    const std::vector<double> lines = computeHeightArray();
    for (int slot = 0; slot < tree().size(); ++slot) {
        Node& node = tree().nodeAt(slot);
        node.setCenter(axes.point(breadths[slot], axes.direction() * lines[tree()[slot].depth]));
        node.setAngle(axes.nodeAngle());
    }
}

std::vector<double> HierarchicalLayout::computeHeightArray() const
{
    const LevelAxes axes(orientation());
    std::vector<double> extents(tree().getSpanningTreeDepth() + 1);
    for (const Node* node : graph().nodes()) {
        double& extent = extents[tree().getDistance(node)];
        extent = std::max(extent, axes.along(node->size()));
    }

    std::vector<double> lines{extents[0] / 2};
    for (std::size_t level = 1; level < extents.size(); ++level)
        lines.push_back(lines.back() + extents[level - 1] / 2 + layerDistance() + extents[level] / 2);
    return lines;
}

Path HierarchicalLayout::bendsOf(const TreeEdge& edge, bool orthogonal) const
{
    if (!orthogonal && edge.parent == SpanningTree::ROOT && edge.startsAtParent)
        return {};

    const LevelAxes axes(orientation());
    const Point parent = tree().nodeAt(edge.parent).center();
    const Point firstChild = tree().nodeAt(tree()[edge.parent].firstChild).center();
    const double halfway = axes.along(parent) + axes.direction() * std::abs(axes.along(parent - firstChild)) / 2;
    const Point controlPoint = axes.point(axes.across(parent), halfway);
    if (!orthogonal)
        return {controlPoint};
    return {controlPoint, axes.point(axes.across(edge.childEnd), halfway)};
}

} // namespace dravlo::diagram::layouts
