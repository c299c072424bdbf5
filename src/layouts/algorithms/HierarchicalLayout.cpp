/*
 * Puts a spanning tree on parallel level lines. placeNodes() takes each node's position across the
 * levels from TidyTree and its position along them from computeHeightArray(), and LevelAxes turns
 * the pair into a point for the orientation in force. bendsOf() reads the centres of placed nodes,
 * so it gives sensible bends only after placeNodes() has run.
 */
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
    // readParams() reads these four by position, so both lists must keep the same order; the
    // packing entries follow them.
    return withPacking({
        Parameter::number("Distance between levels", layerDistance(), MIN_LAYER_DISTANCE, MAX_LAYER_DISTANCE),
        Parameter::number("Distance between nodes", defaultNodeDistance(), MIN_SIBLING_DISTANCE, MAX_SIBLING_DISTANCE),
        orientationParameter(orientation()),
        edgeDrawingParameter(edgeDrawing()),
    });
}

void HierarchicalLayout::readParams(const ParameterList& params)
{
    // An edge drawing that checkedEdgeDrawing() refuses throws here, before the packing or the
    // distances have been touched.
    storeTreeSettings(rootSelectionPolicy(), checkedEdgeDrawing(params[3].toCode<EdgeType>()));
    readPacking(params);
    change(m_settings, {params[0].value, params[1].value, params[2].toCode<Orientation>()});
}

void HierarchicalLayout::placeNodes()
{
    // Both passes over the nodes go in the graph's order and keep the jumps to the small arrays by slot.
    const LevelAxes axes(orientation());
    const std::vector<Node*>& nodes = graph().nodes();
    std::vector<double> extents(tree().size());
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        // A node outside the tree has no slot; it gets no extent here and keeps its place in the
        // loop below.
        if (const int slot = tree().slotAt(static_cast<int>(index)); slot != NO_INDEX)
            extents[slot] = axes.across(nodes[index]->size());
    }

    const std::vector<double> breadths = TidyTree(tree(), extents, defaultNodeDistance()).breadths();
    const std::vector<double> lines = computeHeightArray();
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const int slot = tree().slotAt(static_cast<int>(index));
        if (slot == NO_INDEX)
            continue;
        nodes[index]->setCenter(axes.point(breadths[slot], axes.direction() * lines[tree()[slot].depth]));
        nodes[index]->setAngle(axes.nodeAngle());
    }
}

std::vector<double> HierarchicalLayout::computeHeightArray() const
{
    const LevelAxes axes(orientation());
    std::vector<double> extents(tree().getSpanningTreeDepth() + 1);
    const std::vector<Node*>& nodes = graph().nodes();
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const int slot = tree().slotAt(static_cast<int>(index));
        double& extent = extents[slot == NO_INDEX ? 0 : tree()[slot].depth];
        extent = std::max(extent, axes.along(nodes[index]->size()));
    }

    // Half of each neighbour's extent plus the gap separates two lines. With extents 20, 40, 10
    // and a distance of 5 the lines are 10, 45 and 75, so the levels cover 0 to 20, 25 to 65 and
    // 70 to 80.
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
    // All children of a parent share one level line, so the first stands for every sibling and
    // their edges bend at the same height. With the parent at 10, the child at 45 and a direction
    // of 1, halfway is 27.5.
    const Point firstChild = tree().nodeAt(tree()[edge.parent].firstChild).center();
    const double halfway = axes.along(parent) + axes.direction() * std::abs(axes.along(parent - firstChild)) / 2;
    const Point controlPoint = axes.point(axes.across(parent), halfway);
    if (!orthogonal)
        return {controlPoint};
    // The second bend shares the first one's height and lies in line with the child's end, which
    // makes the middle segment run parallel to the levels.
    return {controlPoint, axes.point(axes.across(edge.childEnd), halfway)};
}

} // namespace dravlo::diagram::layouts
